// Two drawings whose program is one file, both open, worked on in turn as a
// user does: a drawing that names the file of a program open in a window
// uses that window, so that every translation, rename and save goes into
// one text of the program and the file never loses what the other drawing
// wrote. Closing a drawing hands the window to the other one.
#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlock.h"
#include "tasks/TaskListForm.h"
#include "tasks/TaskNames.h"
#include "tasks/TaskTextRecord.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/gl/InstalledPlate.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

using shell::ActionId;
using Lines = std::vector<std::string>;

namespace {

class SharedProgramTest : public TaskWorkbenchTest {
protected:
    // "Plate.qrx" with one contour task, "Contour1", naming no program yet.
    void SavePlate()
    {
        ASSERT_TRUE(installedplate::Prepare(dir_, {{"square", contourdrawings::Shape::Square, contourdrawings::Tangent,
                                                    contourdrawings::CompOff, 2, 0}}));
    }
    std::vector<TEditForm*> ProgramWindows()
    {
        std::vector<TEditForm*> programs;
        for (QMdiSubWindow* sub : Main().MdiArea->subWindowList())
            if (auto* program = qobject_cast<TEditForm*>(sub->widget())) programs.push_back(program);
        return programs;
    }
    // File > Save on the drawing's program window.
    void SaveProgramOf(TDrawForm& drawing)
    {
        TEditForm* program = ProgramOf(drawing);
        ASSERT_NE(program, nullptr);
        Activate(*program);
        Trigger(ActionId::SaveAction);
        EXPECT_TRUE(program->Editor->Model().Saved);
    }
    std::string ProgramFile() { return testsupport::TempDir::Read(dir_.File("Plate.gcd")); }

