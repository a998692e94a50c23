/*
 * Turns the abstract steps of a task-text sequence into real commands on a main window and gives
 * back the tasks, program text and file names that result. A step first passes its checks in Do,
 * then the right row or window is made current, an action is triggered and the settle callback
 * runs before anything is read. The drawing pointer is the shared state: the task list, the
 * program window and the file names are looked up through it on demand, and reopening the drawing
 * replaces it. Construction must leave a saved drawing behind, because reopening reads that file
 * from disk.
 */
#pragma once
// A task-text sequence bench on the workbench itself: a drawing window made
// with File > New and saved, its program window, every step done through the
// workbench's commands as a user does it (rows selected in the task list,
// F2 typed, each kind's properties dialog answered, Format commands on the
// active program window, windows closed, the drawing opened again).
#include "contour/ContourPropsForm.h"
#include "drawing/DrawForm.h"
#include "platform/FileDialog.h"
#include "platform/UpDownEdit.h"
#include "progedit/BlockNumbersForm.h"
#include "progedit/ProgramEdit.h"
#include "shell/EditForm.h"
#include "shell/MainForm.h"
#include "tasks/CodeBlockPropsForm.h"
#include "tasks/NcOutput.h"
#include "tasks/PocketPropsForm.h"
#include "tasks/ProcedurePropsForm.h"
#include "tests/progedit/ModelFixture.h"
#include "tests/shell/TaskTextModelBench.h"
#include "tests/shell/TaskTextSequence.h"
#include "tests/shell/gl/TaskWorkbench.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <string>

namespace tasktextseq {

// The file dialog handler is replaced for the bench's whole life and put back by the destructor,
// so benches that overlap must be destroyed in reverse order of creation.
class WorkbenchBench : public Bench {
public:
    // A new drawing in main with the seed's tasks, saved in folder; its
    // file dialogs name the drawing and the program there.
    WorkbenchBench(TMainForm& main, Rng& rng, const testsupport::TempDir& folder, std::function<void()> settle)
        : WorkbenchBench(
              main,
              [&rng](TDrawDocument& doc, const TLangDefFile* lang,
                     const std::function<void(std::unique_ptr<TTask>)>& add) { AddStartingTasks(rng, doc, lang, add); },
              folder, std::move(settle))
    {
    }
    // The same with the tasks makeTasks gives.
    WorkbenchBench(TMainForm& main, const ModelBench::TaskMaker& makeTasks, const testsupport::TempDir& folder,
                   std::function<void()> settle)
        : main_(main), settle_(std::move(settle)), drawingFile_(folder.File("Plate.qrx")),
          programFile_(folder.File("Plate.gcd"))
    {
        // Installed before the first save, which needs a name for the new drawing. Only the title
        // "Save Program" gets the program's path; a request with another title gets the drawing's.
        previousDialogs_ = platform::SetFileDialogHandler([this](const platform::FileDialogRequest& request) {
            return std::vector<std::string>{request.title == "Save Program" ? programFile_ : drawingFile_};
        });
        main_.NewDrawingActionExecute();
        settle_();
        form_ = main_.ActiveDrawing();
        makeTasks(form_->Document, main_.LangDefFile(),
                  [this](std::unique_ptr<TTask> task) { main_.AddTask(*form_, std::move(task), -1); });
        // Save acts on the active window, so the drawing is brought forward first.
        Activate(form_);
        Trigger(shell::ActionId::SaveAction);
    }
    ~WorkbenchBench() override
    {
        // Every window goes, nothing saved.
        const platform::MessageHandler previous = platform::SetMessageHandler(
            [](const platform::MessageRequest&) { return platform::IDNO; });
        // subWindowList returns a copy, so closing windows inside the loop does not disturb it.
        for (QMdiSubWindow* sub : main_.MdiArea->subWindowList()) sub->close();
        testsupport::WaitUntil([this] { return main_.MdiArea->subWindowList().isEmpty(); });
        // Deferred deletes are sent by hand so that the forms are destroyed while the message
        // handler above is still in place to answer them.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetMessageHandler(previous);
        // The bench's own handler captures this, so it must be gone before the members are.
        platform::SetFileDialogHandler(previousDialogs_);
    }

    TTaskArray& Tasks() override { return form_->Document.Tasks; }
    bool ProgramOpen() override { return Program() != nullptr; }
    Lines ProgramLines() override
    {
        TEditForm* program = Program();
        return program ? progedit_test::LinesOf(program->Editor->Model()) : Lines();
    }
    std::string DrawingFile() override { return form_ ? form_->Document.FileName : drawingFile_; }
    std::string ProgramFile() override { return form_ ? form_->Document.ProgramFileName : std::string(); }

