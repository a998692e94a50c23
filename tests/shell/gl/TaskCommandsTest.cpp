// The task commands through the real windows: a contour built in a DXF
// drawing by picking and by following the outline, finished into the task
// list, translated into the drawing's program (again, replacing its text),
// renamed, copied, moved and deleted; the status line, the task options and
// the command states of the task commands. Screenshots of the steps go to
// TORVANE_TEST_SHOTS when it is set.
#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourTransformForm.h"
#include "drawing/AddEntityForm.h"
#include "drawing/FilletOptionsForm.h"
#include "drawing/SplinePropsForm.h"
#include "contour/NewContourForm.h"
#include "contour/NextEntityForm.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/WorkpieceParamsForm.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "drawing/Viewport.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "platform/ParamsGrid.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "drawfiles/QrxWriter.h"
#include "tasks/NcOutput.h"
#include "machdata/MacrosDataModule.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedurePropsForm.h"
#include "tasks/TaskListForm.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptionsForm.h"
#include "tests/shell/gl/SquareDrawing.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/shell/gl/ViewClicks.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Rs274.h"
#include "tests/support/Waits.h"
#include "wizards/MacroWizardForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using shell::ActionId;
using testsupport::MessageScript;
using testsupport::OnModal;
using Lines = std::vector<std::string>;

namespace {

class TaskCommandsTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // The shipped dialect, and the shipped tools (the first is T1).
        Put("LDF History", [](platform::Registry& r) {
            r.WriteInteger("Count", 1);
            r.WriteString("0", std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        });
        std::filesystem::create_directories(dir_.File("Install") + "/Params");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Params/params.sql",
                                   dir_.File("Install") + "/Params/params.sql");
    }

    TMainForm& Main() { return workbench_->Main(); }
    bool Enabled(ActionId id) { return Main().Action(id)->isEnabled(); }
    void Trigger(ActionId id)
    {
        Main().Action(id)->trigger();
        Settle();
    }
    // A drawing window of the workbench, maximised, with OpenGL.
    TDrawForm* ShownDrawing()
    {
        TDrawForm* form = Main().ActiveDrawing();
        if (!form) return nullptr;
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
        Settle();
        return form;
    }
    // A new drawing of a 40 by 30 square, shown in the workbench; null
    // without OpenGL.
    TDrawForm* SquareDrawing()
    {
        TMainForm& main = Start();
        main.resize(1200, 800);
        main.NewDrawingActionExecute();
        TDrawForm* form = ShownDrawing();
        if (!form) ADD_FAILURE() << "no drawing window";
        if (!form || !form->GLBox->MakeCurrent()) return nullptr;
        form->GLBox->MakeUncurrent();
        DrawSquare(*form);
        Settle();
        return form;
    }
    static void Click(TDrawForm& form, double x, double y) { viewclicks::Click(form, x, y); }
    // Finishes the contour being formed; its properties dialog, which opens
    // on it, is left with Cancel.
    void FinishContour()
    {
        const auto answer = OnModal<TContourPropsForm>([](TContourPropsForm& dialog) { dialog.CancelBtn->click(); });
        Trigger(ActionId::FinishContourAction);
    }
    // Starts a contour through the command, confirming the proposed name.
    void NewContour()
    {
        const auto answer = OnModal<TNewContourForm>([](TNewContourForm& dialog) { dialog.OkBtn->click(); });
        Trigger(ActionId::NewContourAction);
    }
    // The square picked and followed into the task Contour<n>.
    void SquareTask(TDrawForm& form)
    {
        NewContour();
        Click(form, 20, 0);
        Click(form, 40, 15);
        Trigger(ActionId::SelectAllContourAction);
        FinishContour();
    }
    TEditForm* Program(TDrawForm& form) { return qobject_cast<TEditForm*>(form.ProgramWindow.data()); }
    static Lines Text(TEditForm& program)
    {
        Lines lines;
        const auto& m = program.Editor->Model();
        for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
        return lines;
    }
    // A new drawing program up to its initial settings: the records of the
    // drawing's texts, the tools of the shipped database (T1 first) and the
    // shipped dialect's codes.
    static Lines ProgramHead(const std::string& drawingFile, const Lines& records)
    {
        Lines head = {"(Program created by Torvane Plenwork)", "(Drawing File: " + drawingFile + ")",
                      "(Language Definition File: IsoMilling.ldf)"};
        head.insert(head.end(), records.begin(), records.end());
        const Lines rest = {"%",
                            "(^Tools Info Start^)",
                            "(^  T-Code  Diam.   Length  ^)",
                            "(^  1       10      72      ^)",
                            "(^Tools Info End^)",
                            "(^Initial Settings^)",
                            "G90",
                            "G21",
                            "(^End of Initial Settings^)"};
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }
    // The program's record of the task's text, written by the drawing.
    static std::string RecordOf(TEditForm& program, const TDrawDocument& drawing, const std::string& task)
    {
        const ProgEdit::TProgramEditModel& m = program.Editor->Model();
        unsigned start = 0, end = 0;
        if (!m.FindTask(task, start, end, 0, false)) return {};
        const int index = FindTask(drawing.Tasks, task);
        const std::string identity =
            index < 0 ? std::string() : std::to_string(drawing.Tasks[static_cast<std::size_t>(index)]->identity);
        return TextRecordLine(m, {platform::ExtractFileName(drawing.FileName), drawing.Identity(), task,
                                  TextPrint(m, start, end), identity});
    }
    // A task's lines in the program, its markers included; none when they
    // are not there.
    static Lines TaskText(const Lines& text, const std::string& name)
    {
        const auto start = std::find(text.begin(), text.end(), "(^Task Start: " + name + "^)");
        const auto end = std::find(start, text.end(), "(^Task End: " + name + "^)");
        return end != text.end() ? Lines(start, end + 1) : Lines();
    }
    // What a translation says of a procedure whose values build no path,
    // naming the value refused ("Q (-2)").
    static std::string WithoutPath(const std::string& name, const std::string& refused)
    {
        return platform::Format(platform::LoadStr(1500).c_str(), name.c_str()) + " The value refused is " + refused +
               ".";
    }
    // The lines between a task's markers move nothing in the plane.
    static void ExpectFrameAlone(const Lines& text, const std::string& name)
    {
        const Lines task = TaskText(text, name);
        ASSERT_GE(task.size(), 3u) << name;
        EXPECT_NE(task[1].find("G0 Z"), std::string::npos) << task[1];
        for (std::size_t i = 1; i + 1 < task.size(); ++i)
            EXPECT_EQ(task[i].find_first_of("XY"), std::string::npos) << name << ": " << task[i];
    }
    // The shipped macro-program library, the patterns of the procedures.
    void InstallMacros()
    {
        std::filesystem::create_directories(dir_.File("Install") + "/Macros");
        std::filesystem::copy_file(std::string(TORVANE_SOURCE_DIR) + "/data/Macros/macros.sql",
                                   dir_.File("Install") + "/Macros/macros.sql");
    }
    static int Count(const Lines& lines, const std::string& text)
    {
        return int(std::count(lines.begin(), lines.end(), text));
    }
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < Main().TaskList->topLevelItemCount(); ++i) rows << Main().TaskList->topLevelItem(i)->text(0);
        return rows;
    }
    void SelectRow(int row) { Main().TaskList->setCurrentItem(Main().TaskList->topLevelItem(row)); }
    // Renames the selected row in place, as the user types it.
    void RenameTo(const QString& name) { taskworkbench::RenameInPlace(Main(), name, [] { Settle(); }); }
    // A drawing file of procedures (safety level 25, limits 60 by 50 about
    // the origin) opened in the workbench; null without OpenGL.
    struct StoredProcedure {
        const char* name;
        int number;
        int tool;
        double spindle;
        std::vector<double> values;
    };
    TDrawForm* OpenProcedures(const std::string& path, const std::vector<StoredProcedure>& procedures)
    {
        return OpenDrawingFile(path, [&](TDrawDocument& doc) {
            doc.Limits = {-10, 50, -10, 40, -10, 10};
            for (const StoredProcedure& stored : procedures) {
                auto p = std::make_unique<Plenwork::TProcedure>(stored.name, "", &doc);
                p->procedureNumber = static_cast<int8_t>(stored.number);
                p->toolNumber = stored.tool;
                p->cutCond.spindle = stored.spindle;
                p->SetParams(stored.values);
                doc.Tasks.push_back(std::move(p));
            }
        });
    }
    // A drawing file (safety level 25) filled by fill, opened in the
    // workbench; null without OpenGL.
    TDrawForm* OpenDrawingFile(const std::string& path, const std::function<void(TDrawDocument&)>& fill)
    {
        {
            TDrawDocument doc;
            doc.NewDrawing(1);
            doc.Untitled = false;
            doc.FileName = path;
            doc.SafetyLevel = 25;
            fill(doc);
            std::ofstream(path, std::ios::binary) << FormatQrxDrawing(doc);
        }
        TMainForm& main = Start();
        main.resize(1200, 800);
        if (!main.OpenFile(path)) return nullptr;
        TDrawForm* form = ShownDrawing();
        if (!form || !form->GLBox->MakeCurrent()) return nullptr;
        form->GLBox->MakeUncurrent();
        return form;
    }
    // What the X server shows of the workbench.
    void ScreenShot(const char* name)
    {
        Settle();
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            Main().screen()->grabWindow(Main().winId()).save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
};

} // namespace

