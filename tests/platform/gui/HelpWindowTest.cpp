#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/HelpKey.h"
#include "platform/HelpWindow.h"

#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTextDocument>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

std::string PageText(const std::string& title, const std::string& body)
{
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// A small Help folder and the help window closed again after each test.
class HelpWindowTest : public testing::Test {
protected:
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
    ~HelpWindowTest() override
    {
        if (THelpWindow* help = FindHelpWindow()) help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::string Address(const std::string& book, const std::string& page) const
    {
        return HelpTopicAddress(dir.Path().string(), book, page);
    }
    static std::string Shown()
    {
        THelpWindow* help = FindHelpWindow();
        return help ? help->Page().fileName().toStdString() : std::string("(no help window)");
    }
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
    EXPECT_FALSE(help->BackAction->isEnabled());

    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "ProgReplace.htm")));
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
    help->ContentsAction->trigger();
    EXPECT_EQ(help->Page().toLocalFile().toStdString(), dir.File("Help/ovra/contents.htm"));
}

TEST_F(HelpWindowTest, ALinkToAMissingPageSaysWhichPageIsMissing)
{
    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "ProgFind.htm")));
    THelpWindow* help = FindHelpWindow();
    help->Browser->setSource(QUrl("Gone.htm"));
    const QString text = help->Browser->toPlainText();
    EXPECT_TRUE(text.contains("The help page Gone.htm is missing.")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(dir.File("Help/Plenwork/Gone.htm")))) << text.toStdString();
    help->BackAction->trigger();
    EXPECT_EQ(Shown(), "ProgFind.htm");
}

TEST_F(HelpWindowTest, HelpOpenedFromAModalDialogTakesInputAndOutlivesIt)
{
    // Help first opened outside the dialog: the window is reused over it.
    ASSERT_TRUE(ShowHelpTopic(Address("Plenwork.chm", "contents.htm")));
    QDialog dialog;
    std::string duringDialog;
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
    EXPECT_EQ(duringDialog, "contents.htm");
    THelpWindow* help = FindHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), nullptr);
}

TEST_F(HelpWindowTest, F1PressesTheHelpButtonOfTheDialogOnly)
{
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
    EXPECT_EQ(mainPressed, 0);
}

TEST_F(HelpWindowTest, F1InAToolWindowOpensItsPageNotTheMainWindowsHelp)
{
    // A tool window shares its main window's shortcuts; F1 is its own.
    HelpKey key;
    QMainWindow main;
    auto* contents = new QAction(&main);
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
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(contentsShown, 0);
    // Without a Help button of its own the main window's help answers.
    helpButton->hide();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(contentsShown, 1);
}

TEST_F(HelpWindowTest, APagesSvgPictureIsDrawn)
{
    // The macro-program pages show their paths as SVG pictures.
    dir.Write("Help/ovra/o9100.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                     "<line x1=\"0\" y1=\"0\" x2=\"40\" y2=\"20\" stroke=\"black\"/></svg>");
    dir.Write("Help/ovra/o9100.htm", PageText("O9100", "<p><img src=\"o9100.svg\"></p>"));
    ASSERT_TRUE(ShowHelpTopic(Address("ovra.chm", "o9100.htm")));
    QTextDocument* page = FindHelpWindow()->Browser->document();
    page->size();   // lays the page out, which loads its pictures
    const QVariant picture = page->resource(QTextDocument::ImageResource, QUrl("o9100.svg"));
    ASSERT_TRUE(picture.isValid());
    const QImage image = picture.value<QImage>();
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
        {"", "Contents"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowHelpTopic(HelpTopicAddress(installed, "Plenwork.chm", c.page))) << c.page;
        THelpWindow* help = FindHelpWindow();
        EXPECT_EQ(help->windowTitle().toStdString(), std::string("Help - ") + c.title);
        EXPECT_TRUE(help->Browser->toPlainText().contains(c.title)) << c.page;
        if (const char* dir = std::getenv("TORVANE_SCREENSHOT_DIR")) {
            help->resize(820, 720);
            help->grab().save(QString(dir) + "/help-" + QString(*c.page ? c.page : "contents.htm") + ".png");
        }
    }
}
