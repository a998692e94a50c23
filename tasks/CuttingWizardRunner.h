#pragma once
// The cutting wizard as the properties dialogs of contours, pockets and
// procedures open it: modally, on a cutting-conditions record of their own.
// The workbench implements it; the dialogs only know this interface.
#include <optional>

class QWidget;
class TLangDefFile;
struct TCutCond;

class TCuttingWizardRunner {
public:
    // Shows the wizard modally over owner, opening in units (0 millimetres,
    // 1 inches: the unit of the field it fills). 1 when the user inserted the
    // estimate: cond then holds its spindle speed (negative for
    // counter-clockwise) and its feed rate in units a minute, whichever unit
    // the wizard computed in; 2 when cancelled or closed, cond untouched.
    virtual int RunCuttingWizard(QWidget* owner, TCutCond& cond, int units) = 0;

protected:
    ~TCuttingWizardRunner() = default;
};

// What the "&Wizard..." buttons do: the wizard on a record made from the
// definition's default feed and spindle speed, in the unit of the drawing
// whose task the dialog edits; the estimate when the user inserted it,
// nothing when there is no wizard or it was cancelled.
std::optional<TCutCond> AskCuttingWizard(TCuttingWizardRunner* wizard, QWidget* owner, const TLangDefFile* lang,
                                         int units);
