// A task renamed while its program's window is closed, as a user does it: a
// drawing with a task of every kind translated and its program saved and
// closed; each task renamed through its properties dialog (and one in place,
// F2). The rename opens the program and renames the task's markers there, so
// that translating the task again leaves one text of it, under its new name,
// in a program the interpreter runs. The same holds after the drawing is
// saved and opened again while the program file still holds the old name.
#include "contour/ContourPropsForm.h"
#include "drawing/DrawForm.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlock.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tasks/MeshPropsForm.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/PocketPropsForm.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedurePropsForm.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/SampleTasks.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/support/Waits.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

using shell::ActionId;
using testsupport::OnModal;
using Lines = std::vector<std::string>;

namespace {

class RenamedTaskTest : public TaskWorkbenchTest {
protected:
    void SetUp() override
    {
        TaskWorkbenchTest::SetUp();
        InstallProcedurePatterns();
    }
    static TEditForm* Program(TDrawForm& form) { return qobject_cast<TEditForm*>(form.ProgramWindow.data()); }
    static Lines Text(TDrawForm& form)
    {
        Lines lines;
        if (TEditForm* program = Program(form))
            for (unsigned i = 0; i < program->Editor->Model().LineCount(); ++i)
                lines.push_back(program->Editor->Model().LineText(i));
        return lines;
    }
    static long Count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
    static long Starts(const Lines& lines)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("(^Task Start: ", 0) == 0; });
    }
    static std::string Joined(const Lines& lines)
    {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }
    // The program saved as the drawing's program file, its window closed,
    // the drawing shown again.
    void SaveAndCloseProgram(TDrawForm& form)
    {
        TEditForm* program = Program(form);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->SaveAs(dir_.File("Plate.GCD")));
        form.Document.ProgramFileName = dir_.File("Plate.GCD");
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form.ProgramWindow == nullptr; }));
        auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
        Main().MdiArea->setActiveSubWindow(sub);
        sub->showMaximized();
        Settle();
    }
    // The workbench started with a new drawing shown; null without OpenGL.
    TDrawForm* NewDrawing()
    {
        TMainForm& main = Start();
        main.resize(1200, 800);
        main.NewDrawingActionExecute();
        return ShownDrawing();
    }
    // A task of every kind, each in its own place: "Outline", "Face",
    // "Pocket", "Turn part" and, with mesh, "Surface" (its mesh has no
    // faces, from which a drawing file read gives a mesh its grid).
    void AddTaskOfEveryKind(TDrawForm& form, bool mesh = true)
    {
        TMainForm& main = Main();
        TDrawDocument& doc = form.Document;
        const TLangDefFile* lang = main.LangDefFile();
        ASSERT_NE(lang, nullptr);
        contourdrawings::Builder contours(doc);
        main.AddTask(form, contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal,
                                           contourdrawings::CompOff, 2, 0},
                                          lang, "Outline"),
                     -1);
        main.AddTask(form, sampletasks::Face(doc, lang), -1);
        main.AddTask(form, sampletasks::Pocket(doc, lang), -1);
        auto block = std::make_unique<TCodeBlock>("Turn part", "", lang);
        block->lines = {"M05", "M09"};
        main.AddTask(form, std::move(block), -1);
        if (!mesh) return;
        doc.Meshes.push_back(bump::Mesh(5, 5));
        main.AddTask(form, std::make_unique<TMeshTask>("Surface", "", doc.Meshes.back().get(), &doc, lang), -1);
    }
    // Task Properties on the selected row: the kind's dialog takes the name
    // and OK.
    template <class Dialog>
    void RenameInDialog(QLineEdit* Dialog::*nameEdit, const QString& name)
    {
        bool shown = false;
        const auto answer = OnModal<Dialog>([&](Dialog& d) {
            shown = true;
            (d.*nameEdit)->setText(name);
            d.OkBtn->click();
        });
        Trigger(ActionId::TaskPropertiesAction);
        EXPECT_TRUE(shown);
    }
};

} // namespace

