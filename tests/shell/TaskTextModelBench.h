/*
 * Do turns each step of a sequence into calls on a task list, a drawing and an editor model, and
 * gives false when the step does not fit their present state. The list reaches back through the
 * host interfaces, so a translation or a rename can open the program on its way. Opening, saving,
 * closing and writing the program anew each tell the tasks what became of their texts, which keeps
 * their records in step with the editor and the file. Questions go to the message service, and its
 * answer decides how a save, a close or a translation goes on.
 */
#pragma once
// A task-text sequence bench without windows: the task list of the tasks
// layer on a drawing document, its program in an editor model, both saved
// to and read from files of their own, each command carried out as the
// workbench carries it out (shell/MainFormTasks.cpp, MainFormDrawing.cpp,
// MainFormTranslation.cpp, EditForm.cpp): the program window opened from
// its file or made anew, prepared before a translation, asked about when its
// marks are in another form; renamed in place (the name first) or through a
// dialog (its text first).
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/EditorOptions.h"
#include "progedit/ProgramEditModel.h"
#include "shell/ProgramBlocks.h"
#include "shell/ProgramBlocksRefresh.h"
#include "shell/ProgramUsersLines.h"
#include "tasks/CodeBlock.h"
#include "tasks/NcOutput.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tasks/TaskList.h"
#include "tasks/TaskProgramHost.h"
#include "tasks/TaskPropsSteps.h"
#include "tasks/TaskText.h"
#include "tasks/TaskTextRecord.h"
#include "tasks/TranslateOptions.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/shell/ContourDrawings.h"
#include "tests/shell/SampleTasks.h"
#include "tests/shell/TaskTextSequence.h"
#include "tests/tasks/TaskListFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tasktextseq {

// The tasks a sequence starts with, in an order and number the seed
// chooses: code blocks, each with G-code lines of its own, a contour, a
// pocket and a face-milling procedure, each in its own place, each with
// values its properties dialog keeps as they are.
inline void AddStartingTasks(Rng& rng, TDrawDocument& doc, const TLangDefFile* lang,
                             const std::function<void(std::unique_ptr<TTask>)>& add)
{
    std::vector<int> kinds = {0, 1, 2, 3, 4, 5};
    for (std::size_t i = kinds.size(); i > 1; --i) std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(rng.Below(int(i)))]);
    // Three to six of the shuffled kinds stay, each at most once, so no block name comes twice.
    kinds.resize(static_cast<std::size_t>(3 + rng.Below(4)));
    for (int kind : kinds) {
        std::unique_ptr<TTask> task;
        switch (kind) {
        case 0:
        case 1:
        case 2: {
            // Kind 1 gives n = 2 and the lines "G00 X20.5 Y-2.25" and "G00 Z25.", so no two blocks
            // share a line and a text can be told by its lines.
            const std::string n = std::to_string(kind + 1);
            auto block = std::make_unique<TCodeBlock>("Blk" + n, "", lang);
            block->lines = {"G00 X" + n + "0.5 Y-" + n + ".25", "G00 Z" + n + "5."};
            task = std::move(block);
            break;
        }
        case 3: {
            contourdrawings::Builder contours(doc);
            task = contours.Make({"square", contourdrawings::Shape::Square, contourdrawings::Normal,
                                  contourdrawings::CompLeft, 2, 2},
                                 lang, "Outline");
            break;
        }
        case 4: task = sampletasks::Pocket(doc, lang); break;
        default: task = sampletasks::Face(doc, lang); break;
        }
        task->description = "task " + std::to_string(kind);
        add(std::move(task));
    }
}

// The task's text as a translation writes it now, between its markers, with
// the program windows' options; the task is left as it was.
inline Lines TranslatedBody(TTask& task, const TLangDefFile& lang, const TEditorOptionsStruct& editorOptions,
                            bool verbose)
{
    // The text goes to an editor of its own, so the open program is not touched.
    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    ::ApplyEditorOptions(editorOptions, lang.AddSpaces, editor);
    TNcOutput out(editor, lang);
    out.verboseOutput = verbose;
    out.autoBlockNumbers = editorOptions.AutoBlockNumbers;
    // Both are put back after the run, so that asking for a body does not make the task look
    // translated in the program.
    const int8_t state = task.state;
    const std::string written = task.writtenName;
    task.PrepareTranslation(lang);
    int done = 0;
    // The total is at least 1, also for a task that counts no output.
    task.Translate(out, done, std::max(task.GetOutputCount(), 1));
    task.state = state;
    task.writtenName = written;
    const ProgramTexts read = ReadTexts(progedit_test::LinesOf(editor));
    // Without a complete marker pair there is no body. Otherwise the first text is the task's, as
    // nothing else was translated into this editor.
    return read.texts.empty() ? Lines() : read.texts.front().body;
}

