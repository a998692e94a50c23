#pragma once
// Task list tests: a task that writes a number of blocks between its
// markers, a workbench stand-in holding one drawing and its program (for
// the task list and for the properties dialogs), and the rows of the list
// as plain values.
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/Task.h"
#include "tasks/TaskList.h"
#include "tasks/TaskProgramHost.h"
#include "tasks/TaskText.h"
#include "tasks/TranslateOptions.h"
#include "tests/progedit/ModelFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace tasklisttest {

using Lines = std::vector<std::string>;

// A task that writes its markers around a number of blocks, one per output
// item, as the contour does (the caret stays on its end marker).
class BlockTask : public TTask {
public:
    BlockTask(std::string name, int blocks, int8_t taskKind = KindCodeBlock)
        : TTask(std::move(name), "blocks"), blocks_(blocks)
    {
        kind = taskKind;
    }
    int GetOutputCount() const override { return blocks_; }
    void Translate(TNcOutput& out, int& done, int total) override
    {
        WriteStartMarker(out, false);
        for (int i = 1; i <= blocks_; ++i) {
            out.WriteBlock(name + " " + std::to_string(i), true);
            ++done;
            out.Progress(done, total);
        }
        WriteEndMarker(out, false);
    }

private:
    int blocks_;
};

// The program is open (programOpen) or closed; a closed one that the
// drawing names (namesProgram) opens, as the workbench opens its window,
// when a command changes its text: its frame, or what closedProgram holds.
class Host : public TTaskListHost, public TTaskProgramHost {
public:
    Host()
    {
        editor.SetLangDefFile(&lang);
        editor.SetClipboard(&clipboard);
    }
    TDrawDocument* GetActiveDrawing() override { return &drawing; }
    ProgEdit::TProgramEditModel* GetActiveEditor() override { return programOpen ? &editor : nullptr; }
    void OpenProgramForTranslation() override
    {
        ++translationOpenings;
        if (!programOpen) Open();
    }
    void OpenNamedProgram() override
    {
        if (namesProgram && !programOpen) Open();
    }
    ProgEdit::TProgramEditModel* ProgramEditor() override { return GetActiveEditor(); }
    // As the workbench does: the task's text takes the new name, under
    // whichever name it stands.
    void RenameTaskText(const std::string& oldName, const std::string& newName) override
    {
        OpenNamedProgram();
        if (programOpen) ::RenameTaskText(editor, drawing.Tasks, oldName, newName);
    }
    const TLangDefFile& LangDef() override { return lang; }
    const TTranslateOptions& TaskOptions() override { return options; }
    bool AutoBlockNumbers() override { return false; }
    void SetProgress(int percent) override { progress.push_back(percent); }

    TDrawDocument drawing;
    TLangDefFile lang;
    TTranslateOptions options;
    ProgEdit::TProgramEditModel editor;
    progedit_test::FakeClipboard clipboard;
    bool programOpen = false;
    bool namesProgram = false;
    int translationOpenings = 0;
    std::vector<int> progress;
    Lines closedProgram;  // the named program's text; empty: programFrame
    Lines programFrame = {"(Program created by Torvane Plenwork)", "%", "(^Initial Settings^)", "G90", "G21",
                          "(^End of Initial Settings^)", "M02"};

    // The program saved to its file (closedProgram), as the workbench saves
    // it: the drawing's tasks' texts stand in the file as in the window.
    void SaveProgram()
    {
        closedProgram = progedit_test::LinesOf(editor);
        namesProgram = true;
        TaskTextsSaved(drawing.Tasks);
    }
    // The program's window closed without saving: its file stays as it was.
    void DropProgram()
    {
        programOpen = false;
        TaskTextsAsInFile(drawing.Tasks);
    }

private:
    void Open()
    {
        progedit_test::SetLines(editor, closedProgram.empty() ? programFrame : closedProgram);
        // A window opened anew knows nothing that an earlier one set aside.
        editor.SetAsideNames.clear();
        programOpen = true;
        // A new program holds no task's text; a file holds them as it names them.
        if (closedProgram.empty())
            TaskTextsGone(drawing.Tasks, true);
        else
            TaskTextsAsInFile(drawing.Tasks);
    }
};

// The task list's rows as values: captions, pictures, selection, status.
class Rows : public TTaskRows {
public:
    void ClearRows() override { captions.clear(), images.clear(), selected = -1; }
    void InsertRow(int index, const TTask& task) override
    {
        captions.insert(captions.begin() + index, task.name);
        images.insert(images.begin() + index, task.GetImageIndex());
        if (selected >= index) ++selected;
    }
    void DeleteRow(int index) override
    {
        captions.erase(captions.begin() + index);
        images.erase(images.begin() + index);
        if (selected == index) selected = -1;
        else if (selected > index) --selected;
    }
    void SetRowImage(int index, int image) override { images[std::size_t(index)] = image; }
    void SelectRow(int index) override { selected = index; }
    int SelectedRow() const override { return selected; }
    void EditRowCaption(int index) override { editing = index; }
    void SetStatusText(const std::string& text) override { status = text; }

    std::vector<std::string> captions;
    std::vector<int> images;
    int selected = -1;
    int editing = -1;
    std::string status;
};

} // namespace tasklisttest
