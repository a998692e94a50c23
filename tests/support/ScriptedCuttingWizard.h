#pragma once
// A cutting wizard for the properties dialogs' tests: answers with the
// scripted result, writes the scripted estimate on 1, and records what it
// was offered, in which unit and over which window.
#include "tasks/CuttingWizardRunner.h"
#include "tasks/Task.h"

#include <vector>

namespace testsupport {

class ScriptedCuttingWizard : public TCuttingWizardRunner {
public:
    int RunCuttingWizard(QWidget* owner, TCutCond& cond, int units) override
    {
        owners.push_back(owner);
        unitsOffered.push_back(units);
        offered.push_back(cond);
        if (answer == 1) cond = inserted;
        return answer;
    }

    int answer = 2;
    TCutCond inserted;
    std::vector<QWidget*> owners;
    std::vector<int> unitsOffered;
    std::vector<TCutCond> offered;
};

} // namespace testsupport