    Lines FreshBody(TTask& task) override
    {
        // Uses the main window's settings as they are at the call, so an option changed between
        // steps shows in the result.
        return TranslatedBody(task, *main_.LangDefFile(), main_.EditorOptions(), main_.TranslateOptions.VerboseOutput);
    }

    // False means the step did not fit the present state and no task or text was changed; true
    // means it was carried out, even if a window then refused to close.
    bool Do(const Step& s) override
    {
        using shell::ActionId;
        const int rows = static_cast<int>(Tasks().size());
        const bool rowFits = s.row >= 0 && s.row < rows;
        switch (s.op) {
        case Op::RenameInList:
        case Op::RenameInDialog:
            // A name that FindTask already finds is refused, the row's own included, so a rename
            // never asks for a duplicate.
            if (!rowFits || FindTask(Tasks(), s.name) >= 0) return false;
            Rename(s.row, s.name, s.op == Op::RenameInDialog);
            return true;
        case Op::SwapNames: {
            if (!rowFits || s.other < 0 || s.other >= rows || s.other == s.row || FindTask(Tasks(), s.through) >= 0)
                return false;
            // Both names are copied before the first rename changes them. With rows A and B and
            // through T, the names go A to T, B to A, T to B, so no two tasks share a name on the
            // way. Bits 0, 1 and 2 of ways pick the dialog for each rename: 5 means dialog, in
            // place, dialog.
            const std::string a = Tasks()[std::size_t(s.row)]->name, b = Tasks()[std::size_t(s.other)]->name;
            Rename(s.row, s.through, s.ways & 1);
            Rename(s.other, a, s.ways >> 1 & 1);
            Rename(s.row, b, s.ways >> 2 & 1);
            return true;
        }
        case Op::CaseWhole:
        case Op::CaseLines: {
            TEditForm* program = Program();
            if (!program) return false;
            Activate(program);
            ProgEdit::TProgramEditModel& m = program->Editor->Model();
            if (s.op == Op::CaseLines) {
                const int lines = static_cast<int>(m.LineCount());
                if (s.first >= lines) return false;
                const unsigned last = static_cast<unsigned>(std::min(s.last, lines - 1));
                m.Selected = true;
                m.SelStartLine = static_cast<unsigned>(s.first);
                m.SelStartCol = 1;
                m.SelEndLine = last;
                // Columns count from 1 and the end column lies just past the text, so a line of 12
                // characters ends at 13 and is taken whole.
                m.SelEndCol = static_cast<unsigned>(m.LineText(last).size()) + 1;
            } else {
                m.Selected = false;
            }
            Trigger(s.upper ? ActionId::MakeUppercaseAction : ActionId::MakeLowercaseAction);
            // Cleared so that a later command does not find this selection still set.
            m.Selected = false;
            return true;
        }
        case Op::AddBlockNumbers: {
            TEditForm* program = Program();
            if (!program) return false;
            Activate(program);
            program->Editor->Model().Selected = false;
            const TEditorOptionsStruct& options = main_.EditorOptions();
            // Set up before the trigger and kept in a named variable, because the dialog runs
            // inside Trigger and must find its answer waiting. The numbers typed are the ones in
            // the current editor options.
            const auto answer = testsupport::OnModal<ProgEdit::TBlockNumbersForm>([&](ProgEdit::TBlockNumbersForm& d) {
                d.FromEdit->SetText(QString::number(options.BlockNumberFrom));
                d.StepEdit->SetText(QString::number(options.BlockNumberStep));
                d.Buttons.OkBtn->click();
            });
            Trigger(ActionId::AddBlockNumbersAction);
            return true;
        }
        case Op::SaveDrawing:
            Activate(form_);
            Trigger(ActionId::SaveAction);
            return true;
        case Op::SaveProgram:
            if (!Program()) return false;
            Activate(Program());
            Trigger(ActionId::SaveAction);
            return true;
        case Op::CloseProgram:
            if (!Program()) return false;
            CloseProgram();
            return true;
        case Op::OpenProgram:
            if (Program()) return false;
            Activate(form_);
            Trigger(ActionId::ViewProgramAction);
            return true;
        case Op::CloseBoth:
            // If the program window stays open, the drawing is left open too and the step still
            // counts as done. With no program window, only the drawing is closed and reopened.
            if (Program() && !CloseProgram()) return true;
            CloseAndReopenDrawing();
            return true;
        case Op::Delete:
        case Op::Copy:
        case Op::MoveUp:
        case Op::MoveDown:
        case Op::Mark:
        case Op::TranslateOne:
            if (!rowFits) return false;
            // These actions take no row of their own; they work on the current row of the task
            // list.
            SelectRow(s.row);
            Trigger(s.op == Op::Delete         ? ActionId::DeleteTaskAction
                    : s.op == Op::Copy         ? ActionId::CopyTaskAction
                    : s.op == Op::MoveUp       ? ActionId::MoveUpAction
                    : s.op == Op::MoveDown     ? ActionId::MoveDownAction
                    : s.op == Op::Mark         ? ActionId::MarkTaskAction
                                               : ActionId::TranslateTaskAction);
            return true;
        case Op::TranslateMarked: Trigger(ActionId::TranslateMarkedTasksAction); return true;
        case Op::TranslateAll: Trigger(ActionId::TranslateAllTasksAction); return true;
        }
        return false;
    }

