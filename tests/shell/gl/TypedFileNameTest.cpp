// The workbench's own file dialogs answered from the keyboard: a name typed
// while the completion list is down, then Enter. The file is opened, saved
// or chosen, and afterwards the window behind the dialog takes the keys, as
// after any other way of answering it.
#include "drawing/DrawForm.h"
#include "langdef/LangDefFileForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogTyping.h"
#include "tests/support/MessageScript.h"

#include <QComboBox>
#include <QPushButton>

#include <filesystem>

using shell::ActionId;
using testsupport::PressKey;
using testsupport::TypedFileName;
using testsupport::WaitActive;
using testsupport::WriteKeys;

namespace {

class TypedFileNameTest : public TaskWorkbenchTest {
protected:
    // A started workbench, its window active.
    TMainForm& StartActive(const std::vector<std::string>& files = {})
    {
        QStringList arguments;
        for (const std::string& file : files) arguments << QString::fromStdString(file);
        TMainForm& main = Start(arguments);
        if (!files.empty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return main.ActiveDrawing() != nullptr; }, 60000));
        }
        main.activateWindow();
        EXPECT_TRUE(WaitActive(main));
        return main;
    }
    std::string Copy(const std::string& from, const std::string& name)
    {
        std::filesystem::copy_file(from, dir_.File(name));
        return dir_.File(name);
    }
    // The dialog was answered as typed and closed by Enter, and nothing of
    // it keeps the keyboard.
    static void ExpectAnswered(const testsupport::ModalHandler& answer, const TypedFileName& typed)
    {
        EXPECT_FALSE(answer.Armed()) << "no file dialog";
        EXPECT_TRUE(typed.listShown) << "the completion list never showed";
        EXPECT_TRUE(typed.closed) << "the file dialog stayed open after Enter";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // ... and the window behind it is the active one again.
    static void ExpectAnsweredAndKeysBack(const testsupport::ModalHandler& answer, const TypedFileName& typed,
                                          QWidget* window)
    {
        ExpectAnswered(answer, typed);
        EXPECT_TRUE(WaitActive(*window));
    }

    testsupport::MessageScript messages_;
    testsupport::AttendedFileDialogs attended_;
};

const std::string kDrawing = TORVANE_SOURCE_DIR "/tests/drawfiles/data/golden.qrx";

} // namespace

TEST_F(TypedFileNameTest, FileOpenOpensTheDrawingAndTheShortcutsWorkAfterward)
{
    const std::string first = Copy(kDrawing, "Bracket.qrx");
    const std::string file = Copy(kDrawing, "Bracket2.qrx");
    // A drawing open already: the window is not made anew for the second
    // one's OpenGL view, which on an X server without a window manager would
    // leave it inactive whatever the dialog did.
    TMainForm& main = StartActive({first});

    TypedFileName typed;
    {
        const auto answer = testsupport::TypeIntoFileDialog(dir_.File("Bracke"), "t2.qrx", typed);
        PressKey(&main, Qt::Key_O, Qt::ControlModifier);
        ExpectAnsweredAndKeysBack(answer, typed, &main);
    }
    ASSERT_NE(main.ActiveDrawing(), nullptr);
    EXPECT_EQ(main.ActiveDrawing()->Document.FileName, file);

    // Ctrl+O reaches the window again: the dialog opens, Escape closes it.
    bool shownAgain = false;
    const auto again = testsupport::OnModal<QFileDialog>([&](QFileDialog& dialog) {
        shownAgain = true;
        EXPECT_TRUE(WaitActive(dialog));
        PressKey(&dialog, Qt::Key_Escape);
        if (!testsupport::WaitUntil([&] { return !dialog.isVisible(); })) dialog.reject();
    });
    PressKey(&main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(shownAgain) << "Ctrl+O did not reach the window";
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(TypedFileNameTest, SaveAsSavesTheProgramAndItsEditorTakesTypingAfterward)
{
    // Programs of the same stem lie there already; the name typed is a new one.
    dir_.Write("Milling1.gcd", "M30\r\n");
    dir_.Write("Milling2.gcd", "M30\r\n");
    TMainForm& main = StartActive();
    main.Action(ActionId::NewProgramAction)->trigger();
    TEditForm* program = main.ActiveProgram();
    ASSERT_NE(program, nullptr);

    TypedFileName typed;
    {
        // No extension typed: the dialog adds the program's.
        const auto answer = testsupport::TypeIntoFileDialog(dir_.File("Milling"), "", typed);
        main.Action(ActionId::SaveAsAction)->trigger();
        ExpectAnsweredAndKeysBack(answer, typed, &main);
    }
    const std::string file = dir_.File("Milling.GCD");
    EXPECT_EQ(program->FileName(), file);
    ASSERT_TRUE(std::filesystem::exists(file));

    // Typing goes into the program again.
    ProgEdit::TProgramEditModel& m = program->Editor->Model();
    m.CaretLine = m.LineCount() - 1;
    m.CaretCol = 1;
    ASSERT_EQ(m.LineText(m.CaretLine), "");
    program->Editor->setFocus();
    WriteKeys(&main, "G0X1");
    EXPECT_EQ(m.LineText(m.CaretLine), "G0X1");
    EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(TypedFileNameTest, TheDefinitionFileChosenByItsBrowseDialogIsTakenByEnterAfterward)
{
    const std::string bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
    const std::string file = Copy(bundled, "IsoMillingCopy.ldf");
    Copy(bundled, "IsoMillingCopy2.ldf");
    TMainForm& main = StartActive();

    TypedFileName typed;
    std::string chosen;
    bool closedByEnter = false;
    const auto browse = testsupport::TypeIntoFileDialog(dir_.File("IsoMillingCop"), "y.ldf", typed);
    const auto answer = testsupport::OnModal<TLangDefFileForm>([&](TLangDefFileForm& dialog) {
        EXPECT_TRUE(WaitActive(dialog));
        dialog.BrowseButton->click();
        ExpectAnsweredAndKeysBack(browse, typed, &dialog);
        chosen = dialog.LDFileComboBox->currentText().toStdString();
        // Enter is the dialog's OK.
        PressKey(&dialog, Qt::Key_Return);
        closedByEnter = testsupport::WaitUntil([&] { return !dialog.isVisible(); });
        if (!closedByEnter) dialog.reject();
    });
    main.Action(ActionId::LangDefFileAction)->trigger();
    ASSERT_FALSE(answer.Armed());
    EXPECT_EQ(chosen, file);
    EXPECT_TRUE(closedByEnter) << "Enter did not reach the dialog";
    EXPECT_EQ(main.LangDefFileName, file);
    EXPECT_TRUE(messages_.Texts().empty());
}
