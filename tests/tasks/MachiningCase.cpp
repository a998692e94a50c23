#include "tests/tasks/MachiningCase.h"

#include "tests/support/MessageScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace machining {

Workbench::Workbench(bool inch) : IsoWorkbench(inch ? 1 : 25)
{
    host.drawing.Units = inch ? 1 : 0;
    if (inch) std::replace(host.programFrame.begin(), host.programFrame.end(), std::string("G21"), std::string("G20"));
}

void Workbench::TranslateAll(Case& c)
{
    testsupport::MessageScript messages;
    list.TranslateAllTasks();
    c.messages = messages.Texts();
    std::ostringstream numbered;
    int number = 0;
    for (const std::string& line : Text()) {
        ++number;
        const bool bare = line.find_first_not_of(" \t") == std::string::npos || line == "%";
        numbered << (bare ? "" : "N" + std::to_string(number) + " ") << line << "\r\n";
    }
    c.program = numbered.str();
}

double Rounded(double value, double step) { return std::round(value / step) * step; }

std::string Text(double value)
{
    std::ostringstream out;
    out.precision(6);
    out << (std::abs(value) < 1e-12 ? 0.0 : value);
    return out.str();
}

} // namespace machining
