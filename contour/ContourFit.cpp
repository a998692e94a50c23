// Settings that let a refused contour through: tried on a copy of the
// contour with the same check, and named as its properties dialog names
// them, so that the message that refuses the contour leads straight to a
// translation that works.
#include "contour/Contour.h"

#include "contour/ContourWords.h"
#include "drawing/DrawDocument.h"
#include "machdata/ParamsDataModule.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int8_t { LeadTangent = 1, LeadNormal = 2, LeadArc = 3 };

// Each try walks the whole path: a contour with more moves than this gets
// the advice alone.
constexpr double TrialBound = 20000;

// A value as a user types it: the multiple of `step` at or above it.
double Typed(double value, double step) { return std::ceil(value / step - 1e-6) * step; }

// The leads worth trying: the one the contour has; the same kind of lead
// in other sizes, the smallest change; an arc on the tool's side; straight
// on along the contour; square to it from the tool's side (into a corner of
// a pocket); an arc on the other side. Sizes from the tool's radius up.
std::vector<TAutoApproachData> Leads(const TAutoApproachData& current, int toolSide, double radius, double step)
{
    std::vector<TAutoApproachData> leads{current};
    auto add = [&](int8_t type, int side, double size) {
        TAutoApproachData lead = current;
        lead.type = type;
        lead.normal_dir = static_cast<int8_t>(side);
        lead.param = Typed(size, step);
        for (const TAutoApproachData& tried : leads)
            if (tried.type == lead.type && tried.normal_dir == lead.normal_dir && tried.param == lead.param) return;
        leads.push_back(lead);
    };
    const std::initializer_list<double> sizes = {1.1, 1.5, 2.0, 3.0, 4.0};
    if (current.type >= LeadTangent && current.type <= LeadArc)
        for (double factor : sizes) add(current.type, current.normal_dir, factor * radius);
    for (double factor : sizes) add(LeadArc, toolSide, factor * radius);
    for (double factor : {2.0, 4.0}) add(LeadTangent, current.normal_dir, factor * radius);
    for (double factor : {1.1, 1.5, 2.0, 4.0}) add(LeadNormal, toolSide, factor * radius);
    for (double factor : sizes) add(LeadArc, 1 - toolSide, factor * radius);
    return leads;
}

struct TTool {
    int number = 0;
    double diameter = 0;  // millimetres
};

// The tools of the database of the same kind as the contour's and smaller,
// the largest first.
std::vector<TTool> SmallerTools(int current)
{
    std::vector<TTool> tools;
    if (!ParamsDataModule) return tools;
    machdata::Table& table = *ParamsDataModule->tbTools;
    if (table.State() != machdata::DataSetState::Browse) return tools;
    const int keep = table.RecNo();
    struct TRow {
        TTool tool;
        int kind = 0;
    };
    std::vector<TRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.push_back({{ParamsDataModule->tbToolsTCode->AsInteger(),
                         ParamsDataModule->tbToolsNominalDiameter->AsFloat()},
                        ParamsDataModule->tbToolsName->AsInteger()});
    if (keep > 0) table.SetRecNo(keep);
    const auto own =
        std::find_if(rows.begin(), rows.end(), [&](const TRow& row) { return row.tool.number == current; });
    if (own == rows.end()) return tools;
    for (const TRow& row : rows)
        if (row.kind == own->kind && row.tool.diameter > 0 && row.tool.diameter < own->tool.diameter)
            tools.push_back(row.tool);
    std::stable_sort(tools.begin(), tools.end(),
                     [](const TTool& a, const TTool& b) { return a.diameter > b.diameter; });
    return tools;
}

} // namespace

std::unique_ptr<TContour> TContour::TrialCopy() const
{
    auto trial = std::make_unique<TContour>("", "", nullptr, drawing);
    trial->AssignEntities(*this, true);
    trial->manualApproach = manualApproach;
    trial->manualEscape = manualEscape;
    trial->depth = depth;
    trial->depthPerPass = depthPerPass;
    trial->defaultFeed = defaultFeed;
    trial->autoApproach = autoApproach;
    // The offset register plays no part in the check: no look-up for it.
    trial->autoApproach.offset_num = 0;
    trial->autoEscape = autoEscape;
    trial->writtenFormat_ = writtenFormat_;
    trial->CalcApproach();
    trial->CalcEscape();
    return trial;
}

std::string TContour::FittingSettings(double toolRadius, TRemedy remedy) const
{
    const TDepthPasses passes = DepthPasses();
    if (elements.Count() == 0 || !compensation_ || !passes.numbers ||
        passes.count * elements.Count() > TrialBound)
        return {};
    const bool inch = drawing && drawing->Units != 0;
    const double step = inch ? 0.01 : 0.1;
    const std::unique_ptr<TContour> trial = TrialCopy();
    std::vector<std::string> items;

    auto leadChanges = [&](const char* kind, const TAutoApproachData& was, const TAutoApproachData& now) {
        const bool newType = now.type != was.type;
        if (newType) items.push_back(std::string(kind) + " type \"" + kLeadTypeNames[now.type] + "\"");
        if ((now.type == LeadNormal || now.type == LeadArc) && (newType || now.normal_dir != was.normal_dir))
            items.push_back(std::string(kind) + " side " + kSideNames[now.normal_dir != 0]);
        if (newType || now.param != was.param)
            items.push_back(std::string(kind) + " " + LeadParamWord(now.type) + " " + ShownLength(now.param));
    };
    // An approach and an escape with which the trial's whole path fits.
    auto leadsFit = [&](double radius) {
        const int side = trial->autoApproach.offset_side;
        const TAutoApproachData base = trial->autoApproach;
        for (TAutoApproachData approach : Leads(autoApproach, side, radius, step)) {
            for (const TAutoApproachData& escape : Leads(autoEscape, side, radius, step)) {
                approach.offset_side = base.offset_side;
                approach.offset_num = base.offset_num;
                trial->autoApproach = approach;
                trial->autoEscape = escape;
                trial->CalcApproach();
                trial->CalcEscape();
                // Only settings that cut the chain and nothing of it.
                if (!trial->CheckCompensation(radius).Fits()) continue;
                leadChanges("Approach", autoApproach, approach);
                leadChanges("Escape", autoEscape, escape);
                return true;
            }
        }
        return false;
    };

    switch (remedy) {
    case TRemedy::Leads:
        if (!leadsFit(toolRadius)) return {};
        break;
    case TRemedy::SmallerTool: {
        bool found = false;
        for (const TTool& tool : SmallerTools(autoApproach.tool_num)) {
            const double radius = RadiusOfTool(tool.diameter);
            if (!trial->CheckChain(radius).verdict.Fits() || !leadsFit(radius)) continue;
            items.insert(items.begin(), "Tool number " + std::to_string(tool.number) + " (diameter " +
                                            ShownLength(2 * radius) + ")");
            found = true;
            break;
        }
        if (!found) return {};
        break;
    }
    case TRemedy::OtherSide:
        trial->autoApproach.offset_side = autoApproach.offset_side == 0 ? 1 : 0;
        trial->CalcApproach();
        if (!trial->CheckChain(toolRadius).verdict.Fits() || !leadsFit(toolRadius)) return {};
        items.insert(items.begin(),
                     std::string("Tool offset side ") + kSideNames[trial->autoApproach.offset_side != 0]);
        break;
    }
    std::string list;
    for (const std::string& item : items) list += (list.empty() ? "" : ", ") + item;
    return list;
}
