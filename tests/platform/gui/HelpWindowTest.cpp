/*
 * Runs the help window on a few small pages in a temporary Help folder, and once on the pages of
 * the source tree's data folder. A book and page become an address, ShowHelpTopic shows it, and
 * FindHelpWindow gives the one window that all topics share. The placement rules are first checked
 * as plain rectangle arithmetic and then on real windows beside real dialogs, where the place is
 * also kept in the settings. A closed window goes away by a deferred delete, so tests that need it
 * gone send those events themselves.
 */
#include "platform/BitmapButtons.h"
#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/HelpKey.h"
#include "platform/HelpWindow.h"
#include "platform/HelpWindowPlace.h"
#include "platform/Registry.h"
#include "platform/SettingsKey.h"

#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTextDocument>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

// The title ends up in the window's caption after "Help - ", which is how the tests tell that a
// page was really loaded.
std::string PageText(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A small Help folder and the help window closed again after each test.
class HelpWindowTest : public testing::Test {
protected:
    // The pages are there before a test body runs. Plenwork.chm and ovra.chm stand for the folders
    // of the same names, both with a contents page. Gone.htm is linked but not written, for the
    // test of a missing page.
    HelpWindowTest()
    {
        dir.Write("Help/Plenwork/contents.htm", PageText("Contents", "<a href=\"ProgFind.htm\">Find</a>"));
        dir.Write("Help/Plenwork/index.htm", PageText("Index", "<a href=\"../ovra/o9100.htm\">9100</a>"));
        dir.Write("Help/Plenwork/ProgFind.htm",
                  PageText("Find", "<p><a href=\"ProgReplace.htm\">Replace</a> <a href=\"Gone.htm\">gone</a></p>"));
        dir.Write("Help/Plenwork/ProgReplace.htm", PageText("Replace", "<p>Replace</p>"));
        dir.Write("Help/ovra/contents.htm", PageText("Macro-program library", "<p>library</p>"));
        dir.Write("Help/ovra/o9100.htm", PageText("O9100", "<p>face milling</p>"));
    }
    // The order matters. Closing may store the window's place, so the settings key is deleted
    // after it. The deferred delete is sent by hand because no event loop runs here, and the next
    // test could otherwise still find the old window.
    ~HelpWindowTest() override
    {
        if (THelpWindow* help = FindHelpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A place the test left in the settings is not the next test's.
        Registry reg;
        reg.DeleteKey(SettingsKey(kHelpPlacementKey));
    }
    std::string Address(const std::string& book, const std::string& page) const
    {
        return HelpTopicAddress(dir.Path().string(), book, page);
    }
    // Gives the file name without its folder, so the contents pages of the two books look alike
    // here. Tests that must tell them apart compare the whole path.
    static std::string Shown()
    {
        THelpWindow* help = FindHelpWindow();
        return help ? help->Page().fileName().toStdString() : std::string("(no help window)");
    }
    // Finds the button the tool bar made for an action, for tests that need a real click instead
    // of a trigger. The help window must be open.
    static QToolButton* ButtonOf(QAction* action)
    {
        return qobject_cast<QToolButton*>(FindHelpWindow()->findChild<QToolBar*>()->widgetForAction(action));
    }

    testsupport::TempDir dir;
};

} // namespace

TEST_F(HelpWindowTest, OneWindowIsReusedAndWalksBackAndForth)
{
    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm")));
    THelpWindow* help = FindHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Page().toLocalFile().toStdString(), dir.File("Help/Plenwork/ProgFind.htm"));
    EXPECT_EQ(help->windowTitle(), "Help - Find");
    // The first page has nothing before it to go back to.
    EXPECT_FALSE(help->BackAction->isEnabled());

    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "ProgReplace.htm")));
    // The same pointer means that the second topic was loaded into the open window, which is also
    // what gives Back a page to return to.
    EXPECT_EQ(FindHelpWindow(), help);
    EXPECT_EQ(Shown(), "ProgReplace.htm");
    help->BackAction->trigger();
    EXPECT_EQ(Shown(), "ProgFind.htm");
    help->ForwardAction->trigger();
    EXPECT_EQ(Shown(), "ProgReplace.htm");
    help->ContentsAction->trigger();
    EXPECT_EQ(Shown(), "contents.htm");
    help->IndexAction->trigger();
    EXPECT_EQ(help->Page().toLocalFile().toStdString(), dir.File("Help/Plenwork/index.htm"));

    // The macro library's book has contents of its own.
    ASSERT_TRUE(ShowHelpTopic(Address("ovra.chm", "o9100.htm")));
    // Contents follows the book of the page shown, so the same action now leads to the ovra folder
    // and not to Plenwork.
    help->ContentsAction->trigger();
    EXPECT_EQ(help->Page().toLocalFile().toStdString(), dir.File("Help/ovra/contents.htm"));
}