    // A new drawing with a code block Start (G90 M03 S1000), a square
    // contour and a code block Stop (M05), its tasks' names prefixed, saved
    // as file; it names program.
    TDrawForm* MakeDrawing(const std::string& file, const std::string& prefix, const std::string& program)
    {
        TDrawForm* form = NewJobDrawing(prefix);
        if (!form) return nullptr;
        form->Document.ProgramFileName = program;
        testsupport::FileDialogScript dialogs({{file}});
        Activate(*form);
        Trigger(ActionId::SaveAction);
        return form;
    }
    // Translate All, the new program saved as program, the drawing saved
    // naming it.
    void TranslateAndSave(TDrawForm& drawing, const std::string& program)
    {
        Activate(drawing);
        Trigger(shell::ActionId::TranslateAllTasksAction);
        ASSERT_NE(ProgramOf(drawing), nullptr);
        {
            testsupport::FileDialogScript dialogs({{program}});
            Activate(*ProgramOf(drawing));
            Trigger(shell::ActionId::SaveAction);
        }
        Activate(drawing);
        Trigger(shell::ActionId::SaveAction);
        ASSERT_EQ(drawing.Document.ProgramFileName, program);
    }
    // The drawing's three texts, each once, one right after the other.
    static void ExpectTextsOnce(const Lines& program, const std::string& prefix)
    {
        SCOPED_TRACE(prefix.empty() ? "A" : prefix);
        std::size_t next = 0;
        for (const char* task : {"Start", "Square", "Stop"}) {
            const std::string start = "(^Task Start: " + prefix + task + "^)";
            const std::string end = "(^Task End: " + prefix + task + "^)";
            EXPECT_EQ(std::count(program.begin(), program.end(), start), 1) << task;
            EXPECT_EQ(std::count(program.begin(), program.end(), end), 1) << task;
            const auto at = std::find(program.begin(), program.end(), start);
            if (next != 0) {
                EXPECT_EQ(static_cast<std::size_t>(at - program.begin()), next) << task;
            }
            next = static_cast<std::size_t>(std::find(at, program.end(), end) - program.begin()) + 1;
        }
    }
    // The drawing's task of that name, of its kind.
    template <class Kind>
    static Kind& Task(TDrawForm& drawing, const std::string& name)
    {
        const int index = FindTask(drawing.Document.Tasks, name);
        EXPECT_GE(index, 0) << name;
        return dynamic_cast<Kind&>(*drawing.Document.Tasks.at(static_cast<std::size_t>(index)));
    }
    // The contour cut with the tool: its approach and escape change to it.
    static void CutWith(TDrawForm& drawing, const std::string& name, int tool)
    {
        TContour& contour = Task<TContour>(drawing, name);
        contour.autoApproach.tool_num = contour.autoEscape.tool_num = tool;
        contour.CalcApproach();
        contour.CalcEscape();
    }
    // The rows of the program's tools list, its heading left out.
    static Lines ToolRows(const Lines& program)
    {
        const auto start = std::find(program.begin(), program.end(), "(^Tools Info Start^)");
        const auto end = std::find(start, program.end(), "(^Tools Info End^)");
        if (end == program.end() || end - start < 2) return {};
        return Lines(start + 2, end);
    }
    static Lines LinesOf(TEditForm& program)
    {
        Lines lines;
        const ProgEdit::TProgramEditModel& m = program.Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
};

} // namespace

TEST_F(SharedProgramTest, TwoDrawingsOfOneProgramFileWriteIntoOneWindow)
{
    SavePlate();
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    TDrawForm* first = ShownDrawing();
    if (!first) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;

    // The first drawing's program, saved as Plate.gcd, and the drawing saved
    // naming it; a copy of the drawing file names it too.
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_NE(ProgramOf(*first), nullptr);
    {
        testsupport::FileDialogScript dialogs({{dir_.File("Plate.gcd")}});
        Activate(*ProgramOf(*first));
        Trigger(ActionId::SaveAction);
    }
    ASSERT_EQ(first->Document.ProgramFileName, dir_.File("Plate.gcd"));
    Activate(*first);
    Trigger(ActionId::SaveAction);
    std::filesystem::copy_file(dir_.File("Plate.qrx"), dir_.File("Plate2.qrx"));
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate2.qrx")));
    TDrawForm* second = main.ActiveDrawing();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_EQ(second->Document.ProgramFileName, dir_.File("Plate.gcd"));

    // Translated in the second drawing and saved: the first one's window
    // holds the program for both. The copy's task has the first drawing's
    // task's name: the translation says so, and by default leaves that
    // drawing's text as it is, and the copy's task untranslated.
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_EQ(ProgramWindows().size(), 1u);
    EXPECT_EQ(ProgramOf(*second), ProgramOf(*first));
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts()[0].find("\"Contour1\" (written by Plate.qrx)"), std::string::npos)
        << messages.Texts()[0];
    EXPECT_EQ(Count(ProgramOf(*second)->Editor->Model().AllText(), "(^Task Start: Contour1^)"), 1);
    SaveProgramOf(*second);

    // The first drawing's task renamed, translated, saved.
    Activate(*first);
    SelectRow(0);
    taskworkbench::RenameInPlace(main, "Outline", [] { Settle(); });
    ASSERT_EQ(Rows(), QStringList{"Outline"});
    Trigger(ActionId::TranslateAllTasksAction);
    SaveProgramOf(*first);
    ASSERT_EQ(Count(ProgramFile(), "(^Task Start: Outline^)"), 1);

