// File > Open with the name typed into the dialog's own file dialog while its
// completer list is down, and Enter: the window must take keys afterwards and
// its Syntax fields store what is typed, as after any other way of opening.
#include "BuilderFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

using lwtest::BuilderTest;
using testsupport::TempDir;

namespace {

// Keys through the window system, as a keyboard sends them: they reach
// whatever holds the keyboard then (an open popup, the focus widget).
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(window->windowHandle(), key, mods);
}

// ASCII text, key by key.
void Write(QWidget* window, const std::string& text)
{
    for (const char c : text) QTest::keyClick(window->windowHandle(), c);
}

class OpenByTypedNameTest : public BuilderTest {};

} // namespace

TEST_F(OpenByTypedNameTest, TheWindowTakesKeysAndStoresSyntaxFieldsAfterward)
{
    const std::string file = Copy(lwtest::kBundled, "IsoMillingCopy.ldf");
    Copy(lwtest::kBundled, "IsoMillingCopy2.ldf");   // the completer has a list to show

    // The window as the program makes it, with its real file dialog.
    auto form = std::make_unique<Lexwright::TMainForm>();
    form->FormCreate();
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(testsupport::WaitActive(*form));

    bool listShown = false;
    const auto answer = testsupport::OnModal<QFileDialog>([&](QFileDialog& dialog) {
        // Whatever fails in here, the dialog closes: a failing test must not
        // wait for it for ever.
        struct Closer {
            QFileDialog& dialog;
            ~Closer()
            {
                if (!testsupport::WaitUntil([this] { return !dialog.isVisible(); })) {
                    ADD_FAILURE() << "the file dialog stayed open after Enter";
                    dialog.reject();
                }
            }
        } closer{dialog};
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(testsupport::WaitActive(dialog));
        name->setFocus();
        Write(&dialog, Dir.File("IsoMillingCop"));
        // The list drops down once the folder has been read, which a busy
        // machine takes its time for; until then the dialog knows no file
        // there and keeps its Open button off, and Enter would do nothing.
        listShown = testsupport::WaitUntil([&] { return name->completer() && name->completer()->popup()->isVisible(); });
        Write(&dialog, "y.ldf");
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        EXPECT_TRUE(testsupport::WaitUntil([&] { return buttons->button(QDialogButtonBox::Open)->isEnabled(); }));
        Press(&dialog, Qt::Key_Return);
    });
    Press(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(answer.Armed());
    EXPECT_TRUE(listShown);
    ASSERT_EQ(form->FileName, file);
    // The window takes the keys again, as after any other way of opening.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(testsupport::WaitActive(*form));

    // Program start: End, "E", Tab; Aux function: its letter replaced, then a
    // click into another field.
    form->ViewSyntaxAction->trigger();
    form->ProgStartEdit->setFocus();
    Press(form.get(), Qt::Key_End);
    Write(form.get(), "E");
    Press(form.get(), Qt::Key_Tab);
    EXPECT_EQ(form->ProgStartEdit->text(), "%E");
    form->AuxFuncEdit->setFocus();
    Press(form.get(), Qt::Key_End);
    Press(form.get(), Qt::Key_Backspace);
    Write(form.get(), "H");
    QTest::mouseClick(form->BlockEdit, Qt::LeftButton);
    EXPECT_EQ(form->AuxFuncEdit->text(), "H");
    EXPECT_EQ(Title(*form).back(), '*');

    Press(form.get(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = TempDir::Read(file);
    EXPECT_NE(saved.find("<prog_start>%E</prog_start>"), std::string::npos);
    EXPECT_NE(saved.find("<aux_func>H</aux_func>"), std::string::npos);
}