TEST_F(TaskCommandsTest, ContourOfADxfDrawingTranslatedIntoItsProgram)
{
    const std::string file = std::string(TORVANE_SAMPLES_DIR) + "/dxf/1_polylines.dxf";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no samples at " << TORVANE_SAMPLES_DIR;
    TMainForm& main = Start();
    main.resize(1200, 800);
    ASSERT_TRUE(main.OpenFile(file));
    TDrawForm* form = ShownDrawing();
    ASSERT_NE(form, nullptr);
    if (!form->GLBox->MakeCurrent()) GTEST_SKIP() << "no OpenGL";
    form->GLBox->MakeUncurrent();
    ScreenShot("Tasks1-Drawing");

    // Pick the first two lines of an outline, then follow it to its end.
    NewContour();
    ASSERT_NE(form->Document.Contour, nullptr);
    EXPECT_EQ(form->GetMouseMode(), mmContour);
    EXPECT_FALSE(Enabled(ActionId::NewContourAction));
    EXPECT_TRUE(Enabled(ActionId::FinishContourAction));
    Click(*form, (201.225483582218 + 207.061034027812) / 2, (251.704902128348 + 247.525895035051) / 2);
    Click(*form, (207.061034027812 + 224.866935540639) / 2, (247.525895035051 + 255.344722636624) / 2);
    ASSERT_EQ(form->Document.Contour->GetElementCount(), 2);
    {
        // OK in every next-entity dialog (the outline may branch more than once).
        const auto answer = testsupport::OnEachModal<TNextEntityForm>([](TNextEntityForm& d) { d.OkBtn->click(); });
        Trigger(ActionId::SelectAllContourAction);
    }
    const int elements = form->Document.Contour->GetElementCount();
    EXPECT_GT(elements, 5);
    ScreenShot("Tasks2-ContourBeingFormed");

    FinishContour();
    EXPECT_EQ(form->Document.Contour, nullptr);
    EXPECT_EQ(Rows(), QStringList{"Contour1"});
    EXPECT_EQ(main.TaskList->currentItem(), main.TaskList->topLevelItem(0));
    EXPECT_TRUE(main.TaskList->topLevelItem(0)->isSelected());
    EXPECT_EQ(main.TaskListStatusBar->currentMessage(), "1 contour(s); 0 pocket(s); 0 procedure(s)");
    ASSERT_EQ(form->Document.Tasks.size(), 1u);
    auto* contour = static_cast<TContour*>(form->Document.Tasks[0].get());
    EXPECT_EQ(form->Document.CurrentContour, contour);
    EXPECT_EQ(form->Document.SelectedTaskIndex, 0);
    EXPECT_EQ(contour->GetToolNumber(), 1);
    ScreenShot("Tasks3-Finished");

    // Translate: the program window is made with its blocks, the contour's
    // text follows the initial settings.
    Trigger(ActionId::TranslateTaskAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(main.ActiveProgram(), program);
    EXPECT_EQ(Rows(), QStringList{"Contour1"});  // the program's first activation keeps the list
    EXPECT_EQ(contour->state, TTask::StateTranslated);
    EXPECT_TRUE(form->Document.IsModified());
    const Lines text = Text(*program);
    Lines head = ProgramHead("1_polylines.dxf", {RecordOf(*program, form->Document, "Contour1")});
    head.push_back("(^Task Start: Contour1^)");
    ASSERT_GT(text.size(), head.size() + 2);
    EXPECT_EQ(Lines(text.begin(), text.begin() + long(head.size())), head);
    EXPECT_EQ(text[text.size() - 3], "(^Task End: Contour1^)");
    EXPECT_EQ(text[text.size() - 2], "M30");
    EXPECT_EQ(text.back(), "");

    // The text between the markers is exactly what the contour writes.
    ProgEdit::TProgramEditModel reference;
    reference.SetLangDefFile(main.LangDefFile());
    reference.BlockNumberFrom = reference.BlockNumberStep = 10;
    TNcOutput out(reference, *main.LangDefFile());
    out.verboseOutput = true;
    out.autoBlockNumbers = true;
    int done = 0;
    contour->Translate(out, done, contour->GetOutputCount());
    Lines written;
    for (unsigned i = 0; i < reference.LineCount(); ++i) written.push_back(reference.LineText(i));
    EXPECT_EQ(Lines(text.begin() + long(head.size()) - 1, text.end() - 2), written);
    EXPECT_EQ(done, elements);
    ScreenShot("Tasks4-Translated");
    // The drawing beside its program.
    form->parentWidget()->showNormal();
    Trigger(ActionId::TileVertAction);
    program->Editor->Model().SelectTask("Contour1");
    ScreenShot("Tasks5-DrawingAndProgram");

    // Again: the old text goes first, one copy stays.
    Trigger(ActionId::TranslateTaskAction);
    const Lines again = Text(*program);
    EXPECT_EQ(Count(again, "(^Task Start: Contour1^)"), 1);
    EXPECT_EQ(again.size(), text.size());
    EXPECT_EQ(Lines(again.begin(), again.begin() + long(head.size())), head);
    EXPECT_FALSE(main.ProgressBar->isVisible());

    // Save the program.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->parentWidget()));
    Settle();
    const std::string saved = dir_.File("part.gcd");
    testsupport::FileDialogScript dialogs({{saved}});
    Trigger(ActionId::SaveAction);
    ASSERT_TRUE(std::filesystem::exists(saved));
    const std::string bytes = testsupport::TempDir::Read(saved);
    EXPECT_NE(bytes.find("(^End of Initial Settings^)\r\n(^Task Start: Contour1^)\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("(^Task End: Contour1^)\r\nM30"), std::string::npos);
    EXPECT_EQ(form->Document.ProgramFileName, saved);
    EXPECT_TRUE(testsupport::Rs274Accepts(bytes));
}

TEST_F(TaskCommandsTest, TaskListCommandsOnASquare)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    TDrawDocument& doc = form->Document;

    // Command states with no task yet and a drawing active.
    for (ActionId id : {ActionId::NewContourAction, ActionId::TranslateTaskAction, ActionId::TranslateAllTasksAction,
                        ActionId::MarkTaskAction, ActionId::MoveUpAction, ActionId::DeleteTaskAction,
                        ActionId::RenameTaskAction, ActionId::CopyTaskAction, ActionId::TaskPropertiesAction,
                        ActionId::NewCodeBlockAction, ActionId::NewPocketAction, ActionId::NewMeshTaskAction})
        EXPECT_TRUE(Enabled(id)) << shell::ActionDef(id).name;
    for (ActionId id : {ActionId::FinishContourAction})
        EXPECT_FALSE(Enabled(id)) << shell::ActionDef(id).name;

    // Contour1 is cancelled, the square becomes Contour2.
    const auto answer = OnModal<TNewContourForm>([](TNewContourForm& dialog) { dialog.CancelBtn->click(); });
    Trigger(ActionId::NewContourAction);
    EXPECT_EQ(doc.Contour, nullptr);
    NewContour();
    Click(*form, 20, 0);
    Click(*form, 40, 15);
    Trigger(ActionId::SelectAllContourAction);
    ASSERT_EQ(doc.Contour->GetElementCount(), 4);
    FinishContour();
    EXPECT_EQ(Rows(), QStringList{"Contour2"});

    Trigger(ActionId::TranslateTaskAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    // A new drawing clears the workpiece by 5 at its safety level and
    // initial point; the contour takes its tool's offset number (T1: 1).
    // The square closes in an inside corner: the approach comes in above
    // the work the way its last side runs into that corner, compensation
    // coming on, and goes down at rapid to its clearance and at its feed
    // from there, where the control has turned the corner.
    const Lines square = {"(^Task Start: Contour2^)",
                          "N10 G0 Z5. ",
                          "N20 G0 X0. Y0. ",
                          "N30 M6 T1. ",
                          "N40 M3 S3000. ",
                          "(Auto Approach)",
                          "N50 G0 Y10. ",
                          "N60 G41 D1. ",
                          "N70 Y0. ",
                          "N80 Z2.5 ",
                          "N90 G1 Z0. F500. ",
                          "(Contour Body)",
                          "N100 X40. ",
                          "N110 Y30. ",
                          "N120 X0. ",
                          "N130 Y0. ",
                          // On round the corner to the middle of the first
                          // side, and up out of the cut before compensation
                          // goes.
                          "N140 X20. ",
                          "N150 G0 Z5. ",
                          "N160 G40 ",
                          "(^Task End: Contour2^)"};
    Lines expected = ProgramHead("Drawing1.qrx", {RecordOf(*program, doc, "Contour2")});
    expected.insert(expected.end(), square.begin(), square.end());
    expected.push_back("M30");
    expected.push_back("");
    EXPECT_EQ(Text(*program), expected);
    std::string squareProgram;
    for (const std::string& line : Text(*program)) squareProgram += line + "\r\n";
    EXPECT_TRUE(testsupport::Rs274Accepts(squareProgram));

    // The program window of the drawing: task commands stay enabled.
    EXPECT_EQ(main.ActiveProgram(), program);
    EXPECT_TRUE(Enabled(ActionId::TranslateTaskAction));
    EXPECT_TRUE(Enabled(ActionId::MoveUpAction));
    EXPECT_FALSE(Enabled(ActionId::NewContourAction));
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    form->parentWidget()->showMaximized();
    Settle();
    EXPECT_EQ(main.ActiveDrawing(), form);

    // Renaming rewrites the markers; the name's own text and names that
    // would break the markers are refused.
    SelectRow(0);
    {
        MessageScript none;
        RenameTo("Contour2");
        EXPECT_TRUE(none.Texts().empty());
    }
    {
        MessageScript refused;
        RenameTo("Left & right");
        RenameTo("Side (a)");
        ASSERT_EQ(refused.Texts().size(), 2u);
        EXPECT_EQ(refused.Texts()[0], "Task name cannot contain '&' character");
        EXPECT_EQ(refused.Texts()[1], "Task name cannot contain '(': the program text marks its tasks with it.");
    }
    EXPECT_EQ(Rows(), QStringList{"Contour2"});
    doc.SetModified(false);
    RenameTo("Outline");
    EXPECT_EQ(Rows(), QStringList{"Outline"});
    EXPECT_EQ(doc.Tasks[0]->name, "Outline");
    EXPECT_TRUE(doc.IsModified());
    Lines renamed = Text(*program);
    EXPECT_EQ(Count(renamed, "(^Task Start: Outline^)"), 1);
    EXPECT_EQ(Count(renamed, "(^Task End: Outline^)"), 1);
    EXPECT_EQ(Count(renamed, "(^Task Start: Contour2^)"), 0);

    // Copies get names of their own; a name already taken is refused.
    Trigger(ActionId::CopyTaskAction);
    SelectRow(0);
    Trigger(ActionId::CopyTaskAction);
    EXPECT_EQ(Rows(), (QStringList{"Outline", "Copy of Outline 2", "Copy of Outline"}));
    EXPECT_EQ(doc.Tasks[1]->state, TTask::StateNotMarked);
    EXPECT_EQ(main.TaskListStatusBar->currentMessage(), "3 contour(s); 0 pocket(s); 0 procedure(s)");
    {
        MessageScript refused;
        SelectRow(2);
        RenameTo("Outline");
        EXPECT_EQ(refused.Texts(),
                  Lines{"Cannot rename task to 'Outline' because another task with this name is already defined."});
    }
    EXPECT_EQ(Rows(), (QStringList{"Outline", "Copy of Outline 2", "Copy of Outline"}));

    // Translate all: the texts stand in list order; then move the last up.
    Trigger(ActionId::TranslateAllTasksAction);
    auto starts = [&] {
        Lines found;
        for (const std::string& line : Text(*program))
            if (line.rfind("(^Task Start: ", 0) == 0) found.push_back(line);
        return found;
    };
    EXPECT_EQ(starts(), (Lines{"(^Task Start: Outline^)", "(^Task Start: Copy of Outline 2^)",
                               "(^Task Start: Copy of Outline^)"}));
    SelectRow(2);
    Trigger(ActionId::MoveUpAction);
    EXPECT_EQ(Rows(), (QStringList{"Outline", "Copy of Outline", "Copy of Outline 2"}));
    EXPECT_EQ(doc.SelectedTaskIndex, 1);
    EXPECT_EQ(starts(), (Lines{"(^Task Start: Outline^)", "(^Task Start: Copy of Outline^)",
                               "(^Task Start: Copy of Outline 2^)"}));

    // Delete asks twice (the task, its translation) and takes its text.
    {
        MessageScript yes({platform::IDYES, platform::IDYES});
        Trigger(ActionId::DeleteTaskAction);
        EXPECT_EQ(yes.Texts().size(), 2u);
    }
    EXPECT_EQ(Rows(), (QStringList{"Outline", "Copy of Outline 2"}));
    EXPECT_EQ(starts(), (Lines{"(^Task Start: Outline^)", "(^Task Start: Copy of Outline 2^)"}));
    EXPECT_EQ(main.TaskListStatusBar->currentMessage(), "2 contour(s); 0 pocket(s); 0 procedure(s)");
    EXPECT_EQ(doc.CurrentContour, nullptr);

    // Highlighting: with the option on, selecting a row selects its text.
    main.TranslateOptions.HighlightSelection = true;
    SelectRow(1);
    EXPECT_TRUE(program->Editor->Model().TaskHighlight);
    EXPECT_EQ(program->Editor->Model().LineText(program->Editor->Model().TaskHighlightFirst),
              "(^Task Start: Copy of Outline 2^)");
    ScreenShot("Tasks6-Commands");

    // The drawing closes while its program is active: the list lets go of
    // its tasks, and the program's task commands go with the drawing.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(program->parentWidget()));
    Settle();
    EXPECT_EQ(Rows().size(), 2);
    {
        MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }
    EXPECT_EQ(TaskListForm->Tasks(), nullptr);
    EXPECT_TRUE(Rows().isEmpty());
    main.UpdateCommandState();
    EXPECT_FALSE(Enabled(ActionId::TranslateTaskAction));
    Trigger(ActionId::TranslateAllTasksAction);  // nothing to do, nothing breaks

    // A program of no drawing: no task commands.
    main.NewProgramActionExecute();
    Settle();
    EXPECT_FALSE(Enabled(ActionId::TranslateTaskAction));
    EXPECT_FALSE(Enabled(ActionId::DeleteTaskAction));
    EXPECT_TRUE(Rows().isEmpty());
}

// A drawing's contours are saved with it: opened again, they are back in
// the task list, translated as before.
TEST_F(TaskCommandsTest, ContoursComeBackWithTheirSavedDrawing)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    TDrawDocument& doc = form->Document;
    NewContour();
    Click(*form, 20, 0);
    Click(*form, 40, 15);
    Trigger(ActionId::SelectAllContourAction);
    // Finishing opens the new contour's properties: what is typed there
    // reaches the task and, saved, the file.
    const auto answer = OnModal<TContourPropsForm>([](TContourPropsForm& dialog) {
        dialog.ContourDepthEdit->setText("3");
        dialog.DepthPerPassEdit->setText("1");
        dialog.OkBtn->click();
    });
    Trigger(ActionId::FinishContourAction);
    ASSERT_EQ(doc.Tasks.size(), 1u);
    EXPECT_EQ(static_cast<const TContour&>(*doc.Tasks[0]).depth, 3);
    ASSERT_EQ(Rows(), QStringList{"Contour1"});
    Trigger(ActionId::TranslateTaskAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    // The task's own lines.
    const auto taskText = [](const Lines& text) {
        const auto start = std::find(text.begin(), text.end(), "(^Task Start: Contour1^)");
        const auto end = std::find(text.begin(), text.end(), "(^Task End: Contour1^)");
        return start < end && end != text.end() ? Lines(start, end + 1) : Lines();
    };
    const Lines translated = taskText(Text(*program));
    ASSERT_GT(translated.size(), 8u);

    const std::string path = dir_.File("square.qrx");
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    {
        // The program, still unnamed, is asked for its name too: cancelled, it stays so.
        testsupport::FileDialogScript dialogs({{path}});
        Trigger(ActionId::SaveAction);
        ASSERT_EQ(dialogs.Requests().size(), 2u);
        EXPECT_EQ(dialogs.Requests()[1].title, "Save Program");
    }
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(doc.IsModified());
    {
        MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }
    ASSERT_TRUE(main.MdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());

    ASSERT_TRUE(main.OpenFile(path));
    TDrawForm* reopened = ShownDrawing();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Rows(), QStringList{"Contour1"});
    EXPECT_EQ(static_cast<const TContour&>(*reopened->Document.Tasks[0]).depth, 3);
    EXPECT_EQ(static_cast<const TContour&>(*reopened->Document.Tasks[0]).depthPerPass, 1);
    const TTask& contour = *reopened->Document.Tasks[0];
    EXPECT_EQ(contour.state, TTask::StateTranslated);
    ASSERT_EQ(contour.GetElementCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(reopened->Document.Entity(i)->useCount, 1);
    EXPECT_FALSE(reopened->Document.IsModified());
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    TEditForm* again = Program(*reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(taskText(Text(*again)), translated);
    ScreenShot("Tasks7-Reopened");
}

TEST_F(TaskCommandsTest, TaskOptionsAreWrittenAtCloseAndReadAtStart)
{
    TMainForm& main = Start();
    EXPECT_TRUE(main.TranslateOptions.VerboseOutput);
    const auto answer = OnModal<TTranslateOptionsForm>([](TTranslateOptionsForm& dialog) {
        dialog.VerboseOutputCheckBox->setChecked(false);
        dialog.PromptDeleteTaskCheckBox->setChecked(false);
        dialog.HighlightCheckBox->setChecked(true);
        dialog.OkBtn->click();
    });
    Trigger(ActionId::TranslateOptionAction);
    EXPECT_FALSE(main.TranslateOptions.VerboseOutput);
    EXPECT_TRUE(main.TranslateOptions.HighlightSelection);
    Finish();
    EXPECT_EQ(ReadInt("Translate Options", "Verbose Output"), 0);
    EXPECT_EQ(ReadInt("Translate Options", "PromptDeleteTranslation"), 1);
    EXPECT_EQ(ReadInt("Translate Options", "PromptDeleteTask"), 0);
    EXPECT_EQ(ReadInt("Translate Options", "HighlighSelection"), 1);

    TMainForm& again = Start();
    EXPECT_FALSE(again.TranslateOptions.VerboseOutput);
    EXPECT_TRUE(again.TranslateOptions.PromptDeleteTranslation);
    EXPECT_FALSE(again.TranslateOptions.PromptDeleteTask);
    EXPECT_TRUE(again.TranslateOptions.HighlightSelection);
}

namespace {

// A rectangle drawing with its contour, saved as a native file: as made
// (no approach, one pass) or already holding the values the user gives it.
void SaveRectangleDrawing(const std::string& path, bool finished)
{
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    ASSERT_TRUE(lang.Load(nullptr));
    TDrawDocument doc;
    doc.NewDrawing(1);
    doc.FileName = path;
    doc.InitialPoint = TPointEx(-20, -10, 30);
    doc.SafetyLevel = 50;
    auto contour = std::make_unique<TContour>("Contour1", "", &lang, &doc);
    for (auto [x1, y1, x2, y2] : {std::array{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}})
        contour->AddEntity(doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true),
                           false, true, true);
    contour->RegisterEntities();
    for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) {
        r->z_safe = 10;
        r->tool_num = 1;
        r->offset_num = 1;
        if (!finished) continue;
        r->type = 1;
        r->z_work = 0;
        r->z_feed = 100;
        r->param = 4;
        r->feed = 150;
    }
    // In square to the first side from inside the rectangle, along the
    // left side, which the 10 mm tool has room for; out along the first.
    if (finished) {
        contour->autoApproach.type = 2;
        contour->autoApproach.param = 8;
    }
    if (finished) {
        contour->depth = 5;
        contour->depthPerPass = 2;
        contour->cutCond.feed = 300;
        contour->cutCond.spindle = 1200;
        for (TGeomEntity* e : contour->Elements()) e->GetTechCommands(contour.get())->front()->prm2 = 300;
    }
    contour->CalcApproach();
    contour->CalcEscape();
    doc.Tasks.push_back(std::move(contour));
    doc.ContourCounter = 1;
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(doc, error)) << error;
}

using taskworkbench::Focused;
using taskworkbench::KeyIn;

} // namespace

TEST_F(TaskCommandsTest, ContourPropertiesThroughTheKeysTranslateAsTheSavedValues)
{
    SaveRectangleDrawing(dir_.File("Finished.qrx"), true);
    SaveRectangleDrawing(dir_.File("Plain.qrx"), false);
    TMainForm& main = Start();
    main.resize(1200, 800);
    auto taskText = [&](TDrawForm& form) {
        SelectRow(0);
        Trigger(ActionId::TranslateTaskAction);
        TEditForm* program = Program(form);
        const Lines text = program ? Text(*program) : Lines{};
        const auto start = std::find(text.begin(), text.end(), "(^Task Start: Contour1^)");
        const auto end = std::find(text.begin(), text.end(), "(^Task End: Contour1^)");
        return std::pair{Lines(start, end == text.end() ? end : end + 1), text};
    };

    ASSERT_TRUE(main.OpenFile(dir_.File("Finished.qrx")));
    TDrawForm* finished = ShownDrawing();
    if (!finished) GTEST_SKIP() << "no OpenGL";
    const Lines expected = taskText(*finished).first;
    ASSERT_GT(expected.size(), 10u);

    ASSERT_TRUE(main.OpenFile(dir_.File("Plain.qrx")));
    TDrawForm* plain = ShownDrawing();
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(Rows(), QStringList{"Contour1"});
    SelectRow(0);
    ASSERT_TRUE(Enabled(ActionId::TaskPropertiesAction));
    EXPECT_EQ(main.Action(ActionId::TaskPropertiesAction)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return));
    bool answered = false;
    const auto answer = OnModal<TContourPropsForm>([&answered](TContourPropsForm& d) {
        EXPECT_TRUE(testsupport::ActivateAndWait(d));
        d.ContourNameEdit->setFocus();
        QApplication::processEvents();
        KeyIn(d, Qt::Key_T, "5");     // Contour dep&th
        KeyIn(d, Qt::Key_P, "2");     // Depth per &pass
        KeyIn(d, Qt::Key_F, "300");   // &Feedrate
        KeyIn(d, Qt::Key_E, "1200");  // Spindle sp&eed
        QTest::keyClick(Focused(d), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(Focused(d), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.PageControl->currentWidget(), d.AutoApproachTabSheet);
        // Fee&d rate first: with "Normal to contour" Approach si&de shares
        // its key.
        KeyIn(d, Qt::Key_S, "10");
        KeyIn(d, Qt::Key_W, "0");
        KeyIn(d, Qt::Key_D, "100");
        QTest::keyClick(Focused(d), Qt::Key_A, Qt::AltModifier);   // &Approach type
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        KeyIn(d, Qt::Key_L, "8");
        KeyIn(d, Qt::Key_F, "150");
        QTest::keyClick(Focused(d), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.PageControl->currentWidget(), d.AutoEscapeTabSheet);
        QTest::keyClick(Focused(d), Qt::Key_E, Qt::AltModifier);   // &Escape type
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        KeyIn(d, Qt::Key_S, "10");
        KeyIn(d, Qt::Key_D, "100");
        KeyIn(d, Qt::Key_L, "4");
        KeyIn(d, Qt::Key_F, "150");
        QTest::keyClick(Focused(d), Qt::Key_Return);   // OK from any field
        answered = true;
        if (d.isVisible()) {
            ADD_FAILURE() << "Return left the dialog open";
            d.reject();
        }
    });
    ASSERT_TRUE(testsupport::ActivateAndWait(main));
    main.TaskList->setFocus();
    QTest::keyClick(main.TaskList, Qt::Key_Return, Qt::AltModifier);
    Settle();
    ASSERT_TRUE(answered) << "Alt+Enter opened no dialog";
    EXPECT_TRUE(plain->Document.IsModified());
    const auto& contour = static_cast<const TContour&>(*plain->Document.Tasks[0]);
    EXPECT_EQ(contour.depth, 5);
    EXPECT_EQ(contour.autoEscape.type, 1);

    const auto [translated, program] = taskText(*plain);
    EXPECT_EQ(translated, expected);
    Lines plunges;
    for (const std::string& line : translated)
        if (line.find(" Z-") != std::string::npos) plunges.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(plunges, (Lines{"Z-2. F100. ", "Z-4. F100. ", "Z-5. F100. "}));
    std::string text;
    for (const std::string& line : program) text += line + "\r\n";
    EXPECT_TRUE(testsupport::Rs274Accepts(text));

    // Saved, the native file holds what the dialog gave the contour.
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(plain->parentWidget()));
    Settle();
    Trigger(ActionId::SaveAction);
    TDrawDocument reread;
    TQrxParser parser(reread, dir_.File("Plain.qrx"), nullptr);
    ASSERT_TRUE(parser.Parse());
    ASSERT_EQ(reread.Tasks.size(), 1u);
    const auto& saved = static_cast<const TContour&>(*reread.Tasks[0]);
    EXPECT_EQ(saved.depth, 5);
    EXPECT_EQ(saved.depthPerPass, 2);
    EXPECT_EQ(saved.cutCond.feed, 300);
    EXPECT_EQ(saved.cutCond.spindle, 1200);
    EXPECT_EQ(saved.autoApproach.type, 2);
    EXPECT_EQ(saved.autoApproach.param, 8);
    EXPECT_EQ(saved.autoApproach.feed, 150);
    EXPECT_EQ(saved.autoEscape.param, 4);
    EXPECT_EQ(saved.GetElement(0)->GetTechCommands(&saved)->front()->prm2, 300);

    // A counter-clockwise spindle speed gives the counter-clockwise code.
    const auto answer2 = OnModal<TContourPropsForm>([](TContourPropsForm& d) {
        d.DefaultSpindleEdit->setText("-1200");
        d.OkBtn->click();
    });
    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(plain->parentWidget()));
    Settle();
    SelectRow(0);
    Trigger(ActionId::TaskPropertiesAction);
    const Lines ccw = taskText(*plain).first;
    EXPECT_NE(std::find_if(ccw.begin(), ccw.end(), [](const std::string& l) { return l.find("M4 S1200.") != l.npos; }),
              ccw.end());
}

