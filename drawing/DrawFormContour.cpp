// The drawing window's contour commands: a new contour is formed by picking
// or by following connected entities, then finished into the task list or
// cancelled.
#include "drawing/DrawForm.h"

#include "contour/Contour.h"
#include "contour/NewContourForm.h"
#include "contour/NextEntityForm.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"
#include "geometry/GeomEntity.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QLineEdit>

#include <vector>

const TLangDefFile* TDrawForm::LangDef() const { return Shell_ ? Shell_->CurrentLangDef() : nullptr; }

TContour& TDrawForm::ContourTarget() { return Document.Contour ? *Document.Contour : Document.ShownSelection(); }

void TDrawForm::NewContour()
{
    const std::string& title = platform::AppTitle();
    // What cannot be seen is not taken into a contour.
    TContour& selection = Document.ShownSelection();
    bool fromSelection = false;
    if (selection.GetElementCount() > 0)
        fromSelection = platform::ShowMessage(platform::LoadStr(214), title, platform::MB_YESNO | platform::MB_ICONQUESTION,
                                              window()) == platform::IDYES;
    if (fromSelection && !selection.IsConnected(false)) {
        platform::ShowMessage(platform::LoadStr(244), title, platform::MB_OK | platform::MB_ICONWARNING, window());
        return;
    }

    TNewContourForm dialog(this, Document.Tasks, LangDef());
    // The number is used up whether or not the dialog is confirmed.
    dialog.NameEdit->setText(
        QString::fromStdString(platform::LoadStr(203).substr(0, 40) + std::to_string(Document.ContourCounter++)));
    if (dialog.exec() != QDialog::Accepted) return;

    Document.Contour = std::make_unique<TContour>(dialog.NameEdit->text().toStdString(),
                                                  dialog.DescriptionEdit->text().toStdString(), LangDef(), &Document);
    if (fromSelection) {
        // In selection order and as the selection runs them, but for what
        // a chain does not take; the contour registers on them when it is
        // finished.
        for (TGeomEntity* entity : selection.Elements())
            if (Document.Contour->Takes(entity)) Document.Contour->AppendEntity(entity);
        selection.ClearEntities(false);
    }
    SetMouseMode(mmContour);
    GLBox->Redraw();
}

void TDrawForm::FinishContour()
{
    TContour* contour = Document.Contour.get();
    if (!contour || contour->GetElementCount() == 0) {
        platform::ShowMessage(platform::LoadStr(242), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                              this);
        return;
    }
    if (ParamsDataModule) {
        int tool = 0;
        // Declining the default tool leaves the contour being formed.
        if (!ParamsDataModule->ToolForNewTask(tool, this)) return;
        contour->autoApproach.tool_num = tool;
    }
    contour->CalcApproach();
    contour->CalcEscape();
    contour->RegisterEntities();

    const int index = Document.SelectedTaskIndex >= 0 ? Document.SelectedTaskIndex + 1 : -1;
    std::unique_ptr<TContour> task = std::move(Document.Contour);
    if (Shell_)
        Shell_->AddTask(*this, std::move(task), index);
    else
        Document.InsertTask(std::move(task), index);
    SetMouseMode(mmReady);
    GLBox->Redraw();
    SetModified(true);
    if (QAction* properties = Shell_ ? Shell_->CommandAction("TaskPropertiesAction") : nullptr) properties->trigger();
}

void TDrawForm::CancelContour()
{
    // The entities forget the directions the contour gave them.
    if (Document.Contour) Document.Contour->ClearEntities(true);
    Document.Contour.reset();
    SetMouseMode(mmReady);
    GLBox->Redraw();
}

void TDrawForm::SelectNext()
{
    ContourTarget().SelectNextEntity(Document.VertexTree(), false);
    GLBox->Redraw();
    if (Shell_) Shell_->UpdateAssistantState();
}

void TDrawForm::SelectAllContour()
{
    TContour& target = ContourTarget();
    while (target.SelectNextEntity(Document.VertexTree(), true)) {
    }
    GLBox->Redraw();
    if (Shell_) Shell_->UpdateAssistantState();
}

void TDrawForm::UnselectPrev()
{
    ContourTarget().RemoveLastEntity();
    GLBox->Redraw();
    if (Shell_) Shell_->UpdateAssistantState();
}

int TDrawForm::ChooseNextEntity(const std::vector<TGeomEntity*>& candidates)
{
    TNextEntityForm dialog(window(), candidates, [this](TGeomEntity* candidate, bool redraw) {
        Document.CandidateEntity = candidate;
        if (redraw) GLBox->Redraw();
    });
    if (dialog.exec() != QDialog::Accepted) return -1;
    return dialog.SelectedIndex();
}

int TDrawForm::EditProcedure(Plenwork::TProcedure& procedure)
{
    return Shell_ ? Shell_->EditProcedure(*this, procedure) : 0;
}