// The bundled ISO definition, as the workbench loads it on its first start.
inline const std::string& BundledDefinition()
{
    // Built once and kept until the process ends, so the reference stays good.
    static const std::string file = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
    return file;
}

// The hosts are private bases: a sequence sees the Bench side, while the task list and the
// renaming call back through the others. The definition and the editor options are held by
// reference and must outlive the bench. A null program_ means that the program is closed; helpers
// that write to it, such as InsertProgramTemplate and WriteAnew, count on their callers for an
// open one.
class ModelBench : public Bench, private TTaskListHost, private TTaskProgramHost {
public:
    // Tool 1 of 10 mm, no other.
    static void NominalToolSize(int tCode, float& diameter, float& length)
    {
        diameter = tCode == 1 ? 10.0f : 0.0f;
        length = tCode == 1 ? 50.0f : 0.0f;
    }
    // Puts the drawing's tasks in it through add.
    using TaskMaker = std::function<void(TDrawDocument& doc, const TLangDefFile* lang,
                                         const std::function<void(std::unique_ptr<TTask>)>& add)>;
    // lang: the bundled definition, loaded; editorOptions: as the program
    // windows take them; toolSize: the tools list's sizes.
    ModelBench(Rng& rng, const TLangDefFile& lang, const TEditorOptionsStruct& editorOptions,
               shell::ToolSizeLookup toolSize = NominalToolSize)
        : ModelBench(
              [&rng](TDrawDocument& doc, const TLangDefFile* l, const std::function<void(std::unique_ptr<TTask>)>& add) {
                  // rng is used only while the constructor runs; the bench keeps no hold on it.
                  AddStartingTasks(rng, doc, l, add);
              },
              lang, editorOptions, std::move(toolSize))
    {
    }
    // The drawing with the tasks makeTasks gives, saved.
    ModelBench(const TaskMaker& makeTasks, const TLangDefFile& lang, const TEditorOptionsStruct& editorOptions,
               shell::ToolSizeLookup toolSize = NominalToolSize)
        : lang_(lang), editorOptions_(editorOptions), toolSize_(std::move(toolSize))
    {
        drawing_ = std::make_unique<TDrawDocument>();
        drawing_->NewDrawing(1);
        drawing_->FileName = dir_.File("Plate.qrx");
        drawing_->Untitled = false;
        // The list is bound to the drawing's tasks first, because the tasks are added through it.
        list_.SetTasks(&drawing_->Tasks, -1);
        makeTasks(*drawing_, &lang_, [this](std::unique_ptr<TTask> task) { list_.AddTask(std::move(task), -1); });
        // The file has to exist before the first step, since CloseAndReopenDrawing reads it even
        // when the changes are not saved. No program is open yet, so only the drawing is written.
        SaveDrawing();
    }
    // The list lets go of the tasks while the drawing, the program and the host methods are all
    // still there.
    ~ModelBench() override { list_.SetTasks(nullptr, -1); }

    TTaskArray& Tasks() override { return drawing_->Tasks; }
    bool ProgramOpen() override { return program_ != nullptr; }
    Lines ProgramLines() override { return program_ ? progedit_test::LinesOf(*program_) : Lines(); }
    std::string DrawingFile() override { return drawing_->FileName; }
    std::string ProgramFile() override { return drawing_->ProgramFileName; }

    // The program's editor, for a hand that changes its text; null while
    // it is closed.
    ProgEdit::TProgramEditModel* Program() { return program_.get(); }

    Lines FreshBody(TTask& task) override
    {
        return TranslatedBody(task, lang_, editorOptions_, options_.VerboseOutput);
    }