TEST_F(HelpWindowTest, ALinkToAMissingPageSaysWhichPageIsMissing)
{
    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm")));
    THelpWindow* help = FindHelpWindow();
    // The link is relative and resolves against the folder of ProgFind.htm, which is why the
    // message below names a path in Help/Plenwork.
    help->Browser->setSource(QUrl("Gone.htm"));
    const QString text = help->Browser->toPlainText();
    EXPECT_TRUE(text.contains("The help page Gone.htm is missing.")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(dir.File("Help/Plenwork/Gone.htm")))) << text.toStdString();
    // The missing page counts as a step of its own in the history, so one step back returns to the
    // page with the link.
    help->BackAction->trigger();
    EXPECT_EQ(Shown(), "ProgFind.htm");
}

TEST_F(HelpWindowTest, HelpOpenedFromAModalDialogTakesInputAndOutlivesIt)
{
    // Help first opened outside the dialog: the window is reused over it.
    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "contents.htm")));
    QDialog dialog;
    std::string duringDialog;
    // The steps are set up before exec, which does not return until the dialog is closed; they run
    // while the dialog is open and end it.
    const auto answer = testsupport::OnModal<QDialog>([&](QDialog& d) {
        ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm"));
        THelpWindow* help = FindHelpWindow();
        // A click reaches the window only when the dialog does not block it:
        // sent to the window as the window system sends it.
        QToolButton* back = ButtonOf(help->BackAction);
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, back->mapTo(help, back->rect().center()));
        duringDialog = Shown();
        d.accept();
    });
    dialog.exec();
    // The window went from contents.htm to ProgFind.htm, so a Back click that arrives shows
    // contents.htm again. A blocked click would have left ProgFind.htm.
    EXPECT_EQ(duringDialog, "contents.htm");
    THelpWindow* help = FindHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    // A parent deletes its children with itself, so the window must have none to outlive the
    // dialog.
    EXPECT_EQ(help->parentWidget(), nullptr);
}

