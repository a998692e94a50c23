#pragma once
// The contour properties dialog of a drawing window's contours: what the
// dialog asks of the window, and the picked point that opens it again.
#include "contour/ContourPropsHost.h"
#include "tasks/Task.h"

class TDrawForm;

class TDrawFormContourProps final : public TContourPropsHost, public TTaskPropertiesEditor {
public:
    explicit TDrawFormContourProps(TDrawForm& form) : form_(form) {}

    // TTaskPropertiesEditor
    bool EditContour(TContour& contour) override;
    // A point picked in mouse mode 7 (approach) or 8 (escape): the dialog
    // opens again on the parked contour, for the task it was opened for.
    void Located(bool approach, double x, double y);

    // TContourPropsHost
    ProgEdit::TProgramEditModel* ProgramEditor() override;
    void RenameTaskText(const std::string& oldName, const std::string& newName) override;
    void ShowContour(TContour* contour) override;
    void Redraw() override;
    void ContourApplied(TContour& contour, bool row) override;
    void StartLocate(const TContour& work, TContour* real, int index, bool approach) override;
    const TLangDefFile* LangDef() override;
    TCuttingWizardRunner* CuttingWizard() override;

private:
    TDrawForm& form_;
};