    // Back in the second drawing, translated and saved: its task writes its
    // own text; the renamed task's text, which repeats it, is the first
    // drawing's, as the program records, and stays without a question.
    Activate(*second);
    Trigger(ActionId::TranslateAllTasksAction);
    SaveProgramOf(*second);
    const std::string file = ProgramFile();
    EXPECT_EQ(Count(file, "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(Count(file, "(^Task Start: Contour1^)"), 1);
    EXPECT_EQ(ProgramWindows().size(), 1u);
    const auto run = testsupport::RunRs274(file);
    EXPECT_TRUE(run.ok) << run;
    EXPECT_EQ(messages.Texts().size(), 1u) << messages.Texts().back();

    // Opening the program file shows its window.
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate.gcd")));
    Settle();
    EXPECT_EQ(ProgramWindows().size(), 1u);
    EXPECT_EQ(main.ActiveProgram(), ProgramOf(*second));
}

// Two drawings share a program window; the one it belongs to is closed: the
// window belongs to the other one, whose tasks it shows; with both closed it
// belongs to none and shows no tasks.
// A drawing translated into first.gcd, whose window stays open, then named
// another program with Program File Name (a file holding the same texts),
// its Stop changed and translated: the translation goes into the file the
// drawing names, in a window of its own, and first.gcd's window is left as
// it was.
TEST_F(SharedProgramTest, ADrawingNamedAnotherProgramTranslatesIntoThatOneNotTheWindowItUsedBefore)
{
    Start();
    TDrawForm* drawing = MakeDrawing(dir_.File("A.qrx"), "", "");
    if (!drawing) GTEST_SKIP() << "no OpenGL";
    const std::string first = dir_.File("first.gcd"), second = dir_.File("second.gcd");
    TranslateAndSave(*drawing, first);
    std::filesystem::copy_file(first, second);
    TEditForm* firstWindow = ProgramOf(*drawing);
    ASSERT_NE(firstWindow, nullptr);
    const Lines firstLines = LinesOf(*firstWindow);
    Activate(*drawing);
    {
        testsupport::FileDialogScript dialogs({{second}});
        Trigger(ActionId::ProgramFileNameAction);
    }
    ASSERT_EQ(drawing->Document.ProgramFileName, second);
    Task<TCodeBlock>(*drawing, "Stop").lines = {"M05", "M09"};
    {
        testsupport::MessageScript none;
        Trigger(ActionId::TranslateAllTasksAction);
        EXPECT_EQ(none.Texts(), Lines{});
    }
    TEditForm* secondWindow = ProgramOf(*drawing);
    ASSERT_NE(secondWindow, nullptr);
    EXPECT_NE(secondWindow, firstWindow);
    EXPECT_EQ(secondWindow->FileName(), second);
    const Lines written = LinesOf(*secondWindow);
    EXPECT_EQ(std::count(written.begin(), written.end(), "M09"), 1);
    ExpectTextsOnce(written, "");
    EXPECT_EQ(LinesOf(*firstWindow), firstLines);
    EXPECT_NE(firstWindow->LinkedDrawing.data(), drawing);
}

TEST_F(SharedProgramTest, ClosingADrawingHandsItsSharedProgramToTheOther)
{
    SavePlate();
    TMainForm& main = Start({QString::fromStdString(dir_.File("Plate.qrx"))});
    ASSERT_TRUE(testsupport::WaitUntil([&] { return main.ActiveDrawing() != nullptr; }));
    const QPointer<TDrawForm> first = ShownDrawing();
    if (!first) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    Trigger(ActionId::TranslateAllTasksAction);
    {
        testsupport::FileDialogScript dialogs({{dir_.File("Plate.gcd")}});
        Activate(*ProgramOf(*first));
        Trigger(ActionId::SaveAction);
    }
    Activate(*first);
    Trigger(ActionId::SaveAction);
    std::filesystem::copy_file(dir_.File("Plate.qrx"), dir_.File("Plate2.qrx"));
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate2.qrx")));
    const QPointer<TDrawForm> second = main.ActiveDrawing();
    ASSERT_NE(second.data(), first.data());
    // View Program Text in the second drawing: the open window.
    Trigger(ActionId::ViewProgramAction);
    TEditForm* program = ProgramOf(*first);
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(ProgramOf(*second), program);

    // The window belongs to the drawing that used it last.
    Activate(*first);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(program->LinkedDrawing.data(), first.data());
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(program->LinkedDrawing.data(), second.data());
    Activate(*program);
    EXPECT_EQ(TaskListForm->Tasks(), &second->Document.Tasks);
    EXPECT_EQ(main.TaskDrawing(), second.data());

    qobject_cast<QMdiSubWindow*>(second->parentWidget())->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return second.isNull(); }));
    EXPECT_EQ(program->LinkedDrawing.data(), nullptr);
    Activate(*program);
    EXPECT_EQ(TaskListForm->Tasks(), nullptr);
    EXPECT_EQ(main.TaskDrawing(), nullptr);
}