TEST_F(RenamedTaskTest, EveryRenameReachesTheClosedProgramAndOneTextIsTranslated)
{
    TDrawForm* form = NewDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    AddTaskOfEveryKind(*form);
    ASSERT_EQ(Rows(), (QStringList{"Outline", "Face", "Pocket", "Turn part", "Surface"}));

    testsupport::MessageScript messages;
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_EQ(Starts(Text(*form)), 5);
    SaveAndCloseProgram(*form);

    struct Case {
        int row;
        std::string from, to;
        std::function<void()> rename;  // on the selected row
    };
    const Case cases[] = {
        {0, "Outline", "Outline B", [this] { RenameInDialog(&TContourPropsForm::ContourNameEdit, "Outline B"); }},
        {1, "Face", "Face B", [this] { RenameInDialog(&TProcedurePropsForm::ProcedureNameEdit, "Face B"); }},
        {2, "Pocket", "Pocket B", [this] { RenameInDialog(&TPocketPropsForm::PocketNameEdit, "Pocket B"); }},
        {3, "Turn part", "Turn C", [this] { RenameInDialog(&TCodeBlockPropsForm::NameEdit, "Turn C"); }},
        {4, "Surface", "Surface B", [this] { RenameInDialog(&TMeshPropsForm::NameEdit, "Surface B"); }},
        {3, "Turn C", "Turn D", [this] { taskworkbench::RenameInPlace(Main(), "Turn D", [] { Settle(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        ASSERT_EQ(form->ProgramWindow, nullptr);
        SelectRow(c.row);
        c.rename();
        EXPECT_EQ(Rows()[c.row].toStdString(), c.to);
        // The program is open, with the task's markers renamed.
        ASSERT_NE(Program(*form), nullptr);
        Lines text = Text(*form);
        EXPECT_EQ(Count(text, "(^Task Start: " + c.to + "^)"), 1);
        EXPECT_EQ(Count(text, "(^Task Start: " + c.from + "^)"), 0);

        SelectRow(c.row);
        Trigger(ActionId::TranslateTaskAction);
        text = Text(*form);
        EXPECT_EQ(Count(text, "(^Task Start: " + c.to + "^)"), 1);
        EXPECT_EQ(Count(text, "(^Task End: " + c.to + "^)"), 1);
        EXPECT_EQ(Count(text, "(^Task Start: " + c.from + "^)"), 0);
        EXPECT_EQ(Count(text, "(^Task End: " + c.from + "^)"), 0);
        EXPECT_EQ(Starts(text), 5);
        const auto run = testsupport::RunRs274(Joined(text));
        EXPECT_TRUE(run.ok) << run;
        SaveAndCloseProgram(*form);
    }
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
}

// A rename reached the program's window, and the program was closed without
// saving: its file holds the task's text under the old name. The drawing,
// saved, keeps that name with the task, so that after both are opened again
// every command that looks for the task's text finds it there (the
// highlight of the selected task, moving a task, deleting one, renaming
// one), and a translation writes one text of each task, under its new name.
TEST_F(RenamedTaskTest, ARenameTheProgramFileMissedIsFoundAfterReopening)
{
    TDrawForm* form = NewDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    AddTaskOfEveryKind(*form, false);
    testsupport::MessageScript messages;
    Trigger(ActionId::TranslateAllTasksAction);
    SaveAndCloseProgram(*form);
    const std::string programFile = dir_.File("Plate.GCD");
    const std::string saved = testsupport::TempDir::Read(programFile);

    // Renamed in place and through two dialogs: the program's window opens
    // at the first rename, and the markers follow there.
    SelectRow(0);
    taskworkbench::RenameInPlace(main, "Outline B", [] { Settle(); });
    SelectRow(2);
    RenameInDialog(&TPocketPropsForm::PocketNameEdit, "Pocket B");
    SelectRow(3);
    RenameInDialog(&TCodeBlockPropsForm::NameEdit, "Turn C");
    ASSERT_EQ(Rows(), (QStringList{"Outline B", "Face", "Pocket B", "Turn C"}));
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    for (const char* name : {"Outline B", "Pocket B", "Turn C"})
        EXPECT_EQ(Count(Text(*form), std::string("(^Task Start: ") + name + "^)"), 1) << name;

    // The program closes unsaved, its file as it was; the drawing is saved
    // and closed.
    {
        testsupport::MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form->ProgramWindow == nullptr; }));
    }
    EXPECT_EQ(testsupport::TempDir::Read(programFile), saved);
    const std::string drawingFile = dir_.File("Plate.qrx");
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    {
        testsupport::FileDialogScript dialogs({{drawingFile}});
        Trigger(ActionId::SaveAction);
    }
    ASSERT_FALSE(form->Document.IsModified());
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.MdiArea->subWindowList().isEmpty(); }));

    // Both open again.
    ASSERT_TRUE(main.OpenFile(drawingFile));
    form = ShownDrawing();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Rows(), (QStringList{"Outline B", "Face", "Pocket B", "Turn C"}));
    Trigger(ActionId::ViewProgramAction);
    ASSERT_NE(Program(*form), nullptr);
    ProgEdit::TProgramEditModel& editor = Program(*form)->Editor->Model();
    const auto starts = [&] {
        Lines found;
        for (const std::string& line : Text(*form))
            if (line.rfind("(^Task Start: ", 0) == 0) found.push_back(line.substr(14, line.size() - 16));
        return found;
    };
    ASSERT_EQ(starts(), (Lines{"Outline", "Face", "Pocket", "Turn part"}));

    main.TranslateOptions.HighlightSelection = true;
    SelectRow(2);
    EXPECT_TRUE(editor.TaskHighlight);
    EXPECT_EQ(editor.LineText(editor.TaskHighlightFirst), "(^Task Start: Pocket^)");

    SelectRow(0);
    Trigger(ActionId::MoveDownAction);
    EXPECT_EQ(Rows(), (QStringList{"Face", "Outline B", "Pocket B", "Turn C"}));
    EXPECT_EQ(starts(), (Lines{"Face", "Outline", "Pocket", "Turn part"}));

    SelectRow(3);
    {
        testsupport::MessageScript yes({platform::IDYES, platform::IDYES});
        Trigger(ActionId::DeleteTaskAction);
    }
    EXPECT_EQ(Rows(), (QStringList{"Face", "Outline B", "Pocket B"}));
    EXPECT_EQ(starts(), (Lines{"Face", "Outline", "Pocket"}));

    // Renamed again, its markers take the new name.
    SelectRow(2);
    taskworkbench::RenameInPlace(main, "Pocket C", [] { Settle(); });
    EXPECT_EQ(starts(), (Lines{"Face", "Outline", "Pocket C"}));

    Trigger(ActionId::TranslateAllTasksAction);
    const Lines text = Text(*form);
    EXPECT_EQ(starts(), (Lines{"Face", "Outline B", "Pocket C"}));
    for (const char* name : {"Face", "Outline B", "Pocket C"})
        EXPECT_EQ(Count(text, std::string("(^Task End: ") + name + "^)"), 1) << name;
    const auto run = testsupport::RunRs274(Joined(text));
    EXPECT_TRUE(run.ok) << run;
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    testsupport::MessageScript no({platform::IDNO, platform::IDNO});
    qobject_cast<QMdiSubWindow*>(Program(*form)->parentWidget())->close();
    qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
    Settle();
}

