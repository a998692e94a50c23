// The automatic approach and escape paths of a contour, built from their
// parameter records and the ends of the chain: the approach brings the tool
// from the end of the manual approach (or the workpiece's initial point) down
// to the first point of the chain with cutter compensation on, the escape
// leaves the last point and lifts the tool with compensation off.
#include "contour/Contour.h"
#include "contour/ContourEnds.h"

#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "machdata/ParamsDataModule.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int8_t { ApproachNone = 0, ApproachTangent = 1, ApproachNormal = 2, ApproachArc = 3 };

TPointEx Rot90(const TPointEx& v) { return {-v.y, v.x, 0}; }

TPointEx At(const TPointEx& p, double z) { return {p.x, p.y, z}; }

// The point at distance `param` on the tangent: behind the chain's start,
// beyond its end.
TPointEx TangentPoint(const TChainEnd& end, double param, bool approach)
{
    const TPointEx step = end.travel * param;
    return approach ? end.p - step : end.p + step;
}

// The lead point of a normal lead-in or lead-out: on the left of travel for
// normal side 0, on the right for 1.
TPointEx NormalPoint(const TChainEnd& end, const TPointEx& tangent, int8_t normalDir, bool approach)
{
    const TPointEx turned = Rot90(tangent - end.p);
    const bool plus = approach ? normalDir == 1 : normalDir == 0;
    return plus ? end.p + turned : end.p - turned;
}

// The quarter circle of radius `param` tangent to the chain at its end, on
// the side given by the normal side; it ends (approach) or starts (escape)
// there.
std::unique_ptr<TArcEntity> LeadArc(const TChainEnd& end, const TAutoApproachData& record, bool approach,
                                    double level)
{
    const TPointEx p = At(end.p, level);
    TPointEx centre;
    int dir;
    if (!end.isArc) {
        // The travel direction is that of the oriented copy, so its left
        // normal is the left of travel.
        const TPointEx left = Rot90(end.travel);
        centre = record.normal_dir == 0 ? p + left * record.param : p - left * record.param;
        dir = record.normal_dir == 0 ? -1 : 1;
    } else {
        const bool outwards = (record.normal_dir == 0 && end.dir == 1) || (record.normal_dir == 1 && end.dir == -1);
        const TPointEx radial(std::cos(end.angle), std::sin(end.angle), 0);
        centre = p + radial * (outwards ? record.param : -record.param);
        dir = record.normal_dir == 0 ? -1 : 1;
    }
    centre.z = level;
    return std::make_unique<TArcEntity>(p, centre, record.param, Pi / 2, dir, !approach);
}

// Whether a path element goes anywhere in the plane, beyond the tolerance.
bool MovesInPlane(const TGeomEntity& element)
{
    const auto& geometry = dynamic_cast<const TGeomObject&>(element);
    return !PointsEqual(geometry.start, geometry.end);
}

std::unique_ptr<TLineEntity> Line(const TPointEx& from, const TPointEx& to, bool rapid, double feed)
{
    auto line = std::make_unique<TLineEntity>(from, to);
    line->rapid = rapid ? 1 : 0;
    if (!rapid) line->feed = feed;
    return line;
}

TTechCommand Command(uint8_t type, int32_t action, double value, double defaultFeed)
{
    TTechCommand command(defaultFeed);
    command.type = type;
    command.prm1 = action;
    command.prm2 = value;
    command.nf = 1;
    return command;
}

void Prepend(TTechCommandArray& commands, const TTechCommand& command)
{
    commands.insert(commands.begin(), std::make_unique<TTechCommand>(command));
}

} // namespace

TTechCommandArray& TContour::OwnElement(TGeomEntity& element)
{
    // A generated element is the contour's own, whether or not the contour
    // counts as a user of drawing entities.
    element.ownerCommands.push_back(std::make_unique<TTechCommandArrayStruct>(this, 0, true, defaultFeed));
    return element.ownerCommands.back()->commands;
}

