#include "tasks/SafetyLevelCheck.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/NcOutput.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tasks/ProcedureBuilders.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

// Who holds a level: the drawing's Initial Settings, or the task's own
// dialog.
enum class THolder { Drawing, Task };

// A level the rapid moves run at: how the messages name it (a string-table
// number), its value and who holds it.
struct TLevel {
    int name;
    double z;
    THolder holder;
};

TLevel HeldLevel(int name, double z, THolder holder) { return {name, z, holder}; }

// A task's work and the levels its rapid moves run at.
struct TWork {
    double top = 0;
    int topName = 0;  // string-table number
    // The work lies under the top, which a level at it clears (a drilling
    // cycle's retract plane); else a level must lie above the top.
    bool clearedAtTop = false;
    int raiseInTask = 0;  // where the task's own levels are raised
    std::vector<TLevel> levels;
};

TWork WorkUnder(int topName, double top, int raiseInTask, std::vector<TLevel> levels)
{
    TWork work;
    work.top = top;
    work.topName = topName;
    work.raiseInTask = raiseInTask;
    work.levels = std::move(levels);
    return work;
}

// Per procedure number with a path: the index of its top T, of the
// machining Z it cuts at where it has no top, and of its clearance C; -1
// where it has none.
struct TProcedureLevels {
    int top, machiningZ, clearance;
};
constexpr std::array<TProcedureLevels, Plenwork::FirstPattern> PathLevels = {{
    {-1, 9, 8}, {-1, 9, 8}, {-1, 7, 6}, {4, -1, 3}, {5, -1, 4}, {4, -1, 3}, {-1, 6, 5}, {-1, 8, 7},
    {6, -1, 5}, {6, -1, 5}, {7, -1, 6}, {6, -1, 5}, {6, -1, 5}, {7, -1, 6}, {5, -1, 4},
}};
constexpr TProcedureLevels SpiralPocketLevels = {4, -1, 3};
// The back bore cuts upwards from under the work, from its retract plane.
constexpr int BackBoring = 30;

// A procedure crosses at the drawing's safety level and comes down to its
// clearance C at rapid.
std::optional<TWork> PathProcedureLevels(const Plenwork::TProcedure& p, double safetyLevel)
{
    const int number = p.procedureNumber;
    const TProcedureLevels at = number == Plenwork::LastProcedure ? SpiralPocketLevels
                                : number >= 0 && number < Plenwork::FirstPattern
                                    ? PathLevels[static_cast<std::size_t>(number)]
                                    : TProcedureLevels{-1, -1, -1};
    const Plenwork::TProcedureParams q(p);
    std::vector<TLevel> levels = {HeldLevel(1666, safetyLevel, THolder::Drawing)};
    if (at.clearance >= 0 && q.Has(at.clearance)) levels.push_back(HeldLevel(1671, q[at.clearance], THolder::Task));
    if (at.top >= 0 && q.Has(at.top)) return WorkUnder(1675, q[at.top], 1681, levels);
    if (at.machiningZ >= 0 && q.Has(at.machiningZ)) return WorkUnder(1676, q[at.machiningZ], 1681, levels);
    return std::nullopt;
}

// A drilling cycle crosses to its positions at the drawing's safety level
// and returns to its initial level I, where the dialect writes it; its work
// lies under its retract plane R.
std::optional<TWork> DrillingCycleLevels(const Plenwork::TProcedure& cycle, const TRapidLevels& levels)
{
    const int number = cycle.procedureNumber;
    const Plenwork::TProcedureParams q(cycle);
    const int r = Plenwork::CycleWordParam(number, 'R');
    if (number == BackBoring || r < 0 || !q.Has(r)) return std::nullopt;
    std::vector<TLevel> held = {HeldLevel(1666, levels.safetyLevel, THolder::Drawing)};
    const int i = Plenwork::CycleWordParam(number, 'I');
    if (i >= 0 && q.Has(i) && Plenwork::CycleWritesWord(number, 'I', levels.lang))
        held.push_back(HeldLevel(1672, q[i], THolder::Task));
    TWork work = WorkUnder(1677, q[r], 1681, held);
    work.clearedAtTop = true;
    return work;
}

// The drilling cycle a position pattern drills with: the cycle directly
// before it in the task list.
const Plenwork::TProcedure* DrillingCycleOf(const TTask& task)
{
    const auto* pattern = dynamic_cast<const Plenwork::TProcedure*>(&task);
    return pattern ? pattern->PrecedingCycle() : nullptr;
}

