#include "wizards/MacroWizardForm.h"

TMacroWizardForm* MacroWizardForm = nullptr;

TMacroWizardForm::TMacroWizardForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    setWindowTitle("Macro-Program Wizard");
}