// Two drawings naming one program, each with code blocks that read alike
// (G90 M03 S1000, M05) and a square of its own, translated A, B, A, B with
// both open, then each with the other closed, Enter at every question: each
// translation writes its own drawing's texts once and leaves the other's
// where they stand, so that no square follows the other drawing's M05.
TEST_F(SharedProgramTest, EachDrawingsTranslationLeavesTheOthersTextsWhereTheyStand)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    const std::string shared = dir_.File("Shared.gcd");
    QPointer<TDrawForm> a = MakeDrawing(dir_.File("A.qrx"), "", "");
    if (!a) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript defaults;
    Activate(*a);
    Trigger(ActionId::TranslateAllTasksAction);
    {
        testsupport::FileDialogScript dialogs({{shared}});
        Activate(*ProgramOf(*a));
        Trigger(ActionId::SaveAction);
    }
    Activate(*a);
    Trigger(ActionId::SaveAction);
    ASSERT_EQ(a->Document.ProgramFileName, shared);
    QPointer<TDrawForm> b = MakeDrawing(dir_.File("B.qrx"), "B", shared);
    ASSERT_NE(b.data(), nullptr);
    const auto translate = [&](TDrawForm& drawing) {
        Activate(drawing);
        Trigger(ActionId::TranslateAllTasksAction);
        TEditForm* program = ProgramOf(drawing);
        return program ? LinesOf(*program) : Lines();
    };

    // Both open: A (above), B, A, B.
    for (TDrawForm* drawing : {b.data(), a.data(), b.data()}) {
        const Lines program = translate(*drawing);
        ExpectTextsOnce(program, "");
        ExpectTextsOnce(program, "B");
    }
    EXPECT_EQ(ProgramWindows().size(), 1u);
    // B closed (saved): A; B opened again and A closed (saved): B.
    const auto close = [&](QPointer<TDrawForm>& drawing) {
        testsupport::MessageScript yes({platform::IDYES});
        qobject_cast<QMdiSubWindow*>(drawing->parentWidget())->close();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return drawing.isNull(); }));
    };
    close(b);
    Lines program = translate(*a);
    ExpectTextsOnce(program, "");
    ExpectTextsOnce(program, "B");
    ASSERT_TRUE(main.OpenFile(dir_.File("B.qrx")));
    b = main.ActiveDrawing();
    ASSERT_NE(b.data(), nullptr);
    close(a);
    program = translate(*b);
    ExpectTextsOnce(program, "");
    ExpectTextsOnce(program, "B");
    EXPECT_EQ(defaults.Texts(), Lines{});

    // Saved, the program runs each square once, each after its own start.
    SaveProgramOf(*b);
    const auto run = testsupport::RunRs274(testsupport::TempDir::Read(shared));
    EXPECT_TRUE(run.ok) << run;
}