TContour::TApproachMoves TContour::ApproachMoves(const TPointEx& origin, double originZ, double level,
                                                 double topLevel, bool firstPass) const
{
    const TAutoApproachData& record = autoApproach;
    const TChainEnd end = ChainEnd(*elements[0], this, true);
    const TPointEx p = At(end.p, level);

    // The lead-in element, and where it starts.
    std::unique_ptr<TGeomEntity> leadIn;
    switch (record.type) {
    case ApproachTangent: leadIn = Line(At(TangentPoint(end, record.param, true), level), p, false, 0); break;
    case ApproachNormal: {
        const TPointEx tangent = TangentPoint(end, record.param, true);
        leadIn = Line(At(NormalPoint(end, tangent, record.normal_dir, true), level), p, false, 0);
        break;
    }
    case ApproachArc: leadIn = LeadArc(end, record, true, level); break;
    default: break;
    }

    TApproachMoves moves;
    TIGeomEntitiesArray& path = moves.path;
    if (!leadIn) {
        // Across above the work to a point behind the chain's start, in from
        // there the way the tool then cuts (compensation coming on), down at
        // rapid to the clearance and at the plunge feed from there: the
        // control holds the tool where its first cut begins while it goes
        // down, and no move descends while it crosses the part. Where the
        // chain closes in an inside corner the tool comes the way the last
        // element runs into it, along that element where it is an arc, so
        // that the control takes it down in that corner as it turns it.
        const double high = std::max(record.z_safe, level);
        const double clearance = std::min(high, std::max(ClearanceLevel(topLevel), level));
        const double startZ = firstPass ? origin.z : originZ;
        TPointEx entryEnd = p;
        TPointEx way = end.travel;
        std::unique_ptr<TGeomEntity> tail;
        if (ClosesInInsideCorner()) {
            const TGeomEntity& last = *elements[elements.Count() - 1];
            const TChainEnd into = ChainEnd(last, this, false);
            way = into.travel;
            if (into.isArc) {
                const TChainEnd from = ChainEnd(last, this, true);
                entryEnd = from.p;
                way = from.travel;
                tail = ElementPart(last, this, 1, high);
                tail->feed = record.feed > 0 ? record.feed : record.z_feed;
            }
        }
        const TPointEx behind = entryEnd - way * EntryLength();
        if (startZ != high) path.push_back(Line(At(origin, startZ), At(origin, high), true, 0));
        if (!PointsEqual(origin, behind)) path.push_back(Line(At(origin, high), At(behind, high), true, 0));
        moves.compensated = path.size();
        path.push_back(Line(At(behind, high), At(entryEnd, high), true, 0));
        if (tail) path.push_back(std::move(tail));
        if (high > clearance) path.push_back(Line(At(p, high), At(p, clearance), true, 0));
        if (clearance > level) path.push_back(Line(At(p, clearance), p, false, record.z_feed));
        return moves;
    }
    leadIn->feed = record.feed;
    const TPointEx s = dynamic_cast<const TGeomObject&>(*leadIn).start;
    // Up to the safe level, across it in two steps (compensation comes on
    // along the first), down quickly half way to the first pass's level and
    // at the plunge feed the rest, then the lead-in. The second step
    // arrives along the lead-in's own direction, from the lead's length
    // behind its start: the control then holds the compensated tool where
    // the lead-in starts while it goes down, not at a corner that would
    // reach into the contour.
    const double middle = ClearanceLevel(topLevel);
    const TPointEx behind = s - ChainEnd(*leadIn, this, true).travel * record.param;
    path.push_back(Line(At(origin, originZ), At(origin, record.z_safe), true, 0));
    path.push_back(Line(At(origin, record.z_safe), At(behind, record.z_safe), true, 0));
    path.push_back(Line(At(behind, record.z_safe), At(s, record.z_safe), true, 0));
    path.push_back(Line(At(s, record.z_safe), At(s, middle), true, 0));
    path.push_back(Line(At(s, middle), At(s, level), false, record.z_feed));
    path.push_back(std::move(leadIn));
    moves.compensated = 1;
    return moves;
}

TPointEx TContour::ApproachOrigin() const
{
    if (!manualApproach.empty())
        return {manualApproach.back().x, manualApproach.back().y, manualApproach.back().z};
    return drawing ? drawing->InitialPoint : TPointEx(0, 0, 0);
}

