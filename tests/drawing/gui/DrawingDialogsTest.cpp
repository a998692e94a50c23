// The drawing's Limits and Initial Settings dialogs on a new drawing.
#include "drawing/DrawDocument.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/WorkpieceParamsForm.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

using testsupport::MessageScript;
using Texts = std::vector<std::string>;

namespace {

struct DrawingDialogs : ::testing::Test {
    DrawingDialogs() { doc.NewDrawing(1); }
    // The messages pressing OK shows.
    template <class Dialog> Texts Ok(Dialog& dialog, QPushButton* ok)
    {
        MessageScript messages;
        dialog.show();
        ok->click();
        return messages.Texts();
    }
    TDrawDocument doc;
};

} // namespace

TEST_F(DrawingDialogs, LimitsAreCheckedBeforeTheyAreStored)
{
    {
        TDrawLimitForm dialog(nullptr, doc);
        EXPECT_EQ(dialog.windowTitle(), "Drawing Limits");
        for (QLineEdit* e : {dialog.MinXEdit, dialog.MinYEdit, dialog.MinZEdit}) EXPECT_EQ(e->text(), "-1.000");
        for (QLineEdit* e : {dialog.MaxXEdit, dialog.MaxYEdit, dialog.MaxZEdit}) EXPECT_EQ(e->text(), "1.000");
    }
    struct Case {
        const char* name;
        QString minX, maxX, minZ, maxZ;
        Texts messages;
    };
    const TViewportRange before = doc.Limits;
    const Case refused[] = {
        {"equal X", "0", "0", "-1", "1", {platform::LoadStr(226)}},
        {"X upside down", "5", "-5", "-1", "1", {platform::LoadStr(226)}},
        {"no number", "abc", "40", "-1", "1", {"'abc' is not a valid floating point value"}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        TDrawLimitForm dialog(nullptr, doc);
        dialog.MinXEdit->setText(c.minX);
        dialog.MaxXEdit->setText(c.maxX);
        EXPECT_EQ(Ok(dialog, dialog.OKBtn), c.messages);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.MinXEdit->text(), c.minX);   // the texts stay
        EXPECT_EQ(doc.Limits, before);
    }
    // Z is not compared: 5 and -5 are taken as they are; 12.34567 is kept
    // and shown with three decimals.
    TDrawLimitForm dialog(nullptr, doc);
    dialog.MinXEdit->setText("-8");
    dialog.MaxXEdit->setText("40");
    dialog.MinZEdit->setText("5");
    dialog.MaxZEdit->setText("-5");
    dialog.MaxYEdit->setText("12.34567");
    EXPECT_TRUE(Ok(dialog, dialog.OKBtn).empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(doc.Limits.MinX, -8);
    EXPECT_EQ(doc.Limits.MaxX, 40);
    EXPECT_EQ(doc.Limits.MinZ, 5);
    EXPECT_EQ(doc.Limits.MaxZ, -5);
    EXPECT_EQ(doc.Limits.MaxY, 12.34567);
    TDrawLimitForm again(nullptr, doc);
    EXPECT_EQ(again.MaxYEdit->text(), "12.346");
}

TEST_F(DrawingDialogs, InitialSettingsWidenTheLimitsAndKeepTheSwitch)
{
    bool autoDisplay = true;
    {
        TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
        EXPECT_EQ(dialog.windowTitle(), "Initial Settings");
        EXPECT_EQ(dialog.XEdit->text(), "0");
        EXPECT_TRUE(dialog.MetricRadioButton->isChecked());
        EXPECT_TRUE(dialog.AutoOpenCheckBox->isChecked());
        dialog.XEdit->setText("5");
        dialog.SafetyLevelEdit->setText("12.5");
        dialog.InchRadioButton->setChecked(true);
        dialog.AutoOpenCheckBox->setChecked(false);
        EXPECT_TRUE(Ok(dialog, dialog.OkBtn).empty());
    }
    EXPECT_EQ(doc.InitialPoint.x, 5);
    EXPECT_EQ(doc.SafetyLevel, 12.5);
    EXPECT_EQ(doc.Units, 1);
    EXPECT_FALSE(autoDisplay);
    // Max X widens to the point; nothing else moves, nothing is converted.
    EXPECT_EQ(doc.Limits.MaxX, 5);
    EXPECT_EQ(doc.Limits.MinX, -1);
    EXPECT_EQ(doc.Limits.MaxY, 1);
    TWorkpieceParamsForm again(nullptr, doc, autoDisplay);
    EXPECT_EQ(again.SafetyLevelEdit->text(), "12.5");
    EXPECT_TRUE(again.InchRadioButton->isChecked());
    EXPECT_FALSE(again.AutoOpenCheckBox->isChecked());
}

// A field that is no number used to leave the fields before it stored and
// close the dialog: now nothing is stored and the dialog stays open on it.
TEST_F(DrawingDialogs, InitialSettingsStoreNothingWhileAFieldIsNoNumber)
{
    bool autoDisplay = true;
    TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
    dialog.XEdit->setText("7");
    dialog.YEdit->setText("abc");
    dialog.AutoOpenCheckBox->setChecked(false);
    EXPECT_EQ(Ok(dialog, dialog.OkBtn), Texts{"'abc' is not a valid floating point value"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.XEdit->text(), "7");
    EXPECT_EQ(doc.InitialPoint.x, 0);
    EXPECT_TRUE(autoDisplay);
    // Cancel stores nothing either.
    dialog.CancelBtn->click();
    EXPECT_EQ(doc.InitialPoint.x, 0);
    EXPECT_EQ(doc.Limits.MaxX, 1);
}

// With TORVANE_TEST_SHOTS=DIR the dialogs are saved there as pictures to look at.
TEST_F(DrawingDialogs, AsTheyLook)
{
    bool autoDisplay = true;
    TDrawLimitForm limits(nullptr, doc);
    TWorkpieceParamsForm settings(nullptr, doc, autoDisplay);
    for (QWidget* w : std::initializer_list<QWidget*>{&limits, &settings}) {
        w->show();
        QApplication::processEvents();
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            w->grab().save(QString::fromUtf8(dir) + "/" + w->objectName() + ".png");
        EXPECT_TRUE(w->isVisible());
    }
}