// A drawing saved under another name while its program is closed is the
// same drawing to that program: its task renamed before (the program closed
// without saving the rename) finds its old text, and no task asks about its
// own texts as another drawing's.
TEST_F(SharedProgramTest, ADrawingSavedAsAnotherFileWhileItsProgramIsClosedKeepsItsTexts)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    QPointer<TDrawForm> mix = MakeDrawing(dir_.File("mix.qrx"), "", "");
    if (!mix) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    TranslateAndSave(*mix, dir_.File("mix.gcd"));
    // Square renamed Outline; the program closed without saving it.
    SelectRow(1);
    taskworkbench::RenameInPlace(main, "Outline", [] { Settle(); });
    ASSERT_EQ(Rows(), (QStringList{"Start", "Outline", "Stop"}));
    CloseUnsaved(*ProgramOf(*mix));
    {
        testsupport::FileDialogScript dialogs({{dir_.File("new.qrx")}});
        Activate(*mix);
        Trigger(ActionId::SaveAsAction);
    }
    CloseUnsaved(*mix);
    ASSERT_EQ(messages.Texts(), Lines{});

    ASSERT_TRUE(main.OpenFile(dir_.File("new.qrx")));
    QPointer<TDrawForm> renamed = main.ActiveDrawing();
    ASSERT_NE(renamed.data(), nullptr);
    SelectRow(1);
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts(), Lines{});
    ASSERT_NE(ProgramOf(*renamed), nullptr);
    Lines program = LinesOf(*ProgramOf(*renamed));
    EXPECT_EQ(std::count(program.begin(), program.end(), "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(std::count(program.begin(), program.end(), "(^Task Start: Square^)"), 0);
    // Every task: its own text, once, in the list's order.
    Activate(*renamed);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(), Lines{});
    program = LinesOf(*ProgramOf(*renamed));
    std::size_t next = 0;
    for (const char* task : {"Start", "Outline", "Stop"}) {
        const std::string start = std::string("(^Task Start: ") + task + "^)";
        EXPECT_EQ(std::count(program.begin(), program.end(), start), 1) << task;
        const auto at = static_cast<std::size_t>(std::find(program.begin(), program.end(), start) - program.begin());
        EXPECT_GE(at, next) << task;
        next = at;
    }
    EXPECT_EQ(std::count_if(program.begin(), program.end(),
                            [](const std::string& line) { return line.rfind("(^Task Start: ", 0) == 0; }),
              3);
}

// Saved under another name with its program open, the drawing's records in
// the program name the new file, older records without an identity too;
// the program closed without saving that, the drawing opened again under
// its new name still knows its texts.
TEST_F(SharedProgramTest, ADrawingSavedAsAnotherFileWithItsProgramOpenKeepsItsTexts)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    QPointer<TDrawForm> plate = MakeDrawing(dir_.File("Plate.qrx"), "", "");
    if (!plate) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    TranslateAndSave(*plate, dir_.File("Plate.gcd"));
    // Square's record as a program written before records held identities.
    TEditForm* window = ProgramOf(*plate);
    ASSERT_NE(window, nullptr);
    ProgEdit::TProgramEditModel& model = window->Editor->Model();
    std::size_t older = 0;
    for (unsigned line = 0; line < model.LineCount(); ++line) {
        const std::optional<TTextRecord> record = ReadTextRecordLine(model, model.LineText(line));
        if (!record || record->name != "Square") continue;
        TTextRecord named = *record;
        named.identity.clear();
        model.ReplaceAt(1, line, static_cast<unsigned>(model.LineText(line).size()), TextRecordLine(model, named));
        ++older;
    }
    ASSERT_EQ(older, 1u);
    {
        testsupport::FileDialogScript dialogs({{dir_.File("Part.qrx")}});
        Activate(*plate);
        Trigger(ActionId::SaveAsAction);
    }
    ASSERT_EQ(plate->Document.FileName, dir_.File("Part.qrx"));
    const std::vector<TTextRecord> records = TextRecords(model);
    ASSERT_EQ(records.size(), 3u);
    for (const TTextRecord& record : records) EXPECT_EQ(record.drawing, "Part.qrx") << record.name;

    CloseUnsaved(*window);
    CloseUnsaved(*plate);
    ASSERT_EQ(messages.Texts(), Lines{});
    ASSERT_TRUE(main.OpenFile(dir_.File("Part.qrx")));
    QPointer<TDrawForm> part = main.ActiveDrawing();
    ASSERT_NE(part.data(), nullptr);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(), Lines{});
    ASSERT_NE(ProgramOf(*part), nullptr);
    ExpectTextsOnce(LinesOf(*ProgramOf(*part)), "");
}