    // False means that the step did not fit and changed nothing. True means that it was tried,
    // also when a question was answered with no or cancel or a save failed.
    bool Do(const Step& s) override
    {
        const int rows = static_cast<int>(drawing_->Tasks.size());
        const bool rowFits = s.row >= 0 && s.row < rows;
        switch (s.op) {
        case Op::RenameInList:
            // A name that is already in the list is refused, so a rename does not give two tasks
            // the same name.
            if (!rowFits || FindTask(drawing_->Tasks, s.name) >= 0) return false;
            RenameInList(*drawing_->Tasks[std::size_t(s.row)], s.name);
            return true;
        case Op::RenameInDialog:
            if (!rowFits || FindTask(drawing_->Tasks, s.name) >= 0) return false;
            RenameInDialog(*drawing_->Tasks[std::size_t(s.row)], s.name);
            return true;
        case Op::SwapNames: {
            if (!rowFits || s.other < 0 || s.other >= rows || s.other == s.row ||
                FindTask(drawing_->Tasks, s.through) >= 0)
                return false;
            TTask& a = *drawing_->Tasks[std::size_t(s.row)];
            TTask& b = *drawing_->Tasks[std::size_t(s.other)];
            // Copies, since the renames below overwrite both names.
            const std::string aName = a.name, bName = b.name;
            const auto rename = [&](int i, TTask& task, const std::string& name) {
                // Bit i of ways chooses how rename i is done: ways = 5 sends the first and the
                // third through the dialog and the second through the list.
                if (s.ways >> i & 1)
                    RenameInDialog(task, name);
                else
                    RenameInList(task, name);
            };
            // With the names A and B and the passing name T, the first task goes from A to T, the
            // second from B to A, and the first from T to B. At no point do two tasks share a
            // name.
            rename(0, a, s.through);
            rename(1, b, aName);
            rename(2, a, bName);
            return true;
        }
        case Op::CaseWhole:
            if (!program_) return false;
            // With no selection the case change takes the whole program.
            program_->Selected = false;
            program_->ChangeCase(s.upper);
            return true;
        case Op::CaseLines: {
            if (!program_) return false;
            const int lines = static_cast<int>(program_->LineCount());
            if (s.first >= lines) return false;
            const unsigned last = static_cast<unsigned>(std::min(s.last, lines - 1));
            program_->Selected = true;
            program_->SelStartLine = static_cast<unsigned>(s.first);
            program_->SelStartCol = 1;
            program_->SelEndLine = last;
            // Columns count from 1 and the end lies behind the last character, so a line of 8
            // characters ends the selection at column 9.
            program_->SelEndCol = static_cast<unsigned>(program_->LineText(last).size()) + 1;
            program_->ChangeCase(s.upper);
            // A selection left standing would narrow what later commands work on.
            program_->Selected = false;
            return true;
        }
        case Op::AddBlockNumbers:
            if (!program_) return false;
            program_->Selected = false;
            program_->AddBlockNumbers(editorOptions_.BlockNumberFrom, editorOptions_.BlockNumberStep);
            return true;
        case Op::SaveDrawing: SaveDrawing(); return true;
        case Op::SaveProgram:
            if (!program_) return false;
            SaveProgram();
            return true;
        case Op::CloseProgram:
            if (!program_) return false;
            CloseProgram();
            return true;
        case Op::OpenProgram:
            if (program_) return false;
            ShowProgram(true);
            return true;
        case Op::CloseBoth:
            // When the program stays open, after a cancel or a failed save, the drawing stays open
            // too.
            if (program_ && !CloseProgram()) return true;
            CloseAndReopenDrawing();
            return true;
        case Op::Delete:
        case Op::Copy:
            if (!rowFits) return false;
            // The list's commands take the selected row, so the step's row is selected before the
            // command runs.
            rows_.SelectRow(s.row);
            if (s.op == Op::Delete)
                list_.DeleteTask();
            else
                list_.CopyTask();
            return true;
        case Op::MoveUp:
        case Op::MoveDown:
        case Op::Mark:
        case Op::TranslateOne:
            if (!rowFits) return false;
            rows_.SelectRow(s.row);
            if (s.op == Op::MoveUp) list_.MoveTaskUp();
            if (s.op == Op::MoveDown) list_.MoveTaskDown();
            if (s.op == Op::Mark) list_.MarkTask();
            if (s.op == Op::TranslateOne) Translate(TTaskList::TRun::Selected);
            return true;
        case Op::TranslateMarked: Translate(TTaskList::TRun::Marked); return true;
        case Op::TranslateAll: Translate(TTaskList::TRun::All); return true;
        }
        return false;
    }

private:
    // --- As TEditForm and TMainForm do ---------------------------------------

