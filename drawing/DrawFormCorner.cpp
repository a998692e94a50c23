// The drawing window's fillet and chamfer commands.
#include "drawing/DrawForm.h"

#include "contour/Contour.h"
#include "contour/ContourCorner.h"
#include "drawing/FilletOptionsForm.h"
#include "drawing/GLBox.h"
#include "drawing/Layer.h"
#include "geometry/GeomEntity.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QComboBox>

void TDrawForm::InsertFillet(double& radius) { InsertCorner(true, radius); }

void TDrawForm::InsertChamfer(double& distance) { InsertCorner(false, distance); }

// Works on the current task's contour, or on the shown selection when there is none.
// FindCornerPair gives the index of the pair's first element, and a negative index ends the
// command with a warning.
void TDrawForm::InsertCorner(bool fillet, double& value)
{
    auto warn = [this](int message) {
        platform::ShowMessage(platform::LoadStr(message), platform::AppTitle(),
                              platform::MB_OK | platform::MB_ICONWARNING, this);
    };
    TContour* task = Document.CurrentContour;
    TContour& working = task ? *task : Document.ShownSelection();
    // The lines may belong to the task being worked on, or to no contour.
    const int first = FindCornerPair(working, task ? 1 : 0);
    if (first < 0) return warn(fillet ? 209 : 208);
    // The last element pairs with element 0: in a chain of four, first == 3 means elements 3 and
    // 0. Decided before BuildCorner, since a corner added to the chain would change the count.
    const bool closingPair = first == working.GetElementCount() - 1;

    const TLayer* firstLayer = working.GetElement(first)->layer;
    TFilletOptionsForm dialog(this, fillet, firstLayer ? firstLayer->name : std::string(), &Document, value);
    if (dialog.exec() == QDialog::Accepted) {
        const int index = dialog.LayerComboBox->currentIndex();
        // No choice in the box gives index -1, which passes a null layer to BuildCorner.
        TLayer* target = index >= 0 && index < int(Document.Layers.size()) ? Document.Layers[index].get() : nullptr;
        switch (BuildCorner(Document, working, first, fillet, value, target)) {
        // Both refusals return here, so nothing is redrawn or marked modified.
        case TCornerOutcome::ChamferTooLong: return warn(261);
        case TCornerOutcome::FilletTooLarge: return warn(264);
        case TCornerOutcome::Built: break;
        }
        RebuildDisplayLists(false);
        GLBox->Redraw();
        SetModified(true);
    }
    // A corner at the closing pair moves both ends of the chain.
    if (closingPair && task) {
        task->CalcApproach();
        task->CalcEscape();
    }
}