// Procedures of a drawing file: translated all at once, saved with their
// state and values, opened again; selecting one shows its path and widens
// the view to take it in, selecting another puts the range back.
TEST_F(TaskCommandsTest, ProceduresTranslatedSavedAndShown)
{
    using Plenwork::NotSpecified;
    using Plenwork::TProcedure;
    const std::string path = dir_.File("procedures.qrx");
    TDrawForm* form = OpenProcedures(path, {
        {"Face", 0, 1, 1200, {0, 0, 200, 100, 0, 5, 20, 50, NotSpecified, -2, 5, 300}},
        {"Holes", 15, -1, 0, {0, 0, 0, 10, 3}},
        {"Drill", 24, -1, 0, {10, 2, -5, 100}},
    });
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    EXPECT_EQ(Rows(), (QStringList{"Face", "Holes", "Drill"}));
    EXPECT_EQ(form->Document.Tasks[0]->GetElementCount(), 0);  // opening builds nothing

    EXPECT_EQ(main.Action(ActionId::TranslateAllTasksAction)->shortcut(), QKeySequence("Ctrl+F12"));
    {
        // Told before the texts go in: the face is cut for a 20 mm tool
        // while tool 1 measures 10 in the tools database, and the drill's
        // initial level has no word in the definition's G81.
        MessageScript script;
        Trigger(ActionId::TranslateAllTasksAction);
        EXPECT_EQ(script.Texts(),
                  (std::vector<std::string>{
                      "The path of the procedure \"Face\" is built for a tool diameter of 20 (its value D), but tool 1 "
                      "measures 10 in the tools database and in the program's tools list.",
                      "The procedure \"Drill\" writes G81 without these values, for which the language definition lists "
                      "no word in that cycle: I 10."}));
    }
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    for (const char* name : {"Face", "Holes", "Drill"}) {
        EXPECT_EQ(Count(text, std::string("(^Task Start: ") + name + "^)"), 1) << name;
        EXPECT_EQ(Count(text, std::string("(^Task End: ") + name + "^)"), 1) << name;
    }
    // Blocks are numbered (the editor option's default).
    const auto ending = [&](const std::string& block) {
        return std::count_if(text.begin(), text.end(), [&](const std::string& line) {
            return line.size() > block.size() && line.compare(line.size() - block.size(), block.size(), block) == 0;
        });
    };
    EXPECT_EQ(ending(" G81 R2. Z-5. F100."), 1);
    EXPECT_EQ(ending(" M6 T1. "), 1);
    // Up to the safety level before each task, and after each pass of the
    // face but the last: the passes still to cut stand as high as its top.
    // The face is 100 wide: nine passes 10 apart with the 20 tool cover it.
    EXPECT_EQ(ending(" G0 Z25. "), 3 + 8);
    // Each pass goes down at the feed beside the face and cuts.
    EXPECT_EQ(ending(" G1 Z-2. "), 8);
    EXPECT_EQ(ending(" X215. "), 9);
    for (const auto& task : form->Document.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;
    ScreenShot("Procedures1-Translated");

    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    Trigger(ActionId::SaveAction);
    EXPECT_FALSE(form->Document.IsModified());
    const Lines saved = platform::SplitLines(testsupport::TempDir::Read(path));
    const auto face = std::find(saved.begin(), saved.end(), "  <procedure name=\"Face\" description=\"\">");
    ASSERT_NE(face, saved.end());
    const Lines faceElement(face, face + 20);
    const Lines expected = {
        "  <procedure name=\"Face\" description=\"\">",
        "    <state>translated</state>",
        "    <task_id>1</task_id>",
        "    <tool>1</tool>",
        "    <cut_cond feed=\"0\" spindle=\"1200\"/>",
        "    <type>0</type>",
        "    <params_num>12</params_num>",
        "    <param>0</param>",
        "    <param>0</param>",
        "    <param>200</param>",
        "    <param>100</param>",
        "    <param>0</param>",
        "    <param>5</param>",
        "    <param>20</param>",
        "    <param>50</param>",
        "    <param> </param>",
        "    <param>-2</param>",
        "    <param>5</param>",
        "    <param>300</param>",
        "  </procedure>",
    };
    EXPECT_EQ(faceElement, expected);
    {
        MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }
    ASSERT_TRUE(main.MdiArea->subWindowList().isEmpty());

    ASSERT_TRUE(main.OpenFile(path));
    TDrawForm* reopened = ShownDrawing();
    ASSERT_NE(reopened, nullptr);
    TDrawDocument& doc = reopened->Document;
    EXPECT_EQ(Rows(), (QStringList{"Face", "Holes", "Drill"}));
    for (const auto& task : doc.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;
    const TViewportRange own = doc.Limits;

    SelectRow(0);
    Settle();
    auto& faceTask = static_cast<TProcedure&>(*doc.Tasks[0]);
    EXPECT_EQ(doc.CurrentProcedure, &faceTask);
    // Two moves to come down at rapid to Z + lift, two for the first pass,
    // five for each of the eight others (up to the safety level, across,
    // down to Z + lift, down at the feed, the pass), and the last lift.
    EXPECT_EQ(faceTask.GetElementCount(), 45);
    EXPECT_TRUE(doc.LimitsExtended);
    EXPECT_LE(doc.Limits.MinX, -15);
    EXPECT_GE(doc.Limits.MaxX, 215);
    EXPECT_GE(doc.Limits.MaxY, 90);  // the last pass
    EXPECT_EQ(doc.DisplaySettings.Range, doc.Limits);
    ScreenShot("Procedures2-FacePath");

    SelectRow(1);
    Settle();
    EXPECT_EQ(doc.CurrentProcedure, doc.Tasks[1].get());
    EXPECT_EQ(doc.Tasks[1]->GetElementCount(), 3);
    EXPECT_FALSE(doc.LimitsExtended);
    EXPECT_EQ(doc.Limits, own);

    // A copy stands below its source, not marked, with its own values.
    SelectRow(0);
    Trigger(ActionId::CopyTaskAction);
    EXPECT_EQ(Rows(), (QStringList{"Face", "Copy of Face", "Holes", "Drill"}));
    const auto& copy = dynamic_cast<const TProcedure&>(*doc.Tasks[1]);
    EXPECT_EQ(copy.state, TTask::StateNotMarked);
    EXPECT_EQ(copy.Params(), faceTask.Params());
    EXPECT_EQ(copy.GetElementCount(), 45);
    EXPECT_TRUE(doc.IsModified());
}

// The transformation command on the square: an offset into a new contour,
// a contour task turned into another, originals deleted where no contour
// uses them; all of it saved, read again and translated into a program the
// interpreter runs.
TEST_F(TaskCommandsTest, ContourTransformationsSavedAndTranslated)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    TDrawDocument& doc = form->Document;
    EXPECT_TRUE(Enabled(ActionId::ContourTransformAction));

    // Nothing selected: said so, nothing changes.
    {
        MessageScript messages;
        Trigger(ActionId::ContourTransformAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::LoadStr(206)});
        EXPECT_EQ(doc.EntityCount(), 4);
    }

    // The square outwards by 2 into a new contour.
    form->SelectAllEntities();
    QString proposed;
    const auto answer = OnModal<TContourTransformForm>([&](TContourTransformForm& dialog) {
        proposed = dialog.ContourNameEdit->text();
        EXPECT_TRUE(dialog.DeleteCheckBox->isEnabled());
        dialog.TransRadioGroup[2]->click();
        dialog.Edit1->setText("2");
        dialog.RadioButton2->click();
        dialog.NewContourCheckBox->setChecked(true);
        dialog.NewContourCheckBoxClick();
        dialog.OkBtn->click();
    });
    Trigger(ActionId::ContourTransformAction);
    EXPECT_EQ(proposed, "Contour1");
    EXPECT_EQ(Rows(), QStringList{"Contour1"});
    EXPECT_EQ(doc.EntityCount(), 12);
    EXPECT_EQ(doc.ContourCounter, 2);
    ASSERT_EQ(doc.Tasks.size(), 1u);
    auto* offset = static_cast<TContour*>(doc.Tasks[0].get());
    EXPECT_EQ(offset->GetElementCount(), 8);
    EXPECT_EQ(offset->GetToolNumber(), 1);
    EXPECT_NEAR(doc.Limits.MinX, -2.1, 1e-9);
    EXPECT_NEAR(doc.Limits.MaxY, 32 * 1.05, 1e-9);
    ScreenShot("Transform1-Offset");

    // With the task selected it is the source: turned by 90 about the
    // origin, the originals may not go, the next name is proposed.
    SelectRow(0);
    Settle();
    bool deleteEnabled = true;
    const auto answer2 = OnModal<TContourTransformForm>([&](TContourTransformForm& dialog) {
        proposed = dialog.ContourNameEdit->text();
        deleteEnabled = dialog.DeleteCheckBox->isEnabled();
        dialog.TransRadioGroup[0]->click();
        dialog.Edit1->setText("0");
        dialog.Edit2->setText("0");
        dialog.Edit3->setText("90");
        dialog.OkBtn->click();
    });
    Trigger(ActionId::ContourTransformAction);
    EXPECT_EQ(proposed, "Contour2");
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(Rows(), (QStringList{"Contour1", "Contour2"}));
    ASSERT_EQ(doc.Tasks.size(), 2u);
    const auto* turned = static_cast<const TContour*>(doc.Tasks[1].get());
    // (x, y) goes to (y, -x): the offset's first line from (0, -2) to (40, -2)
    // becomes (-2, 0) to (-2, -40).
    const auto* first = dynamic_cast<const TLineObject*>(turned->GetElement(0));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->start.x, -2, 1e-9);
    EXPECT_NEAR(first->start.y, 0, 1e-9);
    EXPECT_NEAR(first->end.y, -40, 1e-9);
    EXPECT_EQ(doc.EntityCount(), 20);

    // Everything shifted, originals deleted: the square goes, what the
    // contours use stays and the user is told.
    main.TaskList->clearSelection();
    Settle();
    doc.ClearCurrentTasks();
    doc.SelectedTaskIndex = -1;
    form->SelectAllEntities();
    const auto answer3 = OnModal<TContourTransformForm>([&](TContourTransformForm& dialog) {
        dialog.TransRadioGroup[3]->click();
        dialog.Edit1->setText("100");
        dialog.Edit2->setText("0");
        dialog.NewContourCheckBox->setChecked(false);
        dialog.DeleteCheckBox->setChecked(true);
        dialog.OkBtn->click();
    });
    {
        MessageScript messages;
        Trigger(ActionId::ContourTransformAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::LoadStr(241)});
    }
    EXPECT_EQ(doc.EntityCount(), 20 - 4 + 20);
    EXPECT_EQ(doc.Tasks.size(), 2u);
    ScreenShot("Transform2-Shifted");

    // Saved and read again: the tasks, their entities and the limits.
    const std::string saved = dir_.File("transformed.qrx");
    {
        testsupport::FileDialogScript dialogs({{saved}});
        Trigger(ActionId::SaveAction);
    }
    ASSERT_TRUE(std::filesystem::exists(saved));
    const TViewportRange limits = doc.Limits;
    form->close();
    Settle();
    ASSERT_TRUE(main.OpenFile(saved));
    TDrawForm* again = ShownDrawing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Document.EntityCount(), 36);
    ASSERT_EQ(again->Document.Tasks.size(), 2u);
    EXPECT_EQ(again->Document.Tasks[0]->GetElementCount(), 8);
    EXPECT_EQ(again->Document.Tasks[1]->name, "Contour2");
    EXPECT_NEAR(again->Document.Limits.MinX, limits.MinX, 1e-6);
    EXPECT_NEAR(again->Document.Limits.MaxX, limits.MaxX, 1e-6);

    // Translated, the program runs on the interpreter. Their entries are 2
    // long: tool 3 (3 mm) switches compensation on over them, where the
    // 10 mm tool 1 would be refused by a control.
    for (const auto& task : again->Document.Tasks) {
        auto* contour = static_cast<TContour*>(task.get());
        contour->autoApproach.tool_num = contour->autoEscape.tool_num = 3;
    }
    Trigger(ActionId::TranslateAllTasksAction);
    TEditForm* program = Program(*again);
    ASSERT_NE(program, nullptr);
    std::string text;
    for (const std::string& line : Text(*program)) text += line + "\r\n";
    EXPECT_NE(text.find("(^Task Start: Contour1^)"), std::string::npos);
    EXPECT_NE(text.find("(^Task Start: Contour2^)"), std::string::npos);
    const auto run = testsupport::RunRs274(text);
    EXPECT_TRUE(run.ok) << run << "\n" << text;
}