    void Prepare(ProgEdit::TProgramEditModel& editor)
    {
        editor.SetLangDefFile(&lang_);
        // The clipboard belongs to the bench, so its content outlives a closed program.
        editor.SetClipboard(&clipboard_);
        ::ApplyEditorOptions(editorOptions_, lang_.AddSpaces, editor);
    }


    shell::TDrawingFacts Facts() const
    {
        shell::TDrawingFacts facts;
        facts.FileName = drawing_->FileName;
        facts.Units = drawing_->Units;
        // One number for each task in list order, repeats included.
        for (const auto& task : drawing_->Tasks) facts.ToolNumbers.push_back(task->GetToolNumber());
        return facts;
    }


    void InsertProgramTemplate()
    {
        // The facts are read anew each time, so the template shows the drawing as it is now; they
        // need a name because their address is passed.
        const shell::TDrawingFacts facts = Facts();
        for (const std::string& line : shell::ProgramTemplateLines(lang_, BundledDefinition(), &facts, toolSize_))
            program_->InsertStringEx(line, true, false, false, false);
    }

    bool PrepareForTranslation()
    {
        // A program that belongs to another definition is left as it is. Otherwise its blocks are
        // brought up to date with the drawing's facts.
        if (shell::ProgramDefinition(*program_, lang_, BundledDefinition()).Other) return false;
        shell::RefreshProgramBlocks(*program_, lang_, BundledDefinition(), Facts(), toolSize_);
        return true;
    }

    // TMainForm::ShowProgram
    void ShowProgram(bool create)
    {
        const std::string& programFile = drawing_->ProgramFileName;
        // With create false, a drawing that names no program opens none and program_ stays null,
        // so callers have to check it afterwards.
        if (!create && programFile.empty()) return;
        program_ = std::make_unique<ProgEdit::TProgramEditModel>();
        Prepare(*program_);
        WorkForDrawing(*program_, drawing_.get());
        // The window starts as untitled under a running name, Program1.gcd for the first. The
        // number goes up for programs read from a file as well.
        programUntitled_ = true;
        program_->FileName = "Program" + std::to_string(++programNumber_) + ".gcd";
        if (programFile.empty()) {
            // A new program holds none of the tasks' texts, so the tasks are told before the
            // template goes in.
            TaskTextsGone(drawing_->Tasks, true);
            InsertProgramTemplate();
            return;
        }
        // From here the program has a file, even if that file cannot be read, so SaveProgram
        // writes to the name the drawing gives.
        programUntitled_ = false;
        if (program_->OpenFile(programFile, false, true)) {
            // An empty file leaves the editor as it was; it is the program's file all the same.
            program_->FileName = programFile;
            TaskTextsAsInFile(drawing_->Tasks);
            PrepareForTranslation();
            return;
        }
        platform::ShowMessage(platform::LoadStr(247), {}, platform::MB_YESNO | platform::MB_ICONQUESTION);
        // A program that could not be read starts over from the template, yet under the drawing's
        // file name, so the next save writes that file.
        TaskTextsGone(drawing_->Tasks, true);
        program_->FileName = programFile;
        InsertProgramTemplate();
    }

    // TEditForm::Save and SaveAs; an untitled program is saved beside the
    // drawing, as the user names it in the dialog.
    bool SaveProgram()
    {
        const std::string file = programUntitled_ ? dir_.File("Plate.gcd") : program_->FileName;
        // The model saves under its own FileName, so the new name is set first and put back when
        // saving fails. The drawing and the tasks' records then stay as they were.
        const std::string previous = program_->FileName;
        program_->FileName = file;
        if (!program_->SaveFile()) {
            program_->FileName = previous;
            return false;
        }
        // The drawing names its program from now on.
        if (programUntitled_) {
            drawing_->ProgramFileName = file;
            // The drawing's file does not hold the new name yet, so the drawing counts as
            // modified.
            drawing_->SetModified(true);
        }
        programUntitled_ = false;
        // The tasks count their texts as saved only once the file is written.
        TaskTextsSaved(drawing_->Tasks);
        return true;
    }

