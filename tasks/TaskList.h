#pragma once
// The task list: the active drawing's tasks in list order, which is the order
// of translation and the order in which their texts stand in the program. A
// text translated again stays where it stands among the user's lines while
// that keeps the order. It keeps the rows of the main window's list in step
// with the drawing's task array, counts contours, pockets and procedures for
// the status line, and carries out the task commands: mark, translate (one,
// the marked, all), move up and down, rename and delete. Translation finds
// the drawing's program (opening or preparing it), puts the editor's caret
// where the task's text belongs and lets the task write its text there.
//
// Plain C++: the rows and the workbench are reached through the two
// interfaces below, which the task list window and the main window implement.
#include "tasks/TaskNames.h"
#include "tasks/TaskText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDrawDocument;
class TLangDefFile;
class TTask;
struct TNcOutput;
struct TTranslateOptions;
namespace ProgEdit {
class TProgramEditModel;
}

// The rows that show the tasks: row i shows task i (caption the name, one
// sub-item the description, the task's image) and one status line.
class TTaskRows {
public:
    virtual void ClearRows() = 0;
    virtual void InsertRow(int index, const TTask& task) = 0;
    virtual void DeleteRow(int index) = 0;
    virtual void SetRowImage(int index, int image) = 0;
    // Selects the row (-1: none).
    virtual void SelectRow(int index) = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Starts editing the row's caption in place.
    virtual void EditRowCaption(int index) = 0;
    virtual void SetStatusText(const std::string& text) = 0;

protected:
    ~TTaskRows() = default;
};

// What the task list asks of the workbench.
class TTaskListHost {
public:
    // The active drawing: the active drawing window's, or the drawing of the
    // active program window; null when there is none.
    virtual TDrawDocument* GetActiveDrawing() = 0;
    // The active program: the active program window's editor, or that of the
    // active drawing's program window; null when there is none.
    virtual ProgEdit::TProgramEditModel* GetActiveEditor() = 0;
    // The drawings open in the workbench (a copy's original among them
    // writes into the program it names there).
    virtual std::vector<const TDrawDocument*> OpenDrawings() { return {}; }
    // Before translating: opens the active drawing's program window, made
    // and prepared when the drawing has none, else prepared (initial
    // settings and tools information in place).
    virtual void OpenProgramForTranslation() = 0;
    // Before changing the text: opens the drawing's program window when it
    // has none but names a program file.
    virtual void OpenNamedProgram() = 0;
    // The dialect translations write in.
    virtual const TLangDefFile& LangDef() = 0;
    virtual const TTranslateOptions& TaskOptions() = 0;
    // Whether translated blocks get block numbers (an editor option).
    virtual bool AutoBlockNumbers() = 0;
    // 0..99 shows the progress bar at that position; any other value hides it.
    virtual void SetProgress(int percent) = 0;
    // After a translation wrote its texts into the active program: what the
    // program says of its texts outside them (its tools list) follows.
    virtual void TextsWritten() {}
    // The diameter of the tool of that T code in the tools database, in
    // millimetres as the database holds it; false when there is none.
    virtual bool ToolDiameter(int tCode, double& diameter) { return false; }

protected:
    ~TTaskListHost() = default;
};

class TTaskList {
public:
    // Shows an empty array of its own until a drawing's tasks are shown.
    TTaskList(TTaskRows& rows, TTaskListHost* host);
    virtual ~TTaskList();
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;

    void SetHost(TTaskListHost* host) { host_ = host; }

    // Shows another drawing's tasks (null: none) with the row of selectIndex
    // selected (-1: none); a selected contour becomes the drawing's shown
    // contour.
    void SetTasks(TTaskArray* tasks, int selectIndex);
    // The array shown; null when no drawing is active.
    TTaskArray* Tasks() const { return tasks_; }
    // Takes the task into the array and the list at index (-1: at the end),
    // selects its row and counts it.
    void AddTask(std::unique_ptr<TTask> task, int index);
    // Takes the task at index out of the array and the list, uncounted, and
    // hands it over; null for an index outside the array.
    std::unique_ptr<TTask> TakeTask(int index);
    // The index of the task of that name in the shown array, -1 when none.
    int FindTask(const std::string& name) const;
    // The selected row's index, -1 when none.
    int SelectedIndex() const { return rows_.SelectedRow(); }

    // The commands, each on the selected row.
    void MarkTask();
    void TranslateTask();
    void TranslateMarkedTasks();
    void TranslateAllTasks();
    // A translate command whose program was just written anew (its text was
    // in another form): the tasks that program held (those translated) are
    // translated again together with the command's own (the selected task,
    // the marked ones, or all); a marked task that the command leaves out
    // keeps its mark without being written.
    // Tasks named in leftOut are not written.
    enum class TRun { Selected, Marked, All };
    void TranslateIntoNewProgram(TRun run, const std::vector<std::string>& leftOut = {});
    // Before the program is written anew, while it still holds another
    // drawing's texts under names of tasks the run would write: a copy is
    // told of the texts it takes over, and the user is asked of them as a
    // translation asks. Yes records them as this
    // drawing's, so that they go with the old program; otherwise the names
    // come back, to be left out of the run (the other's texts are kept).
    std::vector<std::string> AgreeBeforeWritingAnew(ProgEdit::TProgramEditModel& editor, TRun run) const;
    void MoveTaskUp();
    void MoveTaskDown();
    void RenameTask();
    void DeleteTask();
    // A copy of the selected task below it, under a name of its own and not
    // marked: it has no text in the program yet.
    void CopyTask();

