// The drawing's dialogs: Limits and Initial Settings, each on the task
// list's drawing (the active drawing, or the drawing of the active program);
// Layers, Line Types and Display Settings of the active drawing; and the
// Drawing Options of every drawing.
#include "shell/MainForm.h"

#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/DrawOptionsForm.h"
#include "drawing/EditLayersForm.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/GLBox.h"
#include "drawing/WorkpieceParamsForm.h"
#include "tasks/Procedure.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

void TMainForm::ConnectDrawingDialogCommands()
{
    using A = shell::ActionId;
    Handle(A::DrawingLimitsAction, &TMainForm::DrawingLimitsActionExecute);
    Handle(A::WorkParamsAction, &TMainForm::WorkParamsActionExecute);
    Handle(A::DrawingOptionsAction, &TMainForm::DrawingOptionsActionExecute);
    Handle(A::EditLinetypeAction, &TMainForm::EditLinetypeActionExecute);
    Handle(A::EditLayersAction, &TMainForm::EditLayersActionExecute);
    Handle(A::DisplaySettingsAction, &TMainForm::DisplaySettingsActionExecute);
}

void TMainForm::EditLayersActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form) return;
    TEditLayersForm dialog(this, form->Document);
    if (dialog.exec() != QDialog::Accepted) return;
    // The old layers' lists went with them; the new layers are built anew.
    if (form->GLBox->MakeCurrent()) {
        for (unsigned list : dialog.DroppedLists()) form->GLBox->DeleteList(list);
        form->GLBox->MakeUncurrent();
    }
    form->RebuildDisplayLists(true);
    form->SetModified(true);
    form->GLBox->Redraw();
}

void TMainForm::DisplaySettingsActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form) return;
    TDisplaySettings& display = form->Document.DisplaySettings;
    const TDisplaySettings before = display;
    // With the range button: nothing else reaches the display range.
    if (!form->GLBox->DisplaySettings(this, &display, true)) return;
    // The views are saved with the drawing.
    if (display != before) form->SetModified(true);
    ApplyDisplay(*form);
}

void TMainForm::EditLinetypeActionExecute()
{
    TDrawForm* form = ActiveDrawing();
    if (!form) return;
    TEditLinetypesForm dialog(this, form->Document);
    if (dialog.exec() != QDialog::Accepted) return;
    // Every layer took its stipple again: its display list follows.
    form->RebuildDisplayLists(true);
    form->SetModified(true);
    form->GLBox->Redraw();
}

void TMainForm::DrawingOptionsActionExecute()
{
    TDrawForm* active = ActiveDrawing();
    TDrawOptionsForm dialog(this, Drawing.Options, Drawing.Colors, active ? &active->Document : nullptr);
    if (dialog.exec() != QDialog::Accepted) return;
    for (QMdiSubWindow* sub : MdiArea->subWindowList())
        if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget())) drawing->ApplyDrawingColors();
}

void TMainForm::DrawingLimitsActionExecute()
{
    TDrawForm* form = TaskDrawing();
    if (!form) return;
    TDrawDocument& doc = form->Document;
    // A task's path may have widened the limits for the while: the dialog
    // shows and changes the drawing's own.
    const bool widened = doc.LimitsExtended;
    if (widened) doc.ExchangeSavedLimits();
    TDrawLimitForm dialog(this, doc);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (widened) doc.ExchangeSavedLimits();
    if (!ok) return;
    // The first view shows the new limits, and the drawing keeps them as
    // its display range (the one range its file stores). While a task's
    // path widens them, the widened range stays in force; the new limits
    // come into view when the task list restores them.
    doc.DisplaySettings.Range = doc.Limits;
    form->GLBox->SetRange(0, doc.Limits);
    form->SetModified(true);
    form->GLBox->Redraw();
}

void TMainForm::WorkParamsActionExecute()
{
    if (TDrawForm* form = TaskDrawing()) EditWorkParams(*form);
}

void TMainForm::EditWorkParams(TDrawForm& form)
{
    TDrawDocument& doc = form.Document;
    const TPointEx point = doc.InitialPoint;
    const double safety = doc.SafetyLevel;
    TWorkpieceParamsForm dialog(this, doc, Drawing.Options.AutoDisplayInitSettings);
    if (dialog.exec() != QDialog::Accepted) return;
    const bool moved = point.x != doc.InitialPoint.x || point.y != doc.InitialPoint.y ||
                       point.z != doc.InitialPoint.z || safety != doc.SafetyLevel;
    // The approaches start from the initial point and cross the safety level.
    if (moved)
        for (const auto& task : doc.Tasks)
            if (task->GetKind() == TTask::KindContour)
                if (auto* contour = dynamic_cast<TContour*>(task.get())) contour->CalcApproach();
    // The other kinds build their paths again when next shown or translated;
    // the task shown now shows its new path at once.
    if (moved && doc.CurrentProcedure)
        ShowProcedurePath(form, static_cast<Plenwork::TProcedure&>(*doc.CurrentProcedure));
    if (moved && LangDefFile_)
        for (TTask* shown : {doc.CurrentPocket, doc.CurrentMeshTask})
            if (shown) shown->PrepareDisplay(*LangDefFile_);
    form.GLBox->Redraw();
    form.SetModified(true);
}