TEST_F(HelpWindowTest, F1PressesTheHelpButtonOfTheDialogOnly)
{
    // No call is made on it: it works by being alive while the keys are pressed.
    HelpKey key;
    QDialog dialog;
    auto* edit = new QPushButton("field", &dialog);
    auto* helpButton = NewKindButton(ButtonKind::Help, "Help", &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(helpButton);
    int pressed = 0;
    QObject::connect(helpButton, &QPushButton::clicked, [&] { ++pressed; });
    dialog.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(pressed, 1);
    // With Shift it is another key, so the count stays at the one press from before.
    QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(pressed, 1);
    helpButton->setEnabled(false);   // a dialog whose help is switched off
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(pressed, 1);
    helpButton->setEnabled(true);

    // A main window keeps F1 for its own help command, even when a panel of
    // it holds a Help button.
    QMainWindow main;
    auto* panel = NewKindButton(ButtonKind::Help, "Help", &main);
    main.setCentralWidget(panel);
    int mainPressed = 0;
    QObject::connect(panel, &QPushButton::clicked, [&] { ++mainPressed; });
    main.show();
    QTest::keyClick(panel, Qt::Key_F1);
    // The button is visible and enabled, so it is the kind of window alone that keeps F1 from
    // pressing it.
    EXPECT_EQ(mainPressed, 0);
}

TEST_F(HelpWindowTest, F1InAToolWindowOpensItsPageNotTheMainWindowsHelp)
{
    // A tool window shares its main window's shortcuts; F1 is its own.
    HelpKey key;
    QMainWindow main;
    auto* contents = new QAction(&main);
    // This stands for the main window's own help command and would take F1 from the tool window as
    // well if nothing stepped in first.
    contents->setShortcut(Qt::Key_F1);
    main.addAction(contents);
    int contentsShown = 0;
    QObject::connect(contents, &QAction::triggered, [&] { ++contentsShown; });
    main.show();
    QWidget tool(&main, Qt::Tool);
    auto* field = new QPushButton("field", &tool);
    auto* helpButton = NewKindButton(ButtonKind::Help, "Help", &tool);
    auto* layout = new QVBoxLayout(&tool);
    layout->addWidget(field);
    layout->addWidget(helpButton);
    int pressed = 0;
    QObject::connect(helpButton, &QPushButton::clicked, [&] { ++pressed; });
    tool.show();
    // Shortcuts depend on which window is active, so the key is sent once the tool window really
    // is.
    ASSERT_TRUE(testsupport::ActivateAndWait(tool));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(pressed, 1);
    // Both counts matter: one key press must not open two pages.
    EXPECT_EQ(contentsShown, 0);
    // Without a Help button of its own the main window's help answers.
    helpButton->hide();
    // The hidden button is still a child of the window but no longer counts, so the key goes on to
    // the action's shortcut.
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(contentsShown, 1);
}

TEST_F(HelpWindowTest, APagesSvgPictureIsDrawn)
{
    // The macro-program pages show their paths as SVG pictures.
    dir.Write("Help/ovra/o9100.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                     "<line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"20\" stroke=\"black\"/></svg>");
    // Replaces the page the fixture wrote, before it is shown, by one that refers to the picture.
    dir.Write("Help/ovra/o9100.htm", PageText("O9100", "<p><img src=\"o9100.svg\"></p>"));
    ASSERT_TRUE(ShowHelpTopic(Address("ovra.chm", "o9100.htm")));
    QTextDocument* page = FindHelpWindow()->Browser->document();
    page->size();   // lays the page out, which loads its pictures
    // Asked for by the same relative name as in the page's img tag, since the document files its
    // resources under that name.
    const QVariant picture = page->resource(QTextDocument::ImageResource, QUrl("o9100.svg"));
    ASSERT_TRUE(picture.isValid());
    const QImage image = picture.value<QImage>();
    // The size comes from the width and height in the SVG, so it shows that the picture was read
    // and drawn.
    EXPECT_EQ(image.size(), QSize(40, 20));
}

TEST_F(HelpWindowTest, InstalledPagesShowWithTheirTitles)
{
    // The pages as installed (the source tree's data folder), with the
    // shared stylesheet; saved as pictures when TORVANE_SCREENSHOT_DIR is set.
    const std::string installed = std::string(TORVANE_SOURCE_DIR) + "/data";
    struct Case {
        const char* page;
        const char* title;
    };
    const Case cases[] = {
        {"TransContPropsGen.htm", "Contour Properties: General"},
        {"TransProcPropsParams.htm", "Procedure Properties: Procedure Parameters"},
        {"ProgFind.htm", "Find Text"},
        {"CompilerDriver.htm", "The G-Code Compiler Driver"},
        {"LDFFunctions.htm", "Lexwright: Functions of Codes and Addresses"},
        {"ProgCutWizard5.htm", "Cutting Wizard: Finish"},
        {"", "Contents"},
    };
    // The window stays open from one page to the next, so each round also checks that the caption
    // follows the page. The last case gives no page name and gets the book's contents.
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowHelpTopic(HelpTopicAddress(installed, "Plenwork.chm", c.page))) << c.page;
        THelpWindow* help = FindHelpWindow();
        EXPECT_EQ(help->windowTitle().toStdString(), std::string("Help - ") + c.title);
        // The title must also stand in the text of the page, not just in its head.
        EXPECT_TRUE(help->Browser->toPlainText().contains(c.title)) << c.page;
        if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR")) {
            help->resize(820, 720);
            help->grab().save(QString(dir) + "/help-" + QString(*c.page ? c.page : "contents.htm") + ".png");
        }
    }
}