bool TContour::AttachApproachCommands(TApproachMoves& moves, bool toolChange)
{
    std::vector<TTechCommandArray*> commands;
    for (const auto& element : moves.path) commands.push_back(&OwnElement(*element));
    // Each command goes ahead of its element's move, which it must govern.
    // Compensation comes on with a move in the plane, which the control
    // takes for its entry move: where the approach only goes up or down
    // there, it waits for the next element that moves in the plane, or for
    // the body when none does (no lead-in, straight above the start).
    std::size_t entry = moves.compensated;
    while (entry < moves.path.size() && !MovesInPlane(*moves.path[entry])) ++entry;
    const bool onBody = entry >= moves.path.size();
    if (!onBody && compensation_) Prepend(*commands[entry], *compensation_);
    if (toolChange && autoApproach.tool_num >= 0 && !commands.empty())
        Prepend(*commands[0], Command(TTechCommand::ChangeTool, 0, autoApproach.tool_num, defaultFeed));
    return onBody;
}

void TContour::CalcApproach()
{
    if (elements.Count() == 0) return;
    autoApproachPath.clear();
    const TPointEx initial = drawing ? drawing->InitialPoint : TPointEx(0, 0, 0);
    TApproachMoves moves = ApproachMoves(ApproachOrigin(), initial.z, autoApproach.z_work, autoApproach.z_work, true);
    const int offsetNumber = ApproachOffsetNumber();
    compensation_ = std::make_unique<TTechCommand>(
        Command(TTechCommand::CutComp, autoApproach.offset_side + 1, offsetNumber, defaultFeed));
    compensationOnBody_ = AttachApproachCommands(moves, true);
    autoApproachPath = std::move(moves.path);
}

int TContour::ApproachOffsetNumber()
{
    TAutoApproachData& record = autoApproach;
    if (record.offset_num != -1) return record.offset_num;
    // Without a tools database there is nothing to look up or add to.
    TParamsDataModule* tools = ParamsDataModule;
    if (!tools) return 0;
    const int number = tools->GetToolOffsetNumber(record.tool_num);
    if (number != -1) return number;
    // A contour without a name (a pocket's outline or island, a copy a
    // dialog works on) is never cut with its own compensation, and the task
    // it comes from has asked already: it asks nothing and keeps its tool.
    if (name.empty()) return 0;

    bool add = false;
    if (record.tool_num != -1) {
        const std::string question = platform::Format(platform::LoadStr(269).c_str(), record.tool_num, name.c_str());
        add = platform::ShowMessage(question, {}, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
    }
    if (!add) {
        // A path of its own needs a tool the database knows; the plain
        // type-0 move keeps the tool it was given.
        if (record.type != ApproachNone) record.tool_num = -1;
        return 0;
    }
    // The new tool's compensation offset is its own number: offset 0 would
    // cut on the drawn line.
    if (!tools->InsertTool(record.tool_num, record.tool_num, kDefaultToolDiameter, kDefaultToolType, kDefaultToolMaterial,
                           kDefaultToolTeeth)) {
        record.tool_num = -1;
        return 0;
    }
    const int added = tools->GetToolOffsetNumber(record.tool_num);
    return added == -1 ? 0 : added;
}

TIGeomEntitiesArray TContour::EscapeMoves(double level)
{
    const TAutoApproachData& record = autoEscape;
    const TChainEnd end = ExitPoint();
    const TPointEx p = At(end.p, level);

    std::unique_ptr<TGeomEntity> leadOut;
    switch (record.type) {
    case ApproachTangent: leadOut = Line(p, At(TangentPoint(end, record.param, false), level), false, 0); break;
    case ApproachNormal: {
        const TPointEx tangent = TangentPoint(end, record.param, false);
        leadOut = Line(p, At(NormalPoint(end, tangent, record.normal_dir, false), level), false, 0);
        break;
    }
    case ApproachArc: leadOut = LeadArc(end, record, false, level); break;
    default: return {};
    }
    leadOut->feed = record.feed;
    const TPointEx out = dynamic_cast<const TGeomObject&>(*leadOut).end;
    TIGeomEntitiesArray path;
    path.push_back(std::move(leadOut));
    // Up at the plunge feed; compensation goes once the tool is clear.
    path.push_back(Line(At(out, level), At(out, record.z_safe), false, record.z_feed));
    for (const auto& element : path) OwnElement(*element);
    path.back()->GetTechCommands(this)->push_back(
        std::make_unique<TTechCommand>(Command(TTechCommand::CutComp, 0, defaultFeed, defaultFeed)));
    return path;
}

void TContour::CalcEscape()
{
    if (elements.Count() == 0) return;
    autoEscapePath = EscapeMoves(autoApproach.z_work - depth);
}