namespace {

class RestartedTaskTest : public RenamedTaskTest {
protected:
    // The drawing saved under its file and closed, with the program's window
    // closed before it; Yes or No to saving whatever the close asks.
    void SaveAndCloseDrawing(TDrawForm*& form, const std::string& file)
    {
        TMainForm& main = Main();
        main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
        Settle();
        {
            testsupport::FileDialogScript dialogs({{file}});
            Trigger(ActionId::SaveAction);
        }
        ASSERT_FALSE(form->Document.IsModified());
        CloseDrawing(form, platform::IDNO);
    }
    void CloseDrawing(TDrawForm*& form, int answer)
    {
        TMainForm& main = Main();
        testsupport::MessageScript answers({answer, answer});
        if (TEditForm* program = Program(*form)) qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return main.MdiArea->subWindowList().isEmpty(); }));
        form = nullptr;
    }
    TDrawForm* Reopen(const std::string& file)
    {
        if (!Main().OpenFile(file)) return nullptr;
        return ShownDrawing();
    }
    // The new drawing given a task of every kind but a mesh, translated,
    // program and drawing saved and closed, the drawing opened again.
    void TranslateSaveAndReopen(TDrawForm*& form, const std::string& drawingFile)
    {
        form = ShownDrawing();
        ASSERT_NE(form, nullptr);
        AddTaskOfEveryKind(*form, false);
        Trigger(ActionId::TranslateAllTasksAction);
        SaveAndCloseProgram(*form);
        SaveAndCloseDrawing(form, drawingFile);
        form = Reopen(drawingFile);
        ASSERT_NE(form, nullptr);
    }
    void CloseProgramUnsaved(TDrawForm& form)
    {
        testsupport::MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(Program(form)->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return form.ProgramWindow == nullptr; }));
    }
    // Each name's text once in the program, and the program runs.
    void ExpectOnceEach(TDrawForm& form, const Lines& names)
    {
        const Lines text = Text(form);
        EXPECT_EQ(Starts(text), static_cast<long>(names.size()));
        for (const std::string& name : names) {
            EXPECT_EQ(Count(text, "(^Task Start: " + name + "^)"), 1) << name;
            EXPECT_EQ(Count(text, "(^Task End: " + name + "^)"), 1) << name;
        }
        const auto run = testsupport::RunRs274(Joined(text));
        EXPECT_TRUE(run.ok) << run;
    }
};

} // namespace

