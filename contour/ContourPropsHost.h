#pragma once
// What the contour properties dialog asks of the drawing window whose
// contour it edits. The drawing window implements it; tests give one of
// their own.
#include "tasks/TaskProgramHost.h"

class TContour;
class TCuttingWizardRunner;
class TLangDefFile;

// The drawing's program as TTaskProgramHost says.
class TContourPropsHost : public TTaskProgramHost {
public:
    // The drawing shows this contour as its current one (the working copy
    // while the dialog is open, the real contour again afterwards).
    virtual void ShowContour(TContour* contour) = 0;
    virtual void Redraw() = 0;
    // A change reached the real contour: the drawing is modified and the
    // contour's task-list row shows its name, description and state. Not
    // called for a pocket's boundary or island.
    virtual void ContourApplied(TContour& contour, bool row) = 0;
    // Starts picking a manual approach (or escape) point: the drawing keeps a
    // copy of work as its parked contour, real as the task to locate for and
    // index as the move; the click re-opens the dialog on them.
    virtual void StartLocate(const TContour& work, TContour* real, int index, bool approach) = 0;
    // The current language definition; null when there is none.
    virtual const TLangDefFile* LangDef() = 0;
    // The cutting wizard behind the "&Wizard..." button; null without one.
    virtual TCuttingWizardRunner* CuttingWizard() { return nullptr; }

protected:
    ~TContourPropsHost() = default;
};