// A transformation that would copy the square's contour task onto itself,
// asked as a new contour: OK says so and the dialog stays, and when it is
// left with Cancel the drawing has no new entity, task or contour number,
// and is not modified.
TEST_F(TaskCommandsTest, TransformationsOntoTheContourItselfMakeNothing)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    SquareTask(*form);
    ASSERT_EQ(doc.Tasks.size(), 1u);
    const int entities = doc.EntityCount();
    const int counter = doc.ContourCounter;
    SelectRow(0);
    Settle();
    form->SetModified(false);

    const struct {
        const char* what;
        std::function<void(TContourTransformForm&)> fill;
        int message;
    } cases[] = {
        {"mirror without an axis",
         [](TContourTransformForm& d) {
             d.TransRadioGroup[4]->click();
             d.XAxisCheckBox->setChecked(false);
             d.YAxisCheckBox->setChecked(false);
         },
         1580},
        {"shift by 0, 0",
         [](TContourTransformForm& d) {
             d.TransRadioGroup[3]->click();
             d.Edit1->setText("0");
             d.Edit2->setText("0");
         },
         1581},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lines said;
        bool stayed = false;
        const auto answer = OnModal<TContourTransformForm>([&](TContourTransformForm& dialog) {
            c.fill(dialog);
            dialog.NewContourCheckBox->setChecked(true);
            dialog.NewContourCheckBoxClick();
            {
                MessageScript messages;
                dialog.OkBtn->click();
                said = messages.Texts();
            }
            stayed = dialog.isVisible();
            dialog.CancelBtn->click();
        });
        Trigger(ActionId::ContourTransformAction);
        EXPECT_EQ(said, Lines{platform::LoadStr(c.message)});
        EXPECT_TRUE(stayed);
        EXPECT_EQ(doc.EntityCount(), entities);
        EXPECT_EQ(doc.Tasks.size(), 1u);
        EXPECT_EQ(doc.ContourCounter, counter);
        EXPECT_FALSE(doc.IsModified());
    }
}

