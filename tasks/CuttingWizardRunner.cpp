/*
 * Runs the wizard on a fresh local record and hands it back only for answer 1, discarding it
 * otherwise.
 */
#include "tasks/CuttingWizardRunner.h"

#include "tasks/Task.h"

std::optional<TCutCond> AskCuttingWizard(TCuttingWizardRunner* wizard, QWidget* owner, const TLangDefFile* lang,
                                         int units)
{
    if (!wizard) return std::nullopt;
    TCutCond cond(lang);
    if (wizard->RunCuttingWizard(owner, cond, units) != 1) return std::nullopt;
    return cond;
}
