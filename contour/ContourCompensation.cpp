// Whether a control accepts the contour's cutter compensation where it comes
// on: the moves in the plane from the one that carries the compensation, as
// the translation writes them, held against the radius of the contour's tool.
#include "contour/Contour.h"

#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

namespace {

// The element as the contour runs it, as a move in the plane.
TCompensatedMove PlaneMove(const TGeomEntity& element, const TTask* contour)
{
    const std::unique_ptr<TGeomEntity> copy = element.Clone(contour);
    const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
    TCompensatedMove move;
    move.start = geometry.start;
    move.end = geometry.end;
    if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get())) {
        move.arc = true;
        move.centre = arc->centre;
        // Any direction but clockwise is written counter-clockwise.
        move.clockwise = arc->IsClockwise();
    }
    return move;
}

bool MovesInPlane(const TCompensatedMove& move) { return move.arc || !PointsEqual(move.start, move.end); }

bool TurnsCompensationOn(const TGeomEntity& element, const TTask* contour)
{
    const TTechCommandArray* commands = element.GetTechCommands(contour);
    if (!commands) return false;
    for (const auto& command : *commands)
        if (command->type == TTechCommand::CutComp && command->prm1 != 0) return true;
    return false;
}

std::string Shown(double value) { return platform::FormatFloat("0.###", value); }

} // namespace

double TContour::CompensationRadius() const
{
    if (!compensation_ || compensation_->prm1 == 0 || autoApproach.tool_num < 0 || !ParamsDataModule) return 0;
    float diameter = 0, length = 0;
    ParamsDataModule->GetToolSize(autoApproach.tool_num, diameter, length);
    return diameter > 0 ? diameter / 2.0 : 0;
}

TContour::TCompensationCheck TContour::CheckCompensation(double toolRadius) const
{
    TCompensationCheck check;
    if (!compensation_ || compensation_->prm1 == 0 || elements.Count() == 0 || autoApproachPath.empty()) return check;
    const bool toolLeft = compensation_->prm1 == 1;

    // From the entry on, the body once and the escape's lead-out: each move
    // remembers which part of the path it belongs to.
    auto verdictFrom = [&](const TIGeomEntitiesArray& approach, std::size_t entry) {
        std::vector<TCompensatedMove> moves;
        std::vector<TPathPart> parts;
        auto add = [&](const TGeomEntity& element, TPathPart part) {
            const TCompensatedMove move = PlaneMove(element, this);
            if (!MovesInPlane(move)) return;
            moves.push_back(move);
            parts.push_back(part);
        };
        for (std::size_t i = entry; i < approach.size(); ++i) add(*approach[i], TPathPart::Approach);
        for (TGeomEntity* element : elements) add(*element, TPathPart::Body);
        for (const auto& element : autoEscapePath) add(*element, TPathPart::Escape);
        TCompensationCheck result;
        result.verdict = CheckCompensatedEntry(moves, toolRadius, toolLeft);
        if (result.verdict.fault != TCompensationFault::None) result.part = parts[result.verdict.move];
        return result;
    };

    // The first pass: compensation comes on with the approach's element that
    // carries it, or with the body's first when none does.
    std::size_t entry = 0;
    while (entry < autoApproachPath.size() && !TurnsCompensationOn(*autoApproachPath[entry], this)) ++entry;
    check = verdictFrom(autoApproachPath, entry);
    if (check.verdict.fault != TCompensationFault::None) return check;

    // A later pass of a chain that is left and entered again comes back from
    // where the escape leaves the tool.
    const TDepthPasses passes = DepthPasses();
    if (!ReentersEachPass() || passes.count < 2) return check;
    const double level = autoApproach.z_work;
    TPointEx left;
    if (!autoEscapePath.empty()) {
        left = dynamic_cast<const TGeomObject&>(*autoEscapePath.back()).end;
    } else {
        const TCompensatedMove last = PlaneMove(*elements[elements.Count() - 1], this);
        left = TPointEx(last.end.x, last.end.y, autoEscape.z_safe);
    }
    const TApproachMoves again = ApproachMoves(left, left.z, level, level, false);
    std::size_t againEntry = again.compensated;
    while (againEntry < again.path.size() && !MovesInPlane(PlaneMove(*again.path[againEntry], this))) ++againEntry;
    return verdictFrom(again.path, againEntry);
}

bool TContour::CompensationFits()
{
    const double radius = CompensationRadius();
    const TCompensationCheck check = CheckCompensation(radius);
    const TCompensationVerdict& verdict = check.verdict;
    std::string text;
    switch (verdict.fault) {
    case TCompensationFault::None: return true;
    case TCompensationFault::ShortEntry:
        text = platform::Format(platform::LoadStr(1460).c_str(), name.c_str(), Shown(verdict.length).c_str(),
                                Shown(radius).c_str());
        break;
    case TCompensationFault::EntryCorner:
        text = platform::Format(platform::LoadStr(1461).c_str(), name.c_str(), Shown(radius).c_str());
        break;
    case TCompensationFault::SmallArc: {
        const int message = check.part == TPathPart::Approach ? 1462 : check.part == TPathPart::Escape ? 1463 : 1464;
        text = platform::Format(platform::LoadStr(message).c_str(), name.c_str(), Shown(verdict.arcRadius).c_str(),
                                Shown(radius).c_str());
        break;
    }
    }
    platform::ShowMessage(text, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}