// Fillet and chamfer on a contour task of the square, through the
// commands: the shared value goes from one dialog to the next.
TEST_F(TaskCommandsTest, FilletAndChamferOnTheSquare)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    EXPECT_TRUE(Enabled(ActionId::InsertFilletAction));
    EXPECT_TRUE(Enabled(ActionId::InsertChamferAction));
    // Nothing picked: said so, no dialog.
    {
        MessageScript messages;
        Trigger(ActionId::InsertFilletAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::LoadStr(209)});
    }
    SquareTask(*form);
    ASSERT_EQ(Rows(), QStringList{"Contour1"});
    SelectRow(0);
    Settle();
    auto* task = static_cast<TContour*>(doc.Tasks[0].get());

    const auto answer = OnModal<TFilletOptionsForm>([](TFilletOptionsForm& dialog) {
        dialog.ParamEdit->setText("3");
        dialog.OkBtn->click();
    });
    Trigger(ActionId::InsertFilletAction);
    ASSERT_EQ(task->GetElementCount(), 5);
    EXPECT_EQ(task->GetElement(1)->GetType(), TGeomEntity::TypeArc);
    EXPECT_EQ(task->GetElement(1)->useCount, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(task->IsConnected(true));

    QString offered;
    const auto answer2 = OnModal<TFilletOptionsForm>([&](TFilletOptionsForm& dialog) {
        offered = dialog.ParamEdit->text();
        dialog.OkBtn->click();
    });
    Trigger(ActionId::InsertChamferAction);
    EXPECT_EQ(offered, "3");
    ASSERT_EQ(task->GetElementCount(), 6);
    EXPECT_EQ(task->GetElement(3)->GetType(), TGeomEntity::TypeLine);
    EXPECT_TRUE(task->IsConnected(true));
    ScreenShot("Corner1-FilletAndChamfer");
}

