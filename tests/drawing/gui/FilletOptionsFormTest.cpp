// The fillet and chamfer dialog: captions by command, the layer list, and
// OK's checks of the shared value.
#include "drawing/DrawDocument.h"
#include "drawing/FilletOptionsForm.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <string>

using testsupport::MessageScript;

namespace {

// The drawing starts with a single layer, so the two pushed here make three, and their names
// differ only in case. The dialogs take the member value as the shared setting, which is why tests
// look at it after OK to see what was stored.
struct FilletDialog : testing::Test {
    FilletDialog()
    {
        doc.NewDrawing(1);
        for (const char* name : {"walls", "Walls"}) {
            doc.Layers.push_back(std::make_unique<TLayer>());
            doc.Layers.back()->name = name;
        }
    }
    TDrawDocument doc;
    double value = 1.0;
};

// Types the text, clicks OK and returns the first message shown, or an empty string if there was
// none. The script is created before the click because the messages appear during it.
std::string Ok(TFilletOptionsForm& dialog, const QString& text)
{
    dialog.ParamEdit->setText(text);
    MessageScript messages;
    dialog.OkBtn->click();
    return messages.Texts().empty() ? std::string() : messages.Texts().front();
}

} // namespace

TEST_F(FilletDialog, CaptionsValueAndLayers)
{
    TFilletOptionsForm fillet(nullptr, true, "Walls", &doc, value);
    EXPECT_EQ(fillet.windowTitle(), "Build Fillet");
    EXPECT_EQ(fillet.ParamLabel->text(), "Fillet &radius:");
    EXPECT_EQ(fillet.ParamEdit->text(), "1");
    ASSERT_EQ(fillet.LayerComboBox->count(), 3);
    EXPECT_EQ(fillet.LayerComboBox->currentText(), "Walls");  // the exact match, not "walls"
    // No layer is called "Gone", so the list falls back to its first entry.
    TFilletOptionsForm chamfer(nullptr, false, "Gone", &doc, value);
    EXPECT_EQ(chamfer.windowTitle(), "Build Chamfer");
    EXPECT_EQ(chamfer.ParamLabel->text(), "Chamfer &distance:");
    EXPECT_EQ(chamfer.LayerComboBox->currentIndex(), 0);
    // Without a drawing there are no layers to list, and the wanted name adds none.
    TFilletOptionsForm none(nullptr, true, "Walls", nullptr, value);
    EXPECT_EQ(none.LayerComboBox->count(), 0);
}

TEST_F(FilletDialog, OkChecksTheValue)
{
    struct Case {
        bool fillet;
        QString text;
        std::string message;
    } cases[] = {
        {true, "x", "'x' is not a valid floating point value"},
        {true, "0", platform::LoadStr(257)},
        {false, "-2", platform::LoadStr(256)},
    };
    for (const Case& c : cases) {
        TFilletOptionsForm dialog(nullptr, c.fillet, "", &doc, value);
        dialog.show();
        // The focus check below needs an active window, since QApplication::focusWidget() is null
        // while no window of the program has the focus.
        ASSERT_TRUE(testsupport::WaitActive(dialog));
        EXPECT_EQ(Ok(dialog, c.text), c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dialog.ParamEdit);
        // A refused value must leave the shared one as it was.
        EXPECT_EQ(value, 1.0);
    }
    TFilletOptionsForm dialog(nullptr, false, "", &doc, value);
    EXPECT_EQ(Ok(dialog, "2.5"), "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(value, 2.5);
    // The next dialog, of either kind, offers it.
    TFilletOptionsForm next(nullptr, true, "", &doc, value);
    EXPECT_EQ(next.ParamEdit->text(), "2.5");
}