// Plate.qrx translated, saved and closed, then copied to Copy.qrx outside the
// workbench; the copy opened first, Plate second: Plate's texts are its own
// (its rename and translation ask nothing and leave no old text), and the
// copy asks before it takes a text under a name both use, No keeping Plate's,
// while it writes its own under a name Plate no longer uses.
TEST_F(SharedProgramTest, ACopyOfADrawingFileOpenedFirstLeavesTheDrawingItsTexts)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    QPointer<TDrawForm> plate = MakeDrawing(dir_.File("Plate.qrx"), "", "");
    if (!plate) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    TranslateAndSave(*plate, dir_.File("Plate.gcd"));
    CloseUnsaved(*ProgramOf(*plate));
    CloseUnsaved(*plate);
    std::filesystem::copy_file(dir_.File("Plate.qrx"), dir_.File("Copy.qrx"));
    ASSERT_TRUE(main.OpenFile(dir_.File("Copy.qrx")));
    QPointer<TDrawForm> copy = main.ActiveDrawing();
    ASSERT_TRUE(main.OpenFile(dir_.File("Plate.qrx")));
    plate = main.ActiveDrawing();
    ASSERT_TRUE(copy && plate && copy != plate);
    ASSERT_EQ(messages.Texts(), Lines{});

    SelectRow(1);
    taskworkbench::RenameInPlace(main, "Outline", [] { Settle(); });
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(messages.Texts(), Lines{});
    ASSERT_NE(ProgramOf(*plate), nullptr);
    const Lines program = LinesOf(*ProgramOf(*plate));
    EXPECT_EQ(std::count(program.begin(), program.end(), "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(std::count(program.begin(), program.end(), "(^Task Start: Square^)"), 0);

    Activate(*copy);
    Trigger(ActionId::TranslateAllTasksAction);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_NE(messages.Texts().front().find("\"Start\" (written by Plate.qrx)"), std::string::npos);
    // Plate's records and texts stand as they stood; the copy's Square, a
    // task of its own under a name Plate no longer writes, is written once.
    const Lines after = LinesOf(*ProgramOf(*plate));
    for (const std::string& line : program)
        if (line.rfind("(^Written by Plate.qrx^", 0) == 0) {
            EXPECT_EQ(std::count(after.begin(), after.end(), line), 1) << line;
        }
    for (const char* name : {"Start", "Outline", "Square"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(after.begin(), after.end(), "(^Task Start: " + std::string(name) + "^)"), 1);
    }
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](const std::string& line) { return line.rfind("(^Written by Copy.qrx^", 0) == 0; }),
              1);
}

// A program saved under another name takes along every open drawing that
// names its file, the one that translated into it and one that did not:
// each names the new file and is marked modified.
TEST_F(SharedProgramTest, AProgramSavedUnderANewNameTakesEveryOpenDrawingThatNamesIt)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    QPointer<TDrawForm> mix = MakeDrawing(dir_.File("mix.qrx"), "", "");
    if (!mix) GTEST_SKIP() << "no OpenGL";
    testsupport::MessageScript messages;
    TranslateAndSave(*mix, dir_.File("mix.gcd"));
    QPointer<TDrawForm> other = MakeDrawing(dir_.File("other.qrx"), "B", dir_.File("mix.gcd"));
    ASSERT_NE(other.data(), nullptr);
    ASSERT_FALSE(other->Document.IsModified());
    {
        testsupport::FileDialogScript dialogs({{dir_.File("new.gcd")}});
        Activate(*ProgramOf(*mix));
        Trigger(ActionId::SaveAsAction);
    }
    for (TDrawForm* drawing : {mix.data(), other.data()}) {
        SCOPED_TRACE(drawing->Document.FileName);
        EXPECT_EQ(drawing->Document.ProgramFileName, dir_.File("new.gcd"));
        EXPECT_TRUE(drawing->Document.IsModified());
    }
    EXPECT_EQ(messages.Texts(), Lines{});
}