    // TEditForm::FormCloseQuery and FormClose; false when it stays open.
    bool CloseProgram()
    {
        if (!program_->Saved) {
            const std::string question = platform::Format(platform::LoadStr(916).c_str(), program_->FileName.c_str());
            const int answer = platform::ShowMessage(question, platform::LoadStr(200),
                                                     platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
            // Yes saves first and no drops the changes. A cancel or a failed save keeps the
            // program open, with the tasks' records untouched.
            if (answer == platform::IDCANCEL || (answer == platform::IDYES && !SaveProgram())) return false;
        }
        // Changes that were not saved go with the editor, so the tasks return to what the file
        // holds. After a yes, SaveProgram has just recorded that state.
        TaskTextsAsInFile(drawing_->Tasks);
        program_.reset();
        return true;
    }

    // TMainForm::SaveDrawing: an untitled program is saved first, so that
    // the drawing names it.
    void SaveDrawing()
    {
        // If the program cannot be saved, the drawing is written all the same and names no
        // program.
        if (program_ && programUntitled_ && drawing_->ProgramFileName.empty()) SaveProgram();
        std::string error;
        if (!SaveQrxDrawing(*drawing_, error))
            platform::ShowMessage(platform::LoadStr(233) + "\r\n\r\n" + error, {}, platform::MB_OK | platform::MB_ICONERROR);
    }

    // TDrawForm::FormCloseQuery, then the drawing read again from its file
    // (TDrawForm::OpenDrawing).
    void CloseAndReopenDrawing()
    {
        // Without a yes the changes are dropped, and the drawing comes back as it was last saved.
        if (drawing_->IsModified()) {
            const std::string question = platform::Format(platform::LoadStr(916).c_str(), drawing_->FileName.c_str());
            if (platform::ShowMessage(question, {}, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) ==
                platform::IDYES)
                SaveDrawing();
        }
        // A copy, since the document that holds the name is replaced below.
        const std::string file = drawing_->FileName;
        // The list points into the old document's tasks, so it has to let go before that document
        // is destroyed.
        list_.SetTasks(nullptr, -1);
        drawing_ = std::make_unique<TDrawDocument>();
        drawing_->Untitled = false;
        drawing_->FileName = file;
        // A file that cannot be read ends in a message, and the bench goes on with whatever the
        // parser had put into the document.
        try {
            TQrxParser parser(*drawing_, file, &lang_);
            if (!parser.Parse()) platform::ShowMessage(platform::LoadStr(1003));
        } catch (const std::exception& e) {
            platform::ShowMessage(std::string("the drawing cannot be read: ") + e.what());
        }
        // A relative program name counts from the drawing's folder, not from the current
        // directory: "Plate.gcd" named by "work/Plate.qrx" becomes "work/Plate.gcd". The reference
        // writes the result back into the drawing.
        std::string& program = drawing_->ProgramFileName;
        if (!program.empty() && std::filesystem::path(program).is_relative())
            program = (std::filesystem::path(file).parent_path() / program).lexically_normal().string();
        // Reading the file and completing the path are no edits, so closing again does not ask
        // about them.
        drawing_->SetModified(false);
        list_.SetTasks(&drawing_->Tasks, drawing_->SelectedTaskIndex);
    }

    // TMainForm::TaskListEdited and RenameTaskText.
    void RenameInList(TTask& task, const std::string& name)
    {
        // The old name is kept because the text in the program still carries it after the task has
        // the new one.
        const std::string old = task.name;
        task.name = name;
        drawing_->SetModified(true);
        // This is the bench's own method below, which opens the program first if the drawing names
        // one.
        RenameTaskText(old, name);
    }

    // What every properties dialog does on OK with a new name.
    void RenameInDialog(TTask& task, const std::string& name)
    {
        // The task's name is left to TakeTaskName here, unlike in RenameInList. It gets the task
        // list, the bench as host and the definition to do the renaming with.
        TakeTaskName(nullptr, task, name, {&drawing_->Tasks, this, &lang_});
        drawing_->SetModified(true);
    }

    // Empties the program and starts it again from the template. The user's own lines are handed
    // back, and the caller has to put them in again after the translation or they are lost.
    shell::TUsersLines WriteAnew()
    {
        // Read before anything else: the cut below removes these lines, and Known must be asked
        // while the tasks still have the records of their texts.
        shell::TUsersLines users = shell::UsersLines(*program_, lang_, Known());
        TaskTextsGone(drawing_->Tasks, false);
        program_->SelectAll();
        program_->Cut(false);
        // The template goes in from the top; lines count from 0 and columns from 1.
        program_->CaretLine = 0;
        program_->CaretCol = 1;
        InsertProgramTemplate();
        return users;
    }

    TKnownTexts Known()
    {
        // The list is asked at each call, so the answer follows its state at that moment and not
        // at the time the function was made.
        return [this](const std::string& name) { return list_.KnownText(name); };
    }

    // TMainForm::RunTranslation with AgreeOnProgramDefinition.
    void Translate(TTaskList::TRun run)
    {
        // The named program has to be open before it can be asked about. Where the drawing names
        // none, there is nothing to ask, and the list can open a new one through
        // OpenProgramForTranslation.
        if (!program_ && !drawing_->ProgramFileName.empty()) ShowProgram(true);
        if (program_) {
            std::vector<std::string> names;
            for (const auto& task : drawing_->Tasks) names.push_back(task->name);
            const std::string question =
                shell::WriteAnewQuestion(*program_, lang_, BundledDefinition(), program_->FileName, names, Known());
            // An empty question means that the program can be translated into as it stands.
            if (!question.empty()) {
                // The second button, no, is the default, and without a yes nothing is translated.
                if (platform::ShowMessage(question, {},
                                          platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
                    platform::IDYES)
                    return;
                const shell::TUsersLines users = WriteAnew();
                // The program now holds the template alone. The tasks are translated into it, and
                // the user's lines go back last, into the finished program.
                list_.TranslateIntoNewProgram(run);
                shell::PutBackUsersLines(*program_, lang_, users);
                return;
            }
        }
        switch (run) {
        case TTaskList::TRun::Selected: list_.TranslateTask(); break;
        case TTaskList::TRun::Marked: list_.TranslateMarkedTasks(); break;
        case TTaskList::TRun::All: list_.TranslateAllTasks(); break;
        }
    }

    // --- TTaskListHost and TTaskProgramHost ------------------------------------

    TDrawDocument* GetActiveDrawing() override { return drawing_.get(); }
    ProgEdit::TProgramEditModel* GetActiveEditor() override { return program_.get(); }
    void OpenProgramForTranslation() override
    {
        // Only a program that was already open is prepared here, since ShowProgram prepares one it
        // reads from a file and fills a new one from the template.
        if (program_)
            PrepareForTranslation();
        else
            ShowProgram(true);
    }
    void OpenNamedProgram() override
    {
        if (!program_) ShowProgram(false);
    }
    const TLangDefFile& LangDef() override { return lang_; }
    const TTranslateOptions& TaskOptions() override { return options_; }
    bool AutoBlockNumbers() override { return editorOptions_.AutoBlockNumbers; }
    // There is no window to show progress in.
    void SetProgress(int) override {}
    ProgEdit::TProgramEditModel* ProgramEditor() override { return program_.get(); }
    // TMainForm::RenameTaskText: the program opens where the drawing names one.
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        // The program may stay closed after this, when the drawing names none; then there is no
        // text to rename. The :: below reaches the free function, whose name this method hides.
        if (!program_) ShowProgram(false);
        if (program_) ::RenameTaskText(*program_, drawing_->Tasks, oldName, newName);
    }

    // Declared first and so destroyed last: the folder outlives everything that was read from it
    // or saved to it.
    testsupport::TempDir dir_;
    const TLangDefFile& lang_;
    const TEditorOptionsStruct& editorOptions_;
    shell::ToolSizeLookup toolSize_;
    // One set of options for the translations and for FreshBody, so that the bodies they write can
    // be compared.
    TTranslateOptions options_;
    progedit_test::FakeClipboard clipboard_;
    std::unique_ptr<TDrawDocument> drawing_;
    tasklisttest::Rows rows_;
    // Declared after drawing_ and rows_, so it is built after them and destroyed before them; its
    // initializer already needs the rows.
    TTaskList list_{rows_, this};
    std::unique_ptr<ProgEdit::TProgramEditModel> program_;
    // Whether SaveProgram has to choose a file and name it in the drawing. It has a meaning only
    // while a program is open, and ShowProgram sets it anew.
    bool programUntitled_ = true;
    int programNumber_ = 0;
};

} // namespace tasktextseq
