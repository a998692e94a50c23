// Every Help button of every dialog opens the help page of that dialog, and
// of the tab or step that is in front: the page the table of HelpDialogs.h
// names, in its book, not another dialog's page nor the contents. A dialog
// whose source makes a Help button and is missing from the table fails the
// test, and so does a dialog whose tabs are not the table's, so that a new
// dialog or tab cannot slip past it. The help window stands off the dialog's
// buttons, and beside the dialog where the screen leaves room: on the test's
// screen, and for the same dialog on screens of 1280 x 1024 and 1600 x 1000.
// Qt warns of nothing meanwhile.
#include "platform/HelpKey.h"
#include "platform/HelpWindowPlace.h"
#include "tests/platform/SourceTree.h"
#include "tests/shell/gl/HelpDialogs.h"
#include "tests/shell/gl/QtWarnings.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using helpdialogs::DialogMaker;
using DialogHelpButtonsTest = helpdialogs::HelpDialogsTest;

// The source files whose dialogs make a Help button: those that make one
// themselves, and those that take the button row of a shared maker.
std::set<std::string> SourcesWithHelpButtons()
{
    static const std::set<std::string> makers{"platform/BitmapButtons.cpp", "platform/HelpKey.cpp",
                                              "progedit/SearchFormParts.cpp", "tasks/TaskPropsSteps.cpp"};
    std::set<std::string> sources;
    for (const fs::path& file : testsupport::ProgramSourceFiles()) {
        if (file.extension() != ".cpp") continue;
        const std::string text = testsupport::TempDir::Read(file.string());
        const bool own = text.find("ButtonKind::Help") != std::string::npos ||
                         text.find("MarkHelpButton(") != std::string::npos;
        const bool shared = text.find("Buttons.Create(") != std::string::npos ||
                            text.find("parts_.AddButtons(") != std::string::npos;
        const std::string name = fs::relative(file, TORVANE_SOURCE_DIR).generic_string();
        if ((own || shared) && !makers.contains(name)) sources.insert(name);
    }
    return sources;
}

// The captions of the dialog's tabs, or one empty caption for a dialog without.
std::vector<std::string> TabCaptions(QWidget& dialog)
{
    QTabWidget* tabs = helpdialogs::OwnTabs(dialog);
    if (!tabs) return {""};
    std::vector<std::string> captions;
    for (int i = 0; i < tabs->count(); ++i) captions.push_back(helpdialogs::Caption(tabs->tabText(i)).toStdString());
    return captions;
}

// The screen rectangles of the dialog's shown buttons, tool buttons too (not
// its check boxes and radio buttons, which are fields).
std::vector<QRect> ButtonsOf(QWidget& dialog)
{
    std::vector<QRect> buttons;
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->window() == &dialog && !qobject_cast<QCheckBox*>(button) &&
            !qobject_cast<QRadioButton*>(button))
            buttons.emplace_back(button->mapToGlobal(QPoint(0, 0)), button->size());
    return buttons;
}

// Room for a readable help window on one side of the dialog, frames and gap included.
bool RoomBeside(const QRect& dialog, const QRect& screen)
{
    return dialog.left() - screen.left() >= 380 || screen.right() - dialog.right() >= 380;
}

// What is wrong with the help window of the size placed for the dialog shown
// on the screen, or nothing: it must be on the screen, off the dialog's
// buttons, and beside the dialog where there is room.
std::string PlacementFault(const QRect& help, const QRect& dialog, const std::vector<QRect>& buttons,
                           const QRect& screen)
{
    const auto at = [](const QRect& r) { return std::to_string(r.x()) + "," + std::to_string(r.y()); };
    if (!screen.contains(help))
        return "off the screen: " + at(help) + " " + std::to_string(help.width()) + " x " +
               std::to_string(help.height());
    for (const QRect& button : buttons)
        if (help.intersects(button)) return "the help covers a button at " + at(button);
    if (RoomBeside(dialog, screen) && help.intersects(dialog)) return "the help covers the dialog: " + at(help);
    return {};
}

void ExpectPlacedWell(const QRect& help, const QRect& dialog, const std::vector<QRect>& buttons, const QRect& screen)
{
    const std::string fault = PlacementFault(help, dialog, buttons, screen);
    EXPECT_TRUE(fault.empty()) << fault;
}

// The placement for the dialog on screens of other sizes, the dialog in the
// middle (as it opens unless kept elsewhere) and at a kept place near the
// top left corner.
void ExpectPlacedWellOnOtherScreens(const QRect& dialog, const std::vector<QRect>& buttons, const QSize& help)
{
    for (const QRect screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 1600, 1000)}) {
        QRect middle(QPoint(), dialog.size());
        middle.moveCenter(screen.center());
        for (const QRect& shown : {middle, QRect(QPoint(150, 150), dialog.size())}) {
            SCOPED_TRACE(std::to_string(screen.width()) + " x " + std::to_string(screen.height()) + ", the dialog at " +
                         std::to_string(shown.x()) + "," + std::to_string(shown.y()));
            std::vector<QRect> moved = buttons;
            for (QRect& button : moved) button.translate(shown.topLeft() - dialog.topLeft());
            ExpectPlacedWell(platform::HelpPlaceBeside(shown, moved, help, screen), shown, moved, screen);
        }
    }
}

} // namespace

