// The drawing window's contour transformation command.
#include "drawing/DrawForm.h"

#include "contour/Contour.h"
#include "contour/ContourTransformForm.h"
#include "contour/ContourTransformation.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/Layer.h"
#include "geometry/GeomEntity.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QApplication>

// Runs the dialog on the current contour or the shown selection, then hands the source to the free
// function TransformContour, whose result may carry a new contour to be added as a task.
void TDrawForm::TransformContour(TTransform& settings)
{
    TContour* source = Document.CurrentContour ? Document.CurrentContour : &Document.ShownSelection();
    if (!source || source->GetElementCount() == 0) {
        platform::ShowMessage(platform::LoadStr(206), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    const TLayer* firstLayer = source->GetElement(0)->layer;
    settings.ContourName = platform::LoadStr(203) + std::to_string(Document.ContourCounter);
    // A source with a name counts as a task, and DeleteOriginal then has no effect on it.
    const bool sourceIsTask = !source->name.empty();
    TContourTransformForm dialog(this, settings, Document, firstLayer ? firstLayer->name : std::string(),
                                 sourceIsTask, LangDef(), source);
    if (dialog.exec() != QDialog::Accepted) return;

    // Nothing changes until every question is answered.
    if (settings.Type == 2 && !source->IsConnected(false)) {
        // Type 2 needs a connected source. The type is settled in the dialog, so this cannot be
        // tested before it closes.
        platform::ShowMessage(platform::LoadStr(244), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    int tool = 0;
    // Declining the default tool abandons the command.
    if (settings.NewContour && ParamsDataModule && !ParamsDataModule->ToolForNewTask(tool, this)) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The leading :: is needed, since the plain name would find this member function. The source
    // must still be intact here, so the deletion comes after.
    TTransformResult result = ::TransformContour(*source, settings, Document, LangDef(), tool);
    if (settings.DeleteOriginal && !sourceIsTask) DeleteSelectedEntities(source, true);
    Document.DisplaySettings.Range = Document.Limits;
    ApplyViewSettings();
    RebuildDisplayLists(false);
    GLBox->Redraw();
    SetModified(true);
    QApplication::restoreOverrideCursor();

    // The message waits until the normal cursor is back. A refusal and a new contour are tested
    // separately, each on its own field of the result.
    if (result.contourRefused)
        platform::ShowMessage(platform::LoadStr(281), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
    if (result.contour) {
        // Selected index 0 gives 1, directly behind the selected task; with none selected the
        // index is -1.
        const int index = Document.SelectedTaskIndex >= 0 ? Document.SelectedTaskIndex + 1 : -1;
        if (Shell_)
            Shell_->AddTask(*this, std::move(result.contour), index);
        else
            Document.InsertTask(std::move(result.contour), index);
    }
}