// Pockets and slots of a drawing file translated all at once: each path
// between its markers; a procedure that cannot build is reported once and
// translates to its frame alone; saved, every procedure is translated.
TEST_F(TaskCommandsTest, PocketProceduresTranslatedWithTheRefusedOnesFramed)
{
    const double E = Plenwork::NotSpecified;
    const std::string path = dir_.File("pockets.qrx");
    TDrawForm* form = OpenProcedures(path, {
        {"Round", 3, -1, 0, {0, 0, 20, 10, 0, -5, 2, 10, 50, E, E, 300, 100, E}},
        {"Square", 4, -1, 0, {100, 0, 60, 40, 10, 0, -2, E, 10, 50, E, 300, E, E}},
        {"Spiral", 33, -1, 0, {0, 100, 20, E, 0, -5, E, 10, 40, E, E, 300, E}},
        {"Slot", 11, -1, 0, {100, 100, 40, 10, E, E, 0, -2, 6, 100, E}},
        {"Deeper", 3, -1, 0, {0, 0, 20, 10, 0, -5, -2, 10, 50, E, E, 300, 100, E}},
        {"Empty", 4, -1, 0, std::vector<double>(14, E)},
    });
    if (!form) GTEST_SKIP() << "no OpenGL";
    TMainForm& main = Main();
    {
        MessageScript script;
        // Each refusal opens the procedure's dialog, which is cancelled; the
        // procedure is then written without its path, which is said.
        int dialogs = 0;
        const auto cancel = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
            ++dialogs;
            f.CancelBtn->click();
        });
        Trigger(ActionId::TranslateAllTasksAction);
        EXPECT_EQ(dialogs, 2);
        const auto refusal = [](const std::string& refused) {
            return "One or more of the procedure parameters are specified incorrectly. This prevents the procedure "
                   "from being calculated. Please specify parameters again. The value refused is " + refused + ".";
        };
        EXPECT_EQ(script.Texts(), (std::vector<std::string>{refusal("Q (-2)"), WithoutPath("Deeper", "Q (-2)"),
                                                             refusal("X (empty)"), WithoutPath("Empty", "X (empty)")}));
    }
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    const std::pair<const char*, std::size_t> paths[] = {{"Round", 25}, {"Square", 20}, {"Spiral", 20}, {"Slot", 12}};
    for (const auto& [name, least] : paths)
        EXPECT_GT(TaskText(text, name).size(), least) << name;
    for (const char* name : {"Deeper", "Empty"}) {
        const Lines framed = TaskText(text, name);
        ASSERT_EQ(framed.size(), 3u) << name;
        EXPECT_NE(framed[1].find("G0 Z25."), std::string::npos) << framed[1];
    }
    for (const auto& task : form->Document.Tasks) EXPECT_EQ(task->state, TTask::StateTranslated) << task->name;
    ScreenShot("Procedures3-Pockets");

    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    Trigger(ActionId::SaveAction);
    const std::string saveText = testsupport::TempDir::Read(path);
    for (const char* name : {"Round", "Square", "Spiral", "Slot", "Deeper", "Empty"}) {
        const std::string tag = std::string("<procedure name=\"") + name + "\" description=\"\">\r\n";
        const auto at = saveText.find(tag);
        ASSERT_NE(at, std::string::npos) << name;
        const std::string state = "    <state>translated</state>\r\n";
        EXPECT_EQ(saveText.compare(at + tag.size(), state.size(), state), 0) << name;
    }
}

namespace {

// In the procedure dialog: chooses the pattern of that group and number,
// fills its values, ticks the pattern box or not, and confirms.
void ChooseProcedure(TProcedurePropsForm& f, int group, int number, std::vector<QString> values, bool pattern)
{
    MacrosDataModule->GroupsTable->Locate("ID", std::int64_t{group});
    MacrosDataModule->GroupMacrosTable->Locate("ProcedureID", std::int64_t{number});
    for (std::size_t row = 0; row < values.size(); ++row) f.ProcedureParamsGrid->item(int(row), 1)->setText(values[row]);
    f.UsePatternCheckBox->setChecked(pattern);
    f.OkBtn->click();
}

} // namespace

// New procedures through the command: named by the drawing's counter, a
// cancelled one leaves it, a drilling cycle with the pattern box brings the
// pattern procedure below it.
TEST_F(TaskCommandsTest, NewProceduresWithAndWithoutTheirPattern)
{
    InstallMacros();
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    ASSERT_TRUE(Enabled(ActionId::NewProcedureAction));
    EXPECT_EQ(Main().Action(ActionId::NewProcedureAction)->shortcut(), QKeySequence("Shift+F4"));
    const auto answer = OnModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) { ChooseProcedure(f, 1, 15, {"0", "0", "0", "10", "3"}, false); });
    Trigger(ActionId::NewProcedureAction);
    EXPECT_EQ(Rows(), QStringList{"Procedure1"});
    const auto answer2 = OnModal<TProcedurePropsForm>([](TProcedurePropsForm& f) { f.CancelBtn->click(); });
    Trigger(ActionId::NewProcedureAction);
    EXPECT_EQ(Rows(), QStringList{"Procedure1"});
    EXPECT_EQ(doc.ProcedureCounter, 2);

    {
        // The pattern procedure's dialog follows this one's OK.
        int dialogs = 0;
        const auto answer3 = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
            if (++dialogs == 1) {
                ChooseProcedure(f, 2, 24, {"10", "2", "-5", "100"}, true);
                return;
            }
            EXPECT_EQ(f.ProcedureNameEdit->text(), "Procedure3");
            EXPECT_EQ(MacrosDataModule->GroupsTableID->AsInteger(), 1);
            ChooseProcedure(f, 1, 20, {"0", "0", "10", "0", "4"}, false);
        });
        Trigger(ActionId::NewProcedureAction);
        Settle();
        EXPECT_EQ(dialogs, 2);
    }
    EXPECT_EQ(Rows(), (QStringList{"Procedure1", "Procedure2", "Procedure3"}));
    ASSERT_EQ(doc.Tasks.size(), 3u);
    const auto& drill = dynamic_cast<const Plenwork::TProcedure&>(*doc.Tasks[1]);
    const auto& circle = dynamic_cast<const Plenwork::TProcedure&>(*doc.Tasks[2]);
    EXPECT_EQ(drill.procedureNumber, 24);
    EXPECT_EQ(drill.toolNumber, 1);  // the first tool of the database
    EXPECT_EQ(circle.procedureNumber, 20);
    EXPECT_EQ(circle.toolNumber, -1);
    EXPECT_EQ(circle.GetElementCount(), 4);
    EXPECT_EQ(doc.ProcedureCounter, 4);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(Main().TaskList->topLevelItem(1)->text(0), "Procedure2");

    // Task Properties on a procedure: the dialog on its values, the row
    // shows what it changed.
    SelectRow(0);
    ASSERT_TRUE(Enabled(ActionId::TaskPropertiesAction));
    const auto answer5 = OnModal<TProcedurePropsForm>([](TProcedurePropsForm& f) {
        EXPECT_EQ(f.ProcedureNameEdit->text(), "Procedure1");
        EXPECT_EQ(f.ProcedureParamsGrid->item(4, 1)->text(), "3");
        f.ProcedureNameEdit->setText("Holes");
        f.ProcedureDescriptEdit->setText("three");
        f.ProcedureParamsGrid->item(4, 1)->setText("5");
        f.OkBtn->click();
    });
    Trigger(ActionId::TaskPropertiesAction);
    EXPECT_EQ(Main().TaskList->topLevelItem(0)->text(0), "Holes");
    EXPECT_EQ(Main().TaskList->topLevelItem(0)->text(1), "three");
    EXPECT_EQ(doc.Tasks[0]->GetElementCount(), 5);
}

