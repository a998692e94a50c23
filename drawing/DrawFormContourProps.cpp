/*
 * Links the contour properties dialog with the drawing window: what the dialog asks for is
 * answered from the form's document, view or shell. Picking a point on the drawing spans two
 * dialogs. StartLocate copies the contour being edited into the document's ParkedContour and
 * switches the mouse mode, and the next located point reaches Located, which opens a new dialog on
 * that copy. With no shell, the lookups return null and the shell updates are skipped.
 */
#include "drawing/DrawFormContourProps.h"

#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawingShell.h"
#include "drawing/GLBox.h"
#include "drawing/MouseModes.h"

bool TDrawFormContourProps::EditContour(TContour& contour)
{
    return TContourPropsForm::Edit(contour, this, form_.window());
}

void TDrawFormContourProps::Located(bool approach, double x, double y)
{
    TDrawDocument& doc = form_.Document;
    auto* real = dynamic_cast<TContour*>(doc.LocateTask);
    // A pick is dropped when no contour task is waiting for it or nothing was parked.
    if (!real || !doc.ParkedContour) return;
    TContourPropsForm dialog(form_.window(), this);
    dialog.SetContour(doc.ParkedContour.get());
    dialog.SetRealContour(real);
    dialog.SetLocatedPoint(approach, doc.LocateIndex, x, y);
    // Cleared before exec, because a StartLocate made while the dialog runs sets it again;
    // clearing it afterwards would lose that second request.
    doc.LocateTask = nullptr;
    dialog.exec();
}

TCuttingWizardRunner* TDrawFormContourProps::CuttingWizard()
{
    return form_.Shell() ? form_.Shell()->CuttingWizard() : nullptr;
}

ProgEdit::TProgramEditModel* TDrawFormContourProps::ProgramEditor()
{
    return form_.Shell() ? form_.Shell()->ProgramEditor(form_) : nullptr;
}

void TDrawFormContourProps::RenameTaskText(const std::string& oldName, const std::string& newName)
{
    if (form_.Shell()) form_.Shell()->RenameTaskText(form_, oldName, newName);
}

void TDrawFormContourProps::ShowContour(TContour* contour)
{
    form_.Document.CurrentContour = contour;
    Redraw();
}

void TDrawFormContourProps::Redraw() { form_.GLBox->Redraw(); }

void TDrawFormContourProps::ContourApplied(TContour& contour, bool row)
{
    form_.SetModified(true);
    TDrawDocument& doc = form_.Document;
    if (row && form_.Shell()) form_.Shell()->SetTasks(&doc.Tasks, doc.SelectedTaskIndex);
    // The list's selection shows its contour: the dialog's copy stays shown
    // while it is open.
    (void)contour;
}

void TDrawFormContourProps::StartLocate(const TContour& work, TContour* real, int index, bool approach)
{
    TDrawDocument& doc = form_.Document;
    // Made on the first locate and then reused; Assign refills it each time.
    if (!doc.ParkedContour) doc.ParkedContour = std::make_unique<TContour>("", "", nullptr, &doc);
    doc.ParkedContour->Assign(work, false);
    doc.LocateTask = real;
    doc.LocateIndex = index;
    // The parked copy becomes the current contour, so unapplied edits stay in use during the pick.
    doc.CurrentContour = doc.ParkedContour.get();
    form_.SetMouseMode(approach ? mmLocateApproach : mmLocateEscape);
    Redraw();
}

const TLangDefFile* TDrawFormContourProps::LangDef()
{
    return form_.Shell() ? form_.Shell()->CurrentLangDef() : nullptr;
}
