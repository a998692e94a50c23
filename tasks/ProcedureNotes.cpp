// What a procedure's text will not say as its values do, told before it is
// written: values that build no path at all, a path built for another tool
// than the one changed to, and the values of a drilling cycle that the
// dialect's block has no word for.
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/ProcedureBuilders.h"

#include <cmath>

namespace Plenwork {

namespace {

// The tolerance within which the dialog takes a tool's diameter for the
// value D without asking.
constexpr double DiameterTolerance = 0.001;

} // namespace

std::vector<std::string> TProcedure::TranslationNotes(const TLangDefFile& lang,
                                                      const ToolDiameterLookup& toolDiameter) const
{
    std::vector<std::string> notes;
    // A refused procedure writes no path and no cycle block: said at every
    // translation, not only when the refusal was first found.
    if (Refused()) return {platform::Format(platform::LoadStr(1500).c_str(), name.c_str()) + RefusedValueText()};
    if (!pathBuilt_) return notes;

    const int diameterIndex = DiameterParamOf(procedureNumber);
    double toolSize = 0;
    if (diameterIndex >= 0 && toolNumber >= 0 && toolDiameter && toolDiameter(toolNumber, toolSize)) {
        const double d = Param(diameterIndex);
        if (IsSpecified(d) && std::fabs(d - toolSize) >= DiameterTolerance)
            notes.push_back(platform::Format(platform::LoadStr(1480).c_str(), name.c_str(),
                                             platform::FloatToStr(d).c_str(), toolNumber,
                                             platform::FormatFloat("0.###", toolSize).c_str()));
    }

    const std::vector<TDroppedCycleValue> dropped = DroppedCycleValues(*this, lang);
    if (!dropped.empty()) {
        std::string list;
        for (const TDroppedCycleValue& v : dropped) {
            if (!list.empty()) list += ", ";
            list += std::string(1, v.letter) + " " + platform::FloatToStr(v.value);
            if (v.word != v.letter) list += std::string(" (as ") + v.word + ")";
        }
        const std::string code = CycleCodeOf(procedureNumber);
        notes.push_back(
            platform::Format(platform::LoadStr(1481).c_str(), name.c_str(), code.c_str(), list.c_str()));
    }
    return notes;
}

std::string TProcedure::RefusedValueText() const
{
    const char letter = ParamLetterOf(procedureNumber, refusedParam_);
    if (!Refused() || letter == 0) return {};
    const double value = Param(refusedParam_);
    const std::string shown = IsSpecified(value) ? platform::FloatToStr(value) : platform::LoadStr(1742);
    const std::string named(1, letter);
    if (refusedForLength_)
        return " " + platform::Format(platform::LoadStr(1741).c_str(), named.c_str(), shown.c_str(),
                                      platform::FloatToStr(double(PathBound)).c_str());
    return " " + platform::Format(platform::LoadStr(1740).c_str(), named.c_str(), shown.c_str());
}

} // namespace Plenwork