// A drilling cycle made with its pattern through the dialogs and translated
// all at once: the control drills one hole at each position of the pattern
// and feeds nowhere else.
TEST_F(TaskCommandsTest, ACycleWithItsPatternDrillsEachPositionOnTheControl)
{
    InstallMacros();
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    {
        // The cycle's dialog, then the pattern's that its OK brings.
        int dialogs = 0;
        const auto answer = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
            if (++dialogs == 1)
                ChooseProcedure(f, 2, 26, {"", "2", "-10", "3", "", "100"}, true);
            else
                ChooseProcedure(f, 1, 20, {"50", "40", "30", "0", "6"}, false);
        });
        Trigger(ActionId::NewProcedureAction);
        Settle();
        EXPECT_EQ(dialogs, 2);
    }
    ASSERT_EQ(Rows(), (QStringList{"Procedure1", "Procedure2"}));

    Trigger(ActionId::TranslateAllTasksAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    std::string text;
    for (const std::string& line : Text(*program)) text += line + "\r\n";
    const auto run = testsupport::RunRs274(text);
    ASSERT_TRUE(run.ok) << run << "\n" << text;
    // Pecks of 3 reach the bottom of each hole once.
    std::vector<std::pair<double, double>> holes;
    for (int k = 0; k < 6; ++k)
        holes.emplace_back(50 + 30 * std::cos(k * Pi / 3), 40 + 30 * std::sin(k * Pi / 3));
    std::vector<int> bottoms(holes.size(), 0);
    for (const auto& move : testsupport::Rs274Moves(run)) {
        if (move.kind != testsupport::Rs274Move::Kind::Feed) continue;
        const auto hole = std::find_if(holes.begin(), holes.end(), [&](const auto& h) {
            return std::fabs(h.first - move.end.x) < 0.001 && std::fabs(h.second - move.end.y) < 0.001;
        });
        ASSERT_NE(hole, holes.end()) << "a feed at " << move.end.x << ", " << move.end.y << "\n" << text;
        if (std::fabs(move.end.z + 10) < 0.001) ++bottoms[std::size_t(hole - holes.begin())];
    }
    EXPECT_EQ(bottoms, std::vector<int>(holes.size(), 1)) << text;
}

// A new procedure confirmed, refused and then cancelled stays in the list
// with what its OK stored and an empty path, translating to its frame. The
// macro-program wizard goes while the dialog is open.
TEST_F(TaskCommandsTest, NewProcedureRefusedThenCancelledIsKept)
{
    InstallMacros();
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    QAction* macroWizard = Main().Action(ActionId::MacroWizardAction);
    macroWizard->trigger();
    ASSERT_TRUE(macroWizard->isChecked());

    MessageScript script;
    int shown = 0;
    bool wizardShown = true;
    const auto answer = testsupport::OnEachModal<TProcedurePropsForm>([&](TProcedurePropsForm& f) {
        ++shown;
        wizardShown = macroWizard->isChecked() || (MacroWizardForm && MacroWizardForm->isVisible());
        if (shown > 1) return f.CancelBtn->click();
        // Positions along a line without their distance.
        MacrosDataModule->GroupsTable->Locate("ID", std::int64_t{1});
        MacrosDataModule->GroupMacrosTable->Locate("ProcedureID", std::int64_t{15});
        const QString values[] = {"0", "0", "0", "", "3"};
        for (int row = 0; row < 5; ++row) f.ProcedureParamsGrid->item(row, 1)->setText(values[row]);
        f.ProcedureDescriptEdit->setText("kept");
        f.OkBtn->click();
    });
    Trigger(ActionId::NewProcedureAction);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(wizardShown);
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_EQ(script.Texts()[0].rfind("One or more of the procedure parameters", 0), 0u);
    EXPECT_EQ(Rows(), QStringList{"Procedure1"});
    ASSERT_EQ(doc.Tasks.size(), 1u);
    const auto& kept = dynamic_cast<const Plenwork::TProcedure&>(*doc.Tasks[0]);
    EXPECT_EQ(kept.procedureNumber, 15);
    EXPECT_EQ(kept.description, "kept");
    EXPECT_EQ(kept.GetElementCount(), 0);
    EXPECT_EQ(doc.ProcedureCounter, 2);
    EXPECT_TRUE(doc.IsModified());

    // Translated, it writes its frame alone: that is said, and nothing asked
    // again.
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    ASSERT_EQ(script.Texts().size(), 2u);
    EXPECT_EQ(script.Texts()[1], WithoutPath("Procedure1", "P (empty)"));
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    ExpectFrameAlone(text, "Procedure1");
    EXPECT_NE(TaskText(text, "Procedure1")[2].find("M6 T1."), std::string::npos);
}

TEST_F(TaskCommandsTest, PocketFromAFileTranslatedShownAndCopied)
{
    const std::string path = dir_.File("pocket.qrx");
    {
        TDrawDocument doc;
        doc.NewDrawing(1);
        doc.Untitled = false;
        doc.FileName = path;
        doc.Limits = {-10, 70, -10, 50, -10, 10};
        doc.SafetyLevel = 25;
        auto chain = [&](std::vector<TPointEx> corners) {
            auto c = std::make_unique<TContour>("", "", nullptr, &doc);
            for (std::size_t i = 0; i < corners.size(); ++i)
                c->AppendEntity(doc.AddEntity(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % corners.size()]),
                                              nullptr, false));
            return c;
        };
        auto pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &doc);
        pocket->tool_num = 1;
        pocket->tool_diam = 6;
        pocket->cut_width = 50;
        pocket->cut_feed = 300;
        pocket->z_feed = 100;
        pocket->safe_level = 5;
        pocket->depth = 4;
        pocket->dpp = 2;
        pocket->cutCond.spindle = 2000;
        pocket->boundary = chain({{0, 0, 0}, {60, 0, 0}, {60, 40, 0}, {0, 40, 0}});
        pocket->islands.push_back(chain({{20, 15, 0}, {35, 15, 0}, {35, 25, 0}, {20, 25, 0}}));
        doc.Tasks.push_back(std::move(pocket));
        std::ofstream(path, std::ios::binary) << FormatQrxDrawing(doc);
    }
    TMainForm& main = Start();
    main.resize(1200, 800);
    ASSERT_TRUE(main.OpenFile(path));
    TDrawForm* form = ShownDrawing();
    if (!form || !form->GLBox->MakeCurrent()) GTEST_SKIP() << "no OpenGL";
    form->GLBox->MakeUncurrent();
    EXPECT_EQ(Rows(), (QStringList{"Pocket1"}));
    auto& pocket = dynamic_cast<TPocket&>(*form->Document.Tasks[0]);
    EXPECT_EQ(pocket.GetElementCount(), 0);  // opening builds nothing

    SelectRow(0);
    Settle();
    EXPECT_GT(pocket.GetElementCount(), 0);  // the selected pocket shows its path
    const int elements = pocket.GetElementCount();
    ScreenShot("Pocket1-Selected");

    Trigger(ActionId::TranslateAllTasksAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    EXPECT_EQ(Count(text, "(^Task Start: Pocket1^)"), 1);
    EXPECT_EQ(Count(text, "(^Task End: Pocket1^)"), 1);
    EXPECT_EQ(pocket.GetElementCount(), elements);  // built once
    EXPECT_EQ(pocket.state, TTask::StateTranslated);

    main.MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    Settle();
    SelectRow(0);
    Trigger(ActionId::CopyTaskAction);
    EXPECT_EQ(Rows(), (QStringList{"Pocket1", "Copy of Pocket1"}));
    auto& copy = dynamic_cast<TPocket&>(*form->Document.Tasks[1]);
    EXPECT_EQ(copy.GetElementCount(), elements);
    ASSERT_EQ(copy.islands.size(), 1u);
    EXPECT_NE(copy.islands[0].get(), pocket.islands[0].get());
    EXPECT_EQ(copy.state, TTask::StateNotMarked);
    {
        MessageScript no({platform::IDNO});
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
        Settle();
    }
}

// A pocket read with its safety level at its workpiece level makes no path:
// said when it is first selected, not again at every selection. Every
// translation refuses it, naming its safety level, and writes nothing of it.
TEST_F(TaskCommandsTest, AnUnsafePocketFromAFileIsSaidOnce)
{
    TDrawForm* form = OpenDrawingFile(dir_.File("low.qrx"), [](TDrawDocument& doc) {
        for (const char* name : {"Low", "Other"}) {
            auto pocket = std::make_unique<TPocket>(name, "", nullptr, &doc);
            pocket->boundary = std::make_unique<TContour>("", "", nullptr, &doc);
            const TPointEx corners[] = {{0, 0, 0}, {60, 0, 0}, {60, 40, 0}, {0, 40, 0}};
            for (int i = 0; i < 4; ++i)
                pocket->boundary->AppendEntity(
                    doc.AddEntity(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]), nullptr, false));
            pocket->tool_num = 1;
            pocket->tool_diam = 6;
            pocket->cut_width = 50;
            pocket->depth = 4;
            pocket->dpp = 2;
            pocket->safe_level = std::string(name) == "Low" ? 0 : 5;
            doc.Tasks.push_back(std::move(pocket));
        }
    });
    if (!form) GTEST_SKIP() << "no OpenGL";
    MessageScript script;
    for (int row : {0, 1, 0, 1, 0}) SelectRow(row);
    ASSERT_EQ(script.Texts().size(), 1u);
    EXPECT_NE(script.Texts()[0].find("\"Low\" is not above its workpiece level"), std::string::npos);
    const std::string level = platform::Format(platform::LoadStr(1662).c_str(), platform::LoadStr(1670).c_str(), "0",
                                               platform::LoadStr(1674).c_str(), "0") +
                              " " + platform::LoadStr(1680);
    const std::string refused = platform::Format(platform::LoadStr(1661).c_str(), "Low", level.c_str());
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(script.Texts(), (Lines{script.Texts()[0], refused}));
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    EXPECT_TRUE(TaskText(text, "Low").empty());
    EXPECT_GT(TaskText(text, "Other").size(), 20u);
    // Again, one task alone, then all.
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    Trigger(ActionId::TranslateAllTasksAction);
    EXPECT_EQ(script.Texts(), (Lines{script.Texts()[0], refused, refused, refused}));
    EXPECT_TRUE(TaskText(Text(*program), "Low").empty());
}

