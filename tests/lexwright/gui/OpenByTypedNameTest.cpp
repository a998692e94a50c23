// File > Open with the name typed into the dialog's own file dialog while its
// completer list is down, and Enter: the window must take keys afterwards and
// its Syntax fields store what is typed, as after any other way of opening.
#include "BuilderFixture.h"
#include "tests/support/FileDialogTyping.h"

#include <QApplication>

using lwtest::BuilderTest;
using testsupport::PressKey;
using testsupport::TempDir;
using testsupport::WriteKeys;

namespace {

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

    testsupport::TypedFileName typed;
    const auto answer = testsupport::TypeIntoFileDialog(Dir.File("IsoMillingCop"), "y.ldf", typed);
    PressKey(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_FALSE(answer.Armed());
    EXPECT_TRUE(typed.listShown);
    EXPECT_TRUE(typed.closed) << "the file dialog stayed open after Enter";
    ASSERT_EQ(form->FileName, file);
    // The window takes the keys again, as after any other way of opening.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(testsupport::WaitActive(*form));

    // Program start: End, "E", Tab; Aux function: its letter replaced, then a
    // click into another field.
    form->ViewSyntaxAction->trigger();
    form->ProgStartEdit->setFocus();
    PressKey(form.get(), Qt::Key_End);
    WriteKeys(form.get(), "E");
    PressKey(form.get(), Qt::Key_Tab);
    EXPECT_EQ(form->ProgStartEdit->text(), "%E");
    form->AuxFuncEdit->setFocus();
    PressKey(form.get(), Qt::Key_End);
    PressKey(form.get(), Qt::Key_Backspace);
    WriteKeys(form.get(), "H");
    QTest::mouseClick(form->BlockEdit, Qt::LeftButton);
    EXPECT_EQ(form->AuxFuncEdit->text(), "H");
    EXPECT_EQ(Title(*form).back(), '*');

    PressKey(form.get(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = TempDir::Read(file);
    EXPECT_NE(saved.find("<prog_start>%E</prog_start>"), std::string::npos);
    EXPECT_NE(saved.find("<aux_func>H</aux_func>"), std::string::npos);
}
