// A dialog's help from the installed pages: its Help button and F1 open the
// help window on the dialog's page, while the dialog stays open.
#include "platform/HelpKey.h"
#include "platform/HelpWindow.h"
#include "platform/Registry.h"
#include "progedit/FindForm.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class DialogHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source tree's data folder holds the pages as they are installed.
        platform::Registry reg;
        ASSERT_TRUE(reg.OpenKey(platform::kBaseKey, true));
        reg.WriteString("Path", std::string(TORVANE_SOURCE_DIR) + "/data");
        reg.CloseKey();
    }
    void TearDown() override { CloseHelp(); }
    static void CloseHelp()
    {
        if (platform::THelpWindow* help = platform::FindHelpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The page the help window shows, relative to the installed Help folder.
    static std::string ShownPage()
    {
        platform::THelpWindow* help = platform::FindHelpWindow();
        if (!help) return "(no help window)";
        const std::filesystem::path page = help->Page().toLocalFile().toStdString();
        return (page.parent_path().filename() / page.filename()).string();
    }
};

} // namespace

TEST_F(DialogHelpTest, FindDialogsHelpButtonAndF1OpenItsPage)
{
    platform::HelpKey key;
    testsupport::MessageScript messages;
    std::string byButton, byKey, title;
    bool dialogOpenBeside = false;
    ProgEdit::TFindForm form(nullptr, "G01");
    const auto answer = testsupport::OnModal<ProgEdit::TFindForm>([&](ProgEdit::TFindForm& d) {
        d.Buttons.HelpBtn->click();
        byButton = ShownPage();
        if (platform::THelpWindow* help = platform::FindHelpWindow()) {
            title = help->windowTitle().toStdString();
            if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR"))
                help->grab().save(QString(dir) + "/help-find.png");
        }
        CloseHelp();
        // F1 where the user types the text.
        QTest::keyClick(d.FindComboBox, Qt::Key_F1);
        byKey = ShownPage();
        dialogOpenBeside = d.isVisible();
        d.reject();
    });
    form.exec();
    EXPECT_EQ(byButton, "Plenwork/ProgFind.htm");
    EXPECT_EQ(byKey, "Plenwork/ProgFind.htm");
    EXPECT_EQ(title, "Help - Find Text");
    EXPECT_TRUE(dialogOpenBeside);
    EXPECT_TRUE(messages.Requests().empty()) << messages.Requests().front().text;
    // The help outlives the dialog it was asked from.
    ASSERT_NE(platform::FindHelpWindow(), nullptr);
    EXPECT_TRUE(platform::FindHelpWindow()->isVisible());
}