TEST(HelpPlaceBeside, BesideTheExplainedWindowOnItsScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    const QSize wanted(780, 640);
    struct Case {
        const char* what;
        QRect explained;
        QRect expected;
    };
    // The window keeps 12 pixels away from the explained one: that ends at 500 in the first case,
    // so help starts at 512, and in the second it ends at 888, which puts its left edge at 108. If
    // neither side has 780 pixels, the wider one is used: right of 1000 there are 588 left against
    // 488 on the left. The top lines up with the explained window unless the height would run off
    // the screen, as with 700 + 640 > 1000, which gives 360.
    const Case cases[] = {
        {"room on the right", {100, 100, 400, 300}, {512, 100, 780, 640}},
        {"room on the left only", {900, 200, 400, 300}, {108, 200, 780, 640}},
        {"neither: the wider side, narrowed", {500, 50, 500, 300}, {1012, 50, 588, 640}},
        {"neither, left wider", {600, 50, 600, 300}, {0, 50, 588, 640}},
        {"low on the screen: raised to fit", {100, 700, 400, 280}, {512, 360, 780, 640}},
        // Over it, on the side and at the height where it covers the least.
        {"a screen too small: narrowed no further than readable", {200, 0, 1250, 900}, {0, 360, 360, 640}},
    };
    for (const Case& c : cases) {
        const QRect placed = HelpPlaceBeside(c.explained, {}, wanted, screen);
        // In the last case the sides leave 188 and 138 pixels, less than the least width of 360.
        // At the left edge the window covers 160 columns of the explained one, at the right edge
        // it would cover 210. At the bottom it covers 540 rows of it, at the top all 640 of its
        // own.
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(screen.contains(placed)) << c.what;
    }
    // A wanted height beyond the screen is cut to the screen's.
    EXPECT_EQ(HelpPlaceBeside({100, 100, 400, 300}, {}, {780, 1200}, screen).height(), 1000);
}