// Translated, both saved, the workbench closed; the drawing opened again
// and two tasks renamed (the program's window opens with the new markers),
// the program closed unsaved, the drawing saved: after the next restart the
// program file holds the old names, and the drawing knows it.
TEST_F(RestartedTaskTest, ARenameAfterARestartIsFoundAfterTheNextRestart)
{
    if (!NewDrawing()) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    const std::string drawingFile = dir_.File("Plate.qrx");
    TDrawForm* form = nullptr;
    TranslateSaveAndReopen(form, drawingFile);
    SelectRow(0);
    taskworkbench::RenameInPlace(Main(), "Outline B", [] { Settle(); });
    SelectRow(3);
    RenameInDialog(&TCodeBlockPropsForm::NameEdit, "Turn C");
    ASSERT_NE(Program(*form), nullptr);
    CloseProgramUnsaved(*form);
    SaveAndCloseDrawing(form, drawingFile);

    form = Reopen(drawingFile);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Rows(), (QStringList{"Outline B", "Face", "Pocket", "Turn C"}));
    for (int row : {0, 3}) {
        SelectRow(row);
        Trigger(ActionId::TranslateTaskAction);
    }
    ExpectOnceEach(*form, {"Outline B", "Face", "Pocket", "Turn C"});
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();
    CloseDrawing(form, platform::IDNO);
}

// A rename saved in the program and not in the drawing: the program's text
// under the new name is no task's of the drawing opened again, and repeats
// the task's own text. The translation names it as the repeat it is and
// removes it on Yes, and the task's text stands once.
TEST_F(RestartedTaskTest, ARenameOnlyTheProgramKeptIsOfferedForRemoval)
{
    if (!NewDrawing()) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    const std::string drawingFile = dir_.File("Plate.qrx");
    TDrawForm* form = nullptr;
    TranslateSaveAndReopen(form, drawingFile);
    SelectRow(3);
    taskworkbench::RenameInPlace(Main(), "Turn B", [] { Settle(); });
    ASSERT_NE(Program(*form), nullptr);
    SaveAndCloseProgram(*form);
    EXPECT_TRUE(form->Document.IsModified());
    CloseDrawing(form, platform::IDNO);
    EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

    form = Reopen(drawingFile);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Rows(), (QStringList{"Outline", "Face", "Pocket", "Turn part"}));
    testsupport::MessageScript yes({platform::IDYES});
    SelectRow(3);
    Trigger(ActionId::TranslateTaskAction);
    ASSERT_EQ(yes.Texts().size(), 1u);
    EXPECT_EQ(yes.Texts().front(),
              platform::Format(platform::LoadStr(1542).c_str(), "\"Turn B\" (a repeat of \"Turn part\")"));
    ExpectOnceEach(*form, {"Outline", "Face", "Pocket", "Turn part"});
    CloseDrawing(form, platform::IDNO);
}

