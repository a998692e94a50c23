// The drawing's Limits and Initial Settings commands, each on the task list's
// drawing (the active drawing, or the drawing of the active program), and
// the Drawing Options of every drawing.
#include "shell/MainForm.h"

#include "contour/Contour.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/DrawOptionsForm.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/GLBox.h"
#include "drawing/WorkpieceParamsForm.h"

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
    const TViewportRange limits = doc.Limits;
    if (widened) doc.ExchangeSavedLimits();
    if (!ok) return;
    form->GLBox->SetRange(0, limits);
    form->SetModified(true);
    form->GLBox->Redraw();
}

void TMainForm::WorkParamsActionExecute()
{
    TDrawForm* form = TaskDrawing();
    if (!form) return;
    TDrawDocument& doc = form->Document;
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
    form->GLBox->Redraw();
    form->SetModified(true);
}