namespace {

long long Covered(const QRect& a, const QRect& b)
{
    // The width is widened before the multiplication, so the product is not limited to an int.
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

// The least of the explained window that a window of the size covers
// without covering a button, tried at every place on the screen.
long long LeastCoveredAnywhere(const QRect& explained, const std::vector<QRect>& buttons, const QSize& size,
                               const QRect& screen)
{
    // -1 means that no place has been found yet. It is also the result if every place covers a
    // button, which keeps that apart from a true 0 for a place that covers nothing.
    long long least = -1;
    // QRect's bottom and right are the last pixels inside, hence the + 1. On a screen 1024 high a
    // window of 640 is tried from 0 to 384, the last place included.
    for (int y = screen.top(); y + size.height() <= screen.bottom() + 1; ++y)
        for (int x = screen.left(); x + size.width() <= screen.right() + 1; ++x) {
            const QRect place(QPoint(x, y), size);
            if (CoversButtons(place, buttons)) continue;
            const long long covered = Covered(place, explained);
            if (least < 0 || covered < least) least = covered;
        }
    return least;
}

} // namespace

TEST(HelpPlaceBeside, WithoutRoomBesideItCoversTheLeastOfTheDialogAndNoneOfItsButtons)
{
    const QSize wanted(780, 640);
    // OK, Cancel and Help in a row at the bottom right of a dialog.
    auto row = [](int right, int top) {
        // The given right is the last pixel column of the row. Three buttons of 80 with gaps of 6
        // end there: for 1100 they start at 849, 935 and 1021.
        return std::vector<QRect>{{right - 251, top, 80, 25}, {right - 165, top, 80, 25}, {right - 79, top, 80, 25}};
    };
    struct Case {
        const char* what;
        QRect screen;
        QRect explained;
        std::vector<QRect> buttons;
        int height;  // of the window placed
    };
    std::vector<QRect> column;  // a column of buttons down a dialog's right edge
    // Five buttons from 120 to 600 with 95 pixels between them, too little for a window 640 high
    // to fit between two.
    for (int top = 120; top < 700; top += 120) column.push_back({1020, top, 80, 25});
    std::vector<QRect> twoRows = row(1100, 400);  // two rows across a wide dialog
    for (const QRect& button : row(1100, 880)) twoRows.push_back(button);
    // Eight more buttons in each row, 10 pixels apart, close it from 120 to 1100. The 120 pixels
    // before it and the 179 after it are too narrow for a width of 360, so no window can pass a
    // row at its side.
    for (int left = 120; left < 800; left += 90) {
        twoRows.push_back({left, 400, 80, 25});
        twoRows.push_back({left, 880, 80, 25});
    }
    // In all of these the wider side leaves less than 360 pixels beside the dialog, for example
    // 318 on both sides of the first, so the window has to lie partly over it. In the last case
    // the rows end at 425 and begin again at 880. Those 455 pixels less 12 at each end give the
    // height of 431.
    const Case cases[] = {
        {"a dialog as wide as the pocket's, its Help at the right", {0, 0, 1280, 1024}, {330, 272, 620, 480},
         row(938, 716), 640},
        {"a dialog as wide as the procedure's, a button above its row", {0, 0, 1280, 1024}, {189, 282, 902, 460},
         [&] {
             std::vector<QRect> buttons = row(1079, 708);
             buttons.push_back({977, 591, 80, 22});
             return buttons;
         }(),
         640},
        {"on a wider, lower screen", {0, 0, 1600, 1000}, {349, 270, 902, 460}, row(1239, 696), 640},
        {"buttons down its right edge", {0, 0, 1280, 1024}, {200, 100, 910, 700}, column, 640},
        // No place of the full height between the rows: lowered to the
        // highest band between them, kept apart from the buttons.
        {"rows of buttons across the screen", {0, 0, 1280, 1024}, {100, 100, 1080, 830}, twoRows, 431},
    };
    for (const Case& c : cases) {
        const QRect placed = HelpPlaceBeside(c.explained, c.buttons, wanted, c.screen);
        EXPECT_TRUE(c.screen.contains(placed)) << c.what;
        EXPECT_FALSE(CoversButtons(placed, c.buttons)) << c.what;
        EXPECT_EQ(placed.width(), 360) << c.what << ": narrowed no further than readable";
        EXPECT_EQ(placed.height(), c.height) << c.what;
        // The search uses the size the window really got, not the wanted one, so both numbers are
        // for the same size. It compares the areas and not the places, as several places may cover
        // equally little.
        EXPECT_EQ(Covered(placed, c.explained), LeastCoveredAnywhere(c.explained, c.buttons, placed.size(), c.screen))
            << c.what;
    }
    // A screen with no readable place off the buttons: the window stays on it.
    const QRect small(0, 0, 500, 400);
    std::vector<QRect> everywhere;
    // Bars across the whole width leave bands just 80 pixels high.
    for (int top = 0; top < 400; top += 100) everywhere.push_back({0, top, 500, 20});
    EXPECT_TRUE(small.contains(HelpPlaceBeside({20, 20, 460, 360}, everywhere, wanted, small)));
    // With room beside, buttons or none, the dialog stays uncovered.
    const QRect beside = HelpPlaceBeside({100, 272, 620, 480}, row(708, 716), wanted, {0, 0, 1600, 1000});
    // The dialog ends at 720 and 12 more give 732. From there 868 pixels are left, enough for the
    // full 780, so the size is kept as well.
    EXPECT_EQ(beside, QRect(732, 272, 780, 640));
}

TEST_F(HelpWindowTest, OpensBesideTheDialogAndComesBackWhereTheUserLeftIt)
{
    // The places below are counted from the usable area, so a panel at the edge of the screen does
    // not upset them.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    dialog.setGeometry(area.left() + 20, area.top() + 40, 300, 200);
    QRect first, second, third;
    // Runs for both dialogs of this test. The first rectangle is still null in the first run, and
    // that tells the two apart.
    const auto answer = testsupport::OnEachModal<QDialog>([&](QDialog& d) {
        ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm"));
        THelpWindow* help = FindHelpWindow();
        if (first.isNull()) {
            first = help->frameGeometry();
            // Another page keeps the window where it is.
            help->move(help->x() - 5, help->y() + 5);
            // The window was just moved by -5 and 5. Were it placed anew for the next page, that
            // shift would be gone.
            ShowHelpTopic(Address("Plenwork.chm", "ProgReplace.htm"));
            second = help->frameGeometry();
            // The user puts it elsewhere and closes it.
            help->setGeometry(area.left() + 60, area.top() + 30, 420, 380);
            // Closing is what stores the place, and it does so because the window was moved.
            help->close();
        } else {
            // The inner geometry is taken here, since that is what was set before closing and what
            // the settings hold; the checks for overlap use the frame.
            third = help->geometry();
        }
        d.accept();
    });
    dialog.exec();
    EXPECT_FALSE(first.intersects(dialog.frameGeometry())) << "over the dialog";
    EXPECT_TRUE(area.contains(first));
    EXPECT_EQ(first.top(), dialog.frameGeometry().top());
    EXPECT_EQ(second.topLeft(), first.topLeft() + QPoint(-5, 5));
    // Until this delete is carried out the closed window could still be found, and the next topic
    // has to open a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(FindHelpWindow(), nullptr);
    const auto kept = ReadFormGeometry(kHelpPlacementKey);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, QRect(area.left() + 60, area.top() + 30, 420, 380));