// The one place that knows, per kind of task, where its work stands and
// which levels its rapid moves run at; none for a kind that holds none.
std::optional<TWork> TaskRapidLevels(const TTask& task, const TRapidLevels& levels)
{
    if (const auto* contour = dynamic_cast<const TContour*>(&task))
        return WorkUnder(1673, contour->autoApproach.z_work, 1679,
                         {HeldLevel(1666, levels.safetyLevel, THolder::Drawing),
                          HeldLevel(1667, levels.initialZ, THolder::Drawing),
                          HeldLevel(1668, contour->autoApproach.z_safe, THolder::Task),
                          HeldLevel(1669, contour->autoEscape.z_safe, THolder::Task)});
    if (const auto* pocket = dynamic_cast<const TPocket*>(&task))
        return WorkUnder(1674, pocket->top, 1680,
                         {HeldLevel(1666, levels.safetyLevel, THolder::Drawing),
                          HeldLevel(1670, pocket->safe_level, THolder::Task)});
    if (const auto* procedure = dynamic_cast<const Plenwork::TProcedure*>(&task)) {
        if (procedure->IsCycle()) return DrillingCycleLevels(*procedure, levels);
        // A pattern positions the tool for the cycle before it, and the
        // control takes it from position to position at the cycle's levels.
        if (procedure->IsPattern()) {
            const Plenwork::TProcedure* cycle = DrillingCycleOf(*procedure);
            return cycle ? DrillingCycleLevels(*cycle, levels) : std::nullopt;
        }
        return PathProcedureLevels(*procedure, levels.safetyLevel);
    }
    return std::nullopt;
}

// Where the drawing's levels are raised (a string-table number).
int RaisedInInitialSettings() { return 1678; }

// Whether the level clears the work, as the program prints them. A level
// that is no number, or none without end, clears nothing.
bool ClearsTheWork(const TWork& work, double z, const TRapidLevels& levels)
{
    if (!std::isfinite(z)) return false;
    const auto printed = [&](double v) { return levels.lang ? LengthAsRead(*levels.lang, v, levels.inches) : v; };
    const double level = printed(z), top = printed(work.top);
    return work.clearedAtTop ? level >= top : level > top;
}

// Who reads the lines: the translation's refusal says where each level is
// raised; a task's dialog, where the drawing's are; Initial Settings takes
// only the drawing's levels, and says nothing of where.
enum class TReader { Translation, TaskDialog, InitialSettings };

// One line per level that does not clear the work, each on a line of its
// own: the level, its value and the top it does not clear, then where it
// is raised.
std::string ShortfallLines(const TWork& work, const TRapidLevels& levels, TReader reader)
{
    std::string lines;
    for (const TLevel& level : work.levels) {
        const bool drawing = level.holder == THolder::Drawing;
        if (ClearsTheWork(work, level.z, levels) || (reader == TReader::InitialSettings && !drawing)) continue;
        if (!lines.empty()) lines += "\n";
        lines += platform::Format(platform::LoadStr(work.clearedAtTop ? 1663 : 1662).c_str(),
                                  platform::LoadStr(level.name).c_str(), platform::FloatToStr(level.z).c_str(),
                                  platform::LoadStr(work.topName).c_str(), platform::FloatToStr(work.top).c_str());
        const int raisedIn = reader == TReader::InitialSettings ? 0
                             : drawing                          ? RaisedInInitialSettings()
                             : reader == TReader::Translation   ? work.raiseInTask
                                                                : 0;
        if (raisedIn != 0) lines += " " + platform::LoadStr(raisedIn);
    }
    return lines;
}

} // namespace

TRapidLevels RapidLevelsOf(const TDrawDocument& drawing, const TLangDefFile* lang)
{
    return {drawing.SafetyLevel, drawing.InitialPoint.z, lang, drawing.Units != 0};
}

bool CheckSafetyLevel(const TTask& task, const TRapidLevels& levels)
{
    const std::optional<TWork> work = TaskRapidLevels(task, levels);
    if (!work) return true;
    const std::string lines = ShortfallLines(*work, levels, TReader::Translation);
    if (lines.empty()) return true;
    const Plenwork::TProcedure* cycle = DrillingCycleOf(task);
    const std::string text =
        cycle ? platform::Format(platform::LoadStr(1665).c_str(), task.name.c_str(), cycle->name.c_str(), lines.c_str())
              : platform::Format(platform::LoadStr(1661).c_str(), task.name.c_str(), lines.c_str());
    platform::ShowMessage(text, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

std::string SafetyLevelWarning(const std::vector<std::unique_ptr<TTask>>& tasks, const TRapidLevels& levels)
{
    for (const auto& task : tasks) {
        // A pattern is held to its cycle's levels, of which the cycle warns.
        if (DrillingCycleOf(*task)) continue;
        const std::optional<TWork> work = TaskRapidLevels(*task, levels);
        if (!work) continue;
        const std::string lines = ShortfallLines(*work, levels, TReader::InitialSettings);
        if (!lines.empty())
            return platform::Format(platform::LoadStr(1664).c_str(), task->name.c_str(), lines.c_str());
    }
    return {};
}

std::string TaskLevelWarning(const TTask& task, const TRapidLevels& levels)
{
    if (DrillingCycleOf(task)) return {};
    const std::optional<TWork> work = TaskRapidLevels(task, levels);
    if (!work) return {};
    const std::string lines = ShortfallLines(*work, levels, TReader::TaskDialog);
    if (lines.empty()) return {};
    return platform::Format(platform::LoadStr(1664).c_str(), task.name.c_str(), lines.c_str());
}