    // Asked of the drawing each time and not stored, so it follows a program window being closed
    // or opened. Null when there is no drawing.
    TEditForm* Program() const { return form_ ? qobject_cast<TEditForm*>(form_->ProgramWindow.data()) : nullptr; }
    TDrawForm* Drawing() const { return form_; }
    // The drawing's window closed (its questions answered by the message
    // handler) and its file opened again; the program's window stays.
    void ReopenDrawing() { CloseAndReopenDrawing(); }

private:
    void Trigger(shell::ActionId id)
    {
        main_.Action(id)->trigger();
        settle_();
    }

    // The child must sit directly in an MDI subwindow, since its parent is used as one without a
    // check.
    void Activate(QWidget* child)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
        main_.MdiArea->setActiveSubWindow(sub);
        sub->showMaximized();
        settle_();
    }

    void SelectRow(int row)
    {
        // List rows and indexes into Tasks() are taken to be the same, so callers check the row
        // against the task count first.
        main_.TaskList->setCurrentItem(main_.TaskList->topLevelItem(row));
        settle_();
    }

    // In place (F2), or through the kind's properties dialog.
    void Rename(int row, const std::string& name, bool dialog)
    {
        SelectRow(row);
        const QString to = QString::fromStdString(name);
        if (!dialog) {
            taskworkbench::RenameInPlace(main_, to, settle_);
            return;
        }
        // The handler is chosen by the task's kind before the dialog opens, and it lives until the
        // function ends, past the trigger that shows the dialog. A kind not named here is answered
        // as a code block.
        testsupport::ModalHandler answer = [&]() {
            switch (Tasks()[std::size_t(row)]->GetKind()) {
            case TTask::KindContour: return Answer<TContourPropsForm>(&TContourPropsForm::ContourNameEdit, to);
            case TTask::KindPocket: return Answer<TPocketPropsForm>(&TPocketPropsForm::PocketNameEdit, to);
            case TTask::KindProcedure: return Answer<TProcedurePropsForm>(&TProcedurePropsForm::ProcedureNameEdit, to);
            default: return Answer<TCodeBlockPropsForm>(&TCodeBlockPropsForm::NameEdit, to);
            }
        }();
        Trigger(shell::ActionId::TaskPropertiesAction);
    }

    template <class Dialog>
    static testsupport::ModalHandler Answer(QLineEdit* Dialog::*nameEdit, const QString& name)
    {
        // The member pointer and the name are captured by value because the dialog appears only
        // after this function has returned.
        return testsupport::OnModal<Dialog>([nameEdit, name](Dialog& d) {
            (d.*nameEdit)->setText(name);
            d.OkBtn->click();
            // An OK the dialog refuses (its message is the sequence's
            // fault) leaves it open: it goes as Cancel, not to wait forever.
            if (d.isVisible()) d.reject();
        });
    }

    // False when the window stays (its save did not happen).
    bool CloseProgram()
    {
        // The caller makes sure a program window is open. The guarded pointer turns null when the
        // form is destroyed, which is how the wait below can tell.
        QPointer<TEditForm> program = Program();
        qobject_cast<QMdiSubWindow*>(program->parentWidget())->close();
        settle_();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both must hold: the form is destroyed and the drawing no longer reports a program
        // window.
        return testsupport::WaitUntil([&] { return program.isNull() && !Program(); });
    }

    void CloseAndReopenDrawing()
    {
        QPointer<TDrawForm> drawing = form_;
        qobject_cast<QMdiSubWindow*>(drawing->parentWidget())->close();
        settle_();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testsupport::WaitUntil([&] { return drawing.isNull(); });
        // The tasks come back as last saved, so changes that were not saved are lost.
        main_.OpenFile(drawingFile_);
        settle_();
        // The old form is gone, so references taken earlier from Tasks() must not be used after
        // this.
        form_ = main_.ActiveDrawing();
    }

    TMainForm& main_;
    std::function<void()> settle_;
    std::string drawingFile_, programFile_;
    // Guarded, so it reads as null between the drawing's closing and its reopening, which
    // DrawingFile, ProgramFile and Program allow for; Tasks does not.
    QPointer<TDrawForm> form_;
    platform::FileDialogHandler previousDialogs_;
};

} // namespace tasktextseq