TEST_F(DialogHelpButtonsTest, EveryHelpButtonOpensThePageOfItsDialogAndTab)
{
    TMainForm& main = Start();
    testsupport::QtWarnings warnings;
    testsupport::MessageScript messages;
    // A dialog that one of them would open on its own is no help's: closed.
    const auto unexpected = testsupport::OnEachModal<QDialog>([](QDialog& d) {
        ADD_FAILURE() << "a dialog opened: " << d.windowTitle().toStdString();
        d.reject();
    });
    const std::vector<DialogMaker> dialogs = Dialogs(main);

    std::set<std::string> covered;
    for (const DialogMaker& maker : dialogs) covered.insert(maker.source);
    for (const std::string& source : SourcesWithHelpButtons())
        EXPECT_TRUE(covered.contains(source)) << source << " makes a Help button that this test does not press";

    const fs::path help = fs::path(dir_.File("Install")) / "Help";
    for (const DialogMaker& maker : dialogs) {
        SCOPED_TRACE(maker.source);
        std::unique_ptr<QWidget> dialog = maker.make();
        dialog->show();
        ASSERT_TRUE(testsupport::WaitExposed(*dialog));
        std::vector<std::string> tabs;
        for (const helpdialogs::HelpPage& page : maker.pages) tabs.push_back(page.tab);
        ASSERT_EQ(TabCaptions(*dialog), tabs) << "the dialog's tabs are not those of the table";
        for (std::size_t i = 0; i < maker.pages.size(); ++i) {
            const helpdialogs::HelpPage& wanted = maker.pages[i];
            SCOPED_TRACE(wanted.tab);
            if (QTabWidget* pages = helpdialogs::OwnTabs(*dialog)) pages->setCurrentIndex(static_cast<int>(i));
            QApplication::processEvents();
            QAbstractButton* button = platform::HelpButtonOf(dialog.get());
            ASSERT_NE(button, nullptr) << "no Help button that can be pressed";
            // What the dialog asked on opening (a missing tool) is not the help's.
            messages.Clear();
            button->click();
            ASSERT_TRUE(messages.Requests().empty()) << messages.Requests().front().text;
            platform::THelpWindow* window = platform::FindHelpWindow();
            ASSERT_NE(window, nullptr);
            const std::vector<QRect> buttons = ButtonsOf(*dialog);
            // A window manager may settle a frame a pixel off the one it
            // reported when the window was placed: that pixel is its own.
            const QRect screen = dialog->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
            // Moved on to the dialog, the window gets a new native window,
            // which a window manager frames, shows and moves into the place
            // planned in its own time: the frame is measured once it stands
            // there, or when the deadline ends it.
            const auto framed = [&] {
                const QWindow* native = window->windowHandle();
                return native && native->isExposed() &&
                       window->frameGeometry() == window->geometry().marginsAdded(native->frameMargins());
            };
            ASSERT_TRUE(testsupport::WaitUntil(framed));
            const bool placedWell = testsupport::WaitUntil([&] {
                return framed() &&
                       PlacementFault(window->frameGeometry(), dialog->frameGeometry(), buttons, screen).empty();
            });
            const fs::path page = fs::path(window->Page().toLocalFile().toStdString()).lexically_normal();
            EXPECT_EQ(page, (help / wanted.file).lexically_normal());
            EXPECT_TRUE(fs::is_regular_file(page)) << page;
            EXPECT_FALSE(window->Browser->toPlainText().contains("Missing page")) << page;
            // The page is titled after the dialog ("Contour Properties: Auto escape").
            EXPECT_TRUE(window->Browser->documentTitle().contains(dialog->windowTitle()))
                << page << " is titled \"" << window->Browser->documentTitle().toStdString() << "\"";
            // Beside the dialog, not over it, where the screen leaves room
            // beside it; never over its buttons. On this screen, and for
            // the dialog on screens of other sizes.
            ExpectPlacedWell(window->frameGeometry(), dialog->frameGeometry(), buttons, screen);
            // One window that never stands well is enough to know.
            ASSERT_TRUE(placedWell);
            const QSize frame = window->frameGeometry().size() - window->geometry().size();
            ExpectPlacedWellOnOtherScreens(dialog->frameGeometry(), buttons, platform::kHelpWindowSize + frame);
            // With TORVANE_TEST_SHOTS=DIR: the screen with the dialog and its help beside it.
            if (const char* shots = std::getenv("TORVANE_TEST_SHOTS"); shots && i == 0)
                window->screen()->grabWindow(0).save(QString::fromStdString(
                    std::string(shots) + "/help-beside-" + fs::path(wanted.file).stem().string() + ".png"));
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        dialog->close();
    }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Joined();
    Finish();
}