// A B-spline along three sides of the square into a new contour task that
// translates into a program the interpreter runs.
TEST_F(TaskCommandsTest, SplineAlongTheSquareBecomesATask)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    EXPECT_TRUE(Enabled(ActionId::BuildSplineAction));
    {
        MessageScript messages;
        Trigger(ActionId::BuildSplineAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::LoadStr(220)});
    }
    for (int i = 0; i < 3; ++i) doc.Selection->AddEntity(doc.Entity(i), false, true, true);
    QString proposed;
    const auto answer = OnModal<TSplinePropsForm>([&](TSplinePropsForm& dialog) {
        proposed = dialog.ContourNameEdit->text();
        dialog.TypeRadioGroup[0]->click();
        dialog.NurbsSegmentsEdit->setText("20");
        dialog.NewContourCheckBox->setChecked(true);
        dialog.NewContourCheckBoxClick();
        dialog.OkBtn->click();
    });
    Trigger(ActionId::BuildSplineAction);
    EXPECT_EQ(proposed, "Contour1");
    EXPECT_EQ(doc.EntityCount(), 4 + 20);
    ASSERT_EQ(Rows(), QStringList{"Contour1"});
    auto* task = static_cast<TContour*>(doc.Tasks[0].get());
    EXPECT_EQ(task->GetElementCount(), 20);
    EXPECT_EQ(task->GetToolNumber(), 1);
    EXPECT_EQ(doc.ContourCounter, 2);
    ScreenShot("Spline1-Nurbs");

    Trigger(ActionId::TranslateTaskAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    std::string text;
    for (const std::string& line : Text(*program)) text += line + "\r\n";
    const auto run = testsupport::RunRs274(text);
    EXPECT_TRUE(run.ok) << run << "\n" << text;
}

// The Add Entity window from a new drawing: a line, a tangent line chained
// on it, the check mark following the window, the limits saved.
TEST_F(TaskCommandsTest, AddEntityWindowChainsLinesIntoTheDrawing)
{
    TMainForm& main = Start();
    main.resize(1200, 800);
    ASSERT_NE(AddEntityForm, nullptr);
    {
        // No drawing: Add does nothing.
        MessageScript messages;
        AddEntityForm->FillLayerList(nullptr);
        AddEntityForm->AddBtnClick();
        EXPECT_TRUE(messages.Texts().empty());
    }
    main.NewDrawingActionExecute();
    TDrawForm* form = ShownDrawing();
    ASSERT_NE(form, nullptr);
    if (!form->GLBox->MakeCurrent()) GTEST_SKIP() << "no OpenGL";
    form->GLBox->MakeUncurrent();
    TAddEntityForm& window = *AddEntityForm;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(main.Action(ActionId::AddEntityAction)->isChecked());
    EXPECT_EQ(window.windowTitle(), "Add Entity");
    EXPECT_EQ(window.LayerComboBox->currentText(), "Default");

    window.PinButton->setChecked(true);
    window.Edits[0]->setText("10");
    window.Edits[1]->setText("0");
    window.AddBtnClick();
    EXPECT_EQ(window.StartXEdit->text(), "10.000");
    EXPECT_EQ(window.StartYEdit->text(), "0.000");
    window.DefTypeListBox->setCurrentRow(7);  // Tangent, Length
    EXPECT_EQ(window.Labels[3]->text(), "Tangent angle:");
    EXPECT_FALSE(window.Edits[3]->isVisibleTo(&window));
    window.Edits[0]->setText("5");
    window.AddBtnClick();
    EXPECT_EQ(window.StartXEdit->text(), "15.000");
    ASSERT_EQ(form->Document.EntityCount(), 2);
    EXPECT_TRUE(form->Document.IsModified());
    EXPECT_NEAR(form->Document.Limits.MaxX, 15 * 1.05, 1e-9);
    ScreenShot("AddEntity1-Lines");

    // Refusals keep the window open and add nothing.
    {
        MessageScript messages;
        window.EntityTypeRadioGroup[1]->click();
        window.DefTypeListBox->setCurrentRow(1);  // Center, End Point
        window.Edits[0]->setText("0");
        window.Edits[1]->setText("0");
        window.Edits[2]->setText("0");
        window.Edits[3]->setText("3");
        window.AddBtnClick();
        window.Edits[3]->setText("x");
        window.AddBtnClick();
        EXPECT_EQ(messages.Texts(), (Lines{platform::LoadStr(221), "'x' is not a valid floating point value"}));
        EXPECT_EQ(form->Document.EntityCount(), 2);
        EXPECT_TRUE(window.isVisible());
    }

    // With the pin up Add hides the window and takes the check mark away;
    // the command shows it again.
    window.EntityTypeRadioGroup[2]->click();
    window.DefTypeListBox->setCurrentRow(1);  // Center, Radius
    window.Edits[0]->setText("2");
    window.Edits[1]->setText("5");
    window.Edits[2]->setText("5");
    window.Edits[3]->setText("0");  // hidden, but read all the same
    window.PinButton->setChecked(false);
    window.AddBtnClick();
    EXPECT_EQ(form->Document.EntityCount(), 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(main.Action(ActionId::AddEntityAction)->isChecked());
    Trigger(ActionId::AddEntityAction);
    EXPECT_TRUE(window.isVisible());
    window.CloseBtn->click();
    Settle();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(main.Action(ActionId::AddEntityAction)->isChecked());

    // Saved with the entities and the widened limits.
    const std::string saved = dir_.File("added.qrx");
    {
        testsupport::FileDialogScript dialogs({{saved}});
        Trigger(ActionId::SaveAction);
    }
    const std::string bytes = testsupport::TempDir::Read(saved);
    EXPECT_NE(bytes.find("15"), std::string::npos);
    const TViewportRange limits = form->Document.Limits;
    form->close();
    Settle();
    ASSERT_TRUE(main.OpenFile(saved));
    TDrawForm* again = ShownDrawing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Document.EntityCount(), 3);
    EXPECT_NEAR(again->Document.Limits.MaxX, limits.MaxX, 1e-6);
}

// The drawing's limits and initial settings through their commands: limits
// typed through the keys set the first view's range, a refused pair keeps
// the limits; a moved initial point is where the contour's approach starts,
// and the program runs on the interpreter.
TEST_F(TaskCommandsTest, LimitsAndInitialSettingsOfTheDrawing)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    SquareTask(*form);
    ASSERT_EQ(doc.Tasks.size(), 1u);
    EXPECT_TRUE(Enabled(ActionId::DrawingLimitsAction));
    EXPECT_TRUE(Enabled(ActionId::WorkParamsAction));

    const auto answer = OnModal<TDrawLimitForm>([](TDrawLimitForm& d) {
        EXPECT_TRUE(testsupport::ActivateAndWait(d));
        KeyIn(d, Qt::Key_M, "-8");   // &Min X
        KeyIn(d, Qt::Key_X, "40");   // Max &X
        QTest::keyClick(Focused(d), Qt::Key_Return);
        if (d.isVisible()) {
            ADD_FAILURE() << "Return left the dialog open";
            d.reject();
        }
    });
    doc.SetModified(false);
    Trigger(ActionId::DrawingLimitsAction);
    EXPECT_EQ(doc.Limits.MinX, -8);
    EXPECT_EQ(doc.Limits.MaxX, 40);
    EXPECT_EQ(form->GLBox->Viewport(0)->range.MinX, -8);
    EXPECT_EQ(form->GLBox->Viewport(0)->range.MaxX, 40);
    EXPECT_TRUE(doc.IsModified());

    // Equal X limits: said so, the limits stay.
    {
        MessageScript messages;
        const auto answer2 = OnModal<TDrawLimitForm>([](TDrawLimitForm& d) {
            d.MinXEdit->setText("3");
            d.MaxXEdit->setText("3");
            d.OKBtn->click();
            EXPECT_TRUE(d.isVisible());
            d.CancelBtn->click();
        });
        Trigger(ActionId::DrawingLimitsAction);
        EXPECT_EQ(messages.Texts(), Lines{platform::LoadStr(226)});
    }
    EXPECT_EQ(doc.Limits.MinX, -8);

    // The initial point moves: the approach starts there.
    const auto answer3 = OnModal<TWorkpieceParamsForm>([](TWorkpieceParamsForm& d) {
        d.XEdit->setText("-30");
        d.YEdit->setText("-20");
        d.ZEdit->setText("40");
        d.OkBtn->click();
    });
    Trigger(ActionId::WorkParamsAction);
    EXPECT_EQ(doc.InitialPoint.x, -30);
    EXPECT_EQ(doc.Limits.MinX, -30);
    EXPECT_EQ(doc.Limits.MaxZ, 40);
    SelectRow(0);
    Trigger(ActionId::TranslateTaskAction);
    TEditForm* program = Program(*form);
    ASSERT_NE(program, nullptr);
    const Lines text = Text(*program);
    std::string all;
    for (const std::string& line : text) all += line + "\r\n";
    EXPECT_NE(all.find("X-30. Y-20."), std::string::npos) << all;
    EXPECT_TRUE(testsupport::Rs274Accepts(all));
}