    // What the workbench wrote for the shown drawing's task a marker names
    // (TKnownTexts): the text it last wrote, and the one it would write now,
    // made in a program of its own without a word to the user.
    std::optional<TKnownText> KnownText(const std::string& name) const;

    // "%d contour(s); %d pocket(s); %d procedure(s)" in the status line.
    void UpdateStatus();
    // Every row's image from its task's state.
    void UpdateRowImages();

    int ContourCount() const { return contours_; }
    int PocketCount() const { return pockets_; }
    int ProcedureCount() const { return procedures_; }

private:
    TTask* Selected(int& index) const;
    // The active program (null when none), working for the active drawing.
    ProgEdit::TProgramEditModel* Editor() const;
    void Count(const TTask& task, int delta);
    // Yes to a question of the string table (question icon, Yes and No).
    static bool Confirm(int message);
    // The task's old text comes out of the program: after the question when
    // the options ask it; false when the user kept it.
    bool RemoveTranslation(const TTask& task, bool ask);
    // Removes every text of the task from the program, under each name of
    // TaskTextNames (follow as RemoveTaskText takes it). True when any was
    // found.
    bool RemoveText(ProgEdit::TProgramEditModel& editor, const TTask& task, unsigned* follow = nullptr) const;
    // Puts the caret where task index's text belongs when the program holds
    // none of it: after the nearest earlier translated task whose text is
    // found from searchOrigin, else after the initial settings, on an empty
    // line of its own.
    void PlaceCaret(ProgEdit::TProgramEditModel& editor, int index, unsigned searchOrigin, bool endMarkerOnly) const;
    // The last line of the text of the nearest earlier translated task
    // whose text is found from searchOrigin; none when no such text is.
    std::optional<unsigned> EarlierTextEnd(const ProgEdit::TProgramEditModel& editor, int index,
                                           unsigned searchOrigin, bool endMarkerOnly) const;
    // Clears the way for task index's text (ClearTheWayFor) and puts the
    // caret where the text goes: on an empty line where its old text stood,
    // so that the user's lines around it stay on their side, when that
    // place lies below the text of the nearest earlier task; else as
    // PlaceCaret does.
    void MakeRoomFor(ProgEdit::TProgramEditModel& editor, int index, unsigned searchOrigin, bool endMarkerOnly) const;
    void TranslateRun(bool all, const std::vector<std::string>& leftOut = {});
    // The task's path prepared for its translation, the progress bar
    // showing how far a long build is.
    void Prepare(TTask& task) const;
    // The tasks a write-anew run translates: the command's own and those
    // translated before.
    std::vector<int> RunIntoNewProgram(TRun run) const;
    // The names under which a translation of the task replaces its old
    // text: those it is found by, and its own name.
    std::vector<std::string> ReplacedTextNames(const TTask& task) const;
    // Tasks of the run whose names the program holds texts of another
    // drawing under: the user is asked whether they become this drawing's
    // (true), or the tasks stay out of the run (false; run is left without
    // them). True when there are none.
    bool AgreeOnOtherDrawingsTexts(ProgEdit::TProgramEditModel& editor, std::vector<int>& run) const;
    // After a translation, with the tasks' texts in place: tells the user of
    // the task texts in the program that no task of the drawing claims, and
    // removes them when the user wants it. Those that repeat a task's own
    // text are asked about first: the drawing's own go by default; those the
    // program records as no drawing's may be another drawing's, and stay by
    // default. Another drawing's texts are that drawing's.
    void OfferToRemoveUnclaimed(ProgEdit::TProgramEditModel& editor) const;
    // The task's old text out of the program, and a kept text under its
    // name set aside. With keptEnd, the last line of the old text it is
    // found by: the line of an empty line left where that text stood; none
    // without it.
    std::optional<unsigned> ClearTheWayFor(ProgEdit::TProgramEditModel& editor, const TTask& task,
                                           std::optional<unsigned> keptEnd) const;
    // Tells the user, one box each, what the task's text will not say as
    // its values do (TTask::TranslationNotes).
    void ShowTranslationNotes(const TTask& task) const;
    // Moves the task at from to the row of the task at to (its neighbour),
    // counts unchanged.
    void SwapWithNeighbour(int from, int to);
    // Cuts moved's text and pastes it after anchor's, or back where it was
    // when anchor's text is not found (each found as FindTaskText does).
    void MoveText(ProgEdit::TProgramEditModel& editor, const TTask& moved, const TTask& anchor) const;
    TNcOutput MakeOutput(ProgEdit::TProgramEditModel& editor) const;

    TTaskRows& rows_;
    TTaskListHost* host_;
    TTaskArray ownTasks_;
    TTaskArray* tasks_;
    int contours_ = 0, pockets_ = 0, procedures_ = 0;
};