// Upper case on the whole program, then Translate All: the marks are not
// the current definition's; the translation asks first. No leaves the
// program as it is; Yes writes it anew, every task once.
TEST_F(RestartedTaskTest, ACaseCommandOnTheWholeProgramIsAskedAboutBeforeATranslation)
{
    TDrawForm* form = NewDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    CloseDrawing(form, platform::IDNO);
    for (const ActionId command : {ActionId::MakeUppercaseAction, ActionId::MakeLowercaseAction}) {
        Main().NewDrawingActionExecute();
        form = ShownDrawing();
        ASSERT_NE(form, nullptr);
        AddTaskOfEveryKind(*form, false);
        testsupport::MessageScript messages;
        Trigger(ActionId::TranslateAllTasksAction);
        SaveAndCloseProgram(*form);
        Trigger(ActionId::ViewProgramAction);
        ASSERT_NE(Program(*form), nullptr);
        Main().MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Program(*form)->parentWidget()));
        Settle();
        Trigger(command);
        const Lines changed = Text(*form);
        ASSERT_EQ(Starts(changed), 0);
        const int lines = static_cast<int>(changed.size());

        for (const int answer : {platform::IDNO, platform::IDYES}) {
            SCOPED_TRACE(answer == platform::IDYES ? "yes" : "no");
            messages.Clear();
            messages.Answer(answer);
            Trigger(ActionId::TranslateAllTasksAction);
            ASSERT_EQ(messages.Texts().size(), 1u);
            EXPECT_NE(messages.Texts().front().find("in another form than the current language definition"),
                      std::string::npos);
            if (answer == platform::IDNO) {
                EXPECT_EQ(Text(*form), changed);
                continue;
            }
            ExpectOnceEach(*form, {"Outline", "Face", "Pocket", "Turn part"});
            EXPECT_LE(static_cast<int>(Text(*form).size()), lines);
        }
        CloseDrawing(form, platform::IDNO);
    }
}

// Copies translated and saved in the program but not in the drawing, the
// drawing closed unsaved (with its program's window, or leaving it open) and
// opened again: the copies' texts are no task's of the drawing, and repeat
// their source's. The translation names them as repeats and removes them on
// Yes, so the square is cut once.
// Every copy's name leaves its markers whole remarks that rs274 reads.
TEST_F(RestartedTaskTest, CopiesOnlyTheProgramKeptAreOfferedForRemoval)
{
    if (!NewDrawing()) GTEST_SKIP() << "no OpenGL";
    const std::string drawingFile = dir_.File("Plate.qrx");
    TDrawForm* form = nullptr;
    TranslateSaveAndReopen(form, drawingFile);
    CloseDrawing(form, platform::IDNO);
    for (const bool programLeftOpen : {false, true}) {
        SCOPED_TRACE(programLeftOpen ? "program window left open" : "program window closed");
        testsupport::MessageScript messages;
        form = Reopen(drawingFile);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 2; ++i) {
            SelectRow(0);
            Trigger(ActionId::CopyTaskAction);
        }
        ASSERT_EQ(Rows(), (QStringList{"Outline", "Copy of Outline 2", "Copy of Outline", "Face", "Pocket",
                                       "Turn part"}));
        Trigger(ActionId::TranslateAllTasksAction);
        ExpectOnceEach(*form, {"Outline", "Copy of Outline 2", "Copy of Outline", "Face", "Pocket", "Turn part"});
        TEditForm* program = Program(*form);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->SaveAs(dir_.File("Plate.GCD")));
        if (!programLeftOpen) {
            qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
            ASSERT_TRUE(testsupport::WaitUntil([&] { return form->ProgramWindow == nullptr; }));
        }
        {
            testsupport::MessageScript no({platform::IDNO});
            qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
            ASSERT_TRUE(testsupport::WaitUntil([&] { return Main().ActiveDrawing() == nullptr; }));
        }
        EXPECT_TRUE(messages.Texts().empty()) << messages.Texts().front();

        form = Reopen(drawingFile);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(Rows(), (QStringList{"Outline", "Face", "Pocket", "Turn part"}));
        testsupport::MessageScript yes({platform::IDYES});
        Trigger(ActionId::TranslateAllTasksAction);
        ASSERT_EQ(yes.Texts().size(), 1u);
        EXPECT_EQ(yes.Texts().front(),
                  platform::Format(platform::LoadStr(1542).c_str(), "\"Copy of Outline 2\" (a repeat of \"Outline\"), "
                                                                     "\"Copy of Outline\" (a repeat of \"Outline\")"));
        ExpectOnceEach(*form, {"Outline", "Face", "Pocket", "Turn part"});
        ASSERT_NE(Program(*form), nullptr);
        ASSERT_TRUE(Program(*form)->SaveAs(dir_.File("Plate.GCD")));
        // Every window goes, unsaved.
        testsupport::MessageScript rest({platform::IDNO, platform::IDNO, platform::IDNO});
        for (QMdiSubWindow* sub : Main().MdiArea->subWindowList()) sub->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return Main().MdiArea->subWindowList().isEmpty(); }));
        form = nullptr;
    }
}