    // Next time, from another dialog too, it is where the user left it.
    QDialog other;
    // This dialog overlaps the kept place, from 400 to 480 across. It has no buttons to be
    // covered, so the user's choice stands.
    other.setGeometry(area.left() + 400, area.top() + 100, 200, 150);
    other.exec();
    EXPECT_EQ(third, QRect(area.left() + 60, area.top() + 30, 420, 380));
}

TEST_F(HelpWindowTest, AWindowTheUserLeftAloneIsNotKeptAndFollowsTheNextDialog)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect placed[2];
    int shown = 0;
    QDialog left, right;
    left.setGeometry(area.left() + 10, area.top() + 10, 250, 200);
    // Placed so that it ends 10 pixels before the right edge, which leaves room for help on its
    // left only.
    right.setGeometry(area.right() - 260, area.top() + 80, 250, 200);
    const auto answer = testsupport::OnEachModal<QDialog>([&](QDialog& d) {
        ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm"));
        placed[shown++] = FindHelpWindow()->frameGeometry();
        FindHelpWindow()->close();
        d.accept();
    });
    left.exec();
    // The first window must be gone, or the second dialog would reuse it instead of having one
    // placed beside it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    right.exec();
    ASSERT_EQ(shown, 2);
    // The window was closed where the program had put it, so nothing may be stored; a stored place
    // would hold it there for the second dialog.
    EXPECT_FALSE(ReadFormGeometry(kHelpPlacementKey).has_value());
    EXPECT_FALSE(placed[0].intersects(left.frameGeometry()));
    EXPECT_FALSE(placed[1].intersects(right.frameGeometry()));
    EXPECT_GT(placed[0].left(), left.frameGeometry().right());
    EXPECT_LT(placed[1].right(), right.frameGeometry().left());
}

TEST_F(HelpWindowTest, APlaceOverTheDialogsButtonsGivesWayAndTheWindowKeepsItsSize)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // The stretch takes the spare height and pushes both buttons to the bottom, where the stored
    // place lies.
    layout->addStretch();
    auto* ok = new QPushButton("OK", &dialog);
    auto* cancel = new QPushButton("Cancel", &dialog);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    dialog.setGeometry(area.left() + 20, area.top() + 40, 260, 240);
    // The user left the window over where the dialog's buttons now are.
    const QRect left(area.left() + 100, area.top() + 150, 400, 300);
    {
        Registry reg;
        // Written by hand under the same names the window uses, and closed before help is shown so
        // that it is found there.
        ASSERT_TRUE(reg.OpenKey(SettingsKey(kHelpPlacementKey), true));
        reg.WriteInteger("Left", left.left());
        reg.WriteInteger("Top", left.top());
        reg.WriteInteger("Width", left.width());
        reg.WriteInteger("Height", left.height());
        reg.CloseKey();
    }
    // The positions are worked out at each call, as the buttons get their final place when the
    // dialog is laid out and shown.
    auto onButtons = [&](const QRect& place) {
        return place.intersects(QRect(ok->mapToGlobal(QPoint()), ok->size())) ||
               place.intersects(QRect(cancel->mapToGlobal(QPoint()), cancel->size()));
    };
    QRect opened, movedAside;
    bool coveredBefore = false;
    const auto answer = testsupport::OnModal<QDialog>([&](QDialog& d) {
        ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm"));
        THelpWindow* help = FindHelpWindow();
        opened = help->geometry();
        // Open, moved over the buttons, and asked for again by the dialog.
        help->move(ok->mapToGlobal(QPoint()) - QPoint(20, 20));
        // Noted before help is asked for again. Without it the last checks would also pass if the
        // move had never put the window over a button.
        coveredBefore = onButtons(help->frameGeometry());
        ShowHelpTopic(Address("Plenwork.chm", "ProgReplace.htm"));
        movedAside = help->geometry();
        d.accept();
    });
    dialog.exec();
    // The stored 400 by 300 is kept: the window is to move away from the buttons, not to shrink.
    EXPECT_EQ(opened.size(), left.size());
    EXPECT_FALSE(onButtons(opened)) << "opened over the dialog's buttons";
    ASSERT_TRUE(coveredBefore);
    EXPECT_EQ(movedAside.size(), left.size());
    EXPECT_FALSE(onButtons(movedAside)) << "stayed over the dialog's buttons";
    // Moving aside must not push the window off the usable screen.
    EXPECT_TRUE(area.contains(movedAside));
}
