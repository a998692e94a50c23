// The drawing window's spline command.
#include "drawing/DrawForm.h"

#include "contour/Contour.h"
#include "contour/ContourSpline.h"
#include "drawing/DrawingSettings.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/Layer.h"
#include "drawing/SplinePropsForm.h"
#include "geometry/GeomEntity.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QApplication>

// Works on the current contour if there is one, otherwise on the shown selection, and adds a curve
// through its chained vertices to the document as a polyline. The refusal, the dialog and the tool
// question come first, because the document's entities are changed only after the last early
// return.
void TDrawForm::BuildSpline(TSplineProperties& settings)
{
    TContour* task = Document.CurrentContour;
    TContour& working = task ? *task : Document.ShownSelection();
    if (!working.IsConnected(false)) {
        platform::ShowMessage(platform::LoadStr(220), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    // The counter advances further down, once a contour has been built, so cancelling here does
    // not use up a number.
    settings.ContourName = platform::LoadStr(203) + std::to_string(Document.ContourCounter);
    TLayer* firstLayer = working.GetElement(0)->layer;
    TSplinePropsForm dialog(this, settings, &Document, firstLayer ? firstLayer->name : std::string(), task != nullptr,
                            LangDef());
    if (dialog.exec() != QDialog::Accepted) return;
    // Stays 0 when no contour is wanted or ParamsDataModule is null, since ToolForNewTask is not
    // called then.
    int tool = 0;
    // Declining the default tool abandons the command.
    if (settings.NewContour && ParamsDataModule && !ParamsDataModule->ToolForNewTask(tool, this)) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TContour> contour;
    if (settings.NewContour) {
        contour = std::make_unique<TContour>(settings.ContourName, settings.ContourDescription, LangDef(), &Document);
        contour->autoApproach.tool_num = tool;
    }
    // The curve is computed into its own vector before DeleteSelectedEntities may remove the
    // entities it was read from.
    const std::vector<TPointEx> curve = SplinePolyline(ChainVertices(working), settings.Type, settings.Order,
                                                       settings.Factor, settings.NumberOfSegments);
    TLayer* target = Document.FindLayer(settings.LayerName);
    AddPolyline(Document, curve, target ? target : firstLayer, contour.get());
    if (settings.DeleteOriginal && !task) DeleteSelectedEntities(&working, true);
    Document.DisplaySettings.Range = Document.Limits;
    ApplyViewSettings();
    RebuildDisplayLists(false);
    GLBox->Redraw();
    SetModified(true);
    if (contour) {
        ++Document.ContourCounter;
        // Approach and escape are worked out while this function still owns the contour; the
        // std::move below empties the pointer.
        contour->CalcApproach();
        contour->CalcEscape();
        contour->RegisterEntities();
        // The new task goes right after the selected one: selected index 2 gives 3. With none
        // selected, -1 is passed.
        const int index = Document.SelectedTaskIndex >= 0 ? Document.SelectedTaskIndex + 1 : -1;
        if (Shell_)
            Shell_->AddTask(*this, std::move(contour), index);
        else
            Document.InsertTask(std::move(contour), index);
    }
    QApplication::restoreOverrideCursor();
}