// Two drawings write into one program: mix.qrx, its Square cut with tool 2,
// and other.qrx, its code block OStart changing to tool 3 and its OSquare
// cut with tool 1. The tools list names every tool the program changes to,
// whichever drawing's text or the user's line calls it, with the database's
// sizes (a tool not there with none): right after the translation that wrote
// the change, and after each drawing in turn has the program written anew
// (a blank typed into one of its own markers, Yes to the question), which
// keeps the other drawing's texts. A tool no line calls any longer leaves it.
TEST_F(SharedProgramTest, TheToolsListNamesEveryToolTheProgramChangesTo)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    Settle();
    QPointer<TDrawForm> mix = MakeDrawing(dir_.File("mix.qrx"), "", "");
    if (!mix) GTEST_SKIP() << "no OpenGL";
    CutWith(*mix, "Square", 2);
    testsupport::MessageScript messages;
    TranslateAndSave(*mix, dir_.File("mix.gcd"));
    QPointer<TDrawForm> other = MakeDrawing(dir_.File("other.qrx"), "O", dir_.File("mix.gcd"));
    ASSERT_NE(other.data(), nullptr);
    CutWith(*other, "OSquare", 1);
    Task<TCodeBlock>(*other, "OStart").lines = {"M6 T3", "G90 M03 S1000"};
    Activate(*other);
    Trigger(ActionId::TranslateAllTasksAction);
    TEditForm* program = ProgramOf(*other);
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(messages.Texts(), Lines{});
    Lines rows = {"(^  1       10      72      ^)", "(^  2       6       57      ^)", "(^  3       3       38      ^)"};
    EXPECT_EQ(ToolRows(LinesOf(*program)), rows);

    ProgEdit::TProgramEditModel& model = program->Editor->Model();
    const auto writeAnew = [&](TDrawForm& writer, const std::string& task) {
        const std::string marker = "(^Task Start: " + task + "^)";
        bool typed = false;
        for (unsigned line = 0; line < model.LineCount() && !typed; ++line)
            if (model.LineText(line) == marker) {
                model.ReplaceAt(1, line, static_cast<unsigned>(marker.size()), "(^ Task Start: " + task + "^)");
                typed = true;
            }
        ASSERT_TRUE(typed) << marker;
        messages.Clear();
        messages.Answer(platform::IDYES);
        Activate(writer);
        Trigger(ActionId::TranslateAllTasksAction);
        ASSERT_EQ(messages.Texts().size(), 1u);
        const Lines anew = LinesOf(*program);
        ExpectTextsOnce(anew, "");
        ExpectTextsOnce(anew, "O");
        EXPECT_EQ(ToolRows(anew), rows);
    };
    {
        SCOPED_TRACE("other.qrx writes the program anew");
        writeAnew(*other, "OStart");
    }
    // A change to tool 25, which the database does not hold, typed before
    // the program's end.
    model.CaretLine = model.LineCount() - 1;
    model.CaretCol = 1;
    model.InsertStringEx("T25 M06", true, false, false, false);
    rows.push_back("(^  25      0       0       ^)");
    {
        SCOPED_TRACE("mix.qrx writes the program anew");
        writeAnew(*mix, "Start");
    }
    // OStart changing to tool 8 instead, the address first, translated
    // alone: tool 3, which no line calls any longer, leaves the list.
    Task<TCodeBlock>(*other, "OStart").lines = {"T8 M06", "G90 M03 S1000"};
    messages.Clear();
    Activate(*other);
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    EXPECT_EQ(messages.Texts(), Lines{});
    EXPECT_EQ(ToolRows(LinesOf(*program)), (Lines{"(^  1       10      72      ^)", "(^  2       6       57      ^)",
                                                  "(^  8       3.15    50      ^)", "(^  25      0       0       ^)"}));
}
