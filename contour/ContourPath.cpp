// A contour's path in the order its translation writes it: the automatic
// approach, the body at every depth pass with the moves from one pass to the
// next, and the way out of the cut. The NC writer and the compensation check
// both walk it, so that what is checked is what is written.
#include "contour/Contour.h"

#include "geometry/ArcObject.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"

#include <algorithm>

namespace {

// Where the element starts or ends as the contour runs it.
TPointEx Travel(const TGeomEntity& element, const TTask* contour, bool atStart)
{
    const std::unique_ptr<TGeomEntity> copy = element.Clone(contour);
    const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
    return atStart ? geometry.start : geometry.end;
}

// Puts the working level back however the passes end.
class TLevelGuard {
public:
    explicit TLevelGuard(double& level) : level_(level), saved_(level) {}
    ~TLevelGuard() { level_ = saved_; }
    TLevelGuard(const TLevelGuard&) = delete;
    TLevelGuard& operator=(const TLevelGuard&) = delete;
    double Saved() const { return saved_; }

private:
    double& level_;
    double saved_;
};

} // namespace

double TContour::ClearanceLevel(double topLevel) const
{
    return autoApproach.z_safe - (autoApproach.z_safe - topLevel) * 0.5;
}

std::size_t TContour::CommandsBeforeSpindle() const
{
    if (autoApproachPath.empty()) return 0;
    const TTechCommandArray* commands = autoApproachPath.front()->GetTechCommands(this);
    return commands && !commands->empty() && commands->front()->type == TTechCommand::ChangeTool ? 1 : 0;
}

void TContour::WalkPath(TPathSink& sink)
{
    if (!autoApproachPath.empty()) {
        sink.Section(TPathPart::Approach);
        const std::size_t written = CommandsBeforeSpindle();
        for (std::size_t i = 0; i < autoApproachPath.size(); ++i)
            sink.Element(*autoApproachPath[i], {TPathPart::Approach, -1, 0}, i == 0, i == 0 ? written : 0);
    }

    sink.Section(TPathPart::Body);
    // An empty chain has no body to cut and no moves between passes.
    if (elements.Count() > 0) {
        const TDepthPasses passes = DepthPasses();
        TLevelGuard guard(autoApproach.z_work);
        const double top = guard.Saved();
        bool compensateOnBody = compensationOnBody_;
        // PassesFit holds the count far below the range of an int.
        const int count = static_cast<int>(passes.count);
        for (int pass = 0; pass < count; ++pass) {
            autoApproach.z_work = top - passes.Level(pass);
            if (pass > 0) compensateOnBody = ChangePass(sink, top - passes.Level(pass - 1), top, pass);
            for (int i = 0; i < elements.Count(); ++i) {
                const TPathPlace place{TPathPart::Body, i, pass};
                if (i == 0 && compensateOnBody && compensation_) sink.Command(*compensation_, place);
                sink.Element(*elements[i], place, false, 0);
            }
        }
    }

    // The approach switched compensation on: it must not outlive the
    // contour even when no escape path switches it off.
    if (!autoEscapePath.empty() || !autoApproachPath.empty()) {
        const TDepthPasses passes = DepthPasses();
        const int last = passes.numbers ? static_cast<int>(passes.count) - 1 : 0;
        // A chain closed in an inside corner goes on round that corner
        // first, at the level of its last pass.
        const double lastLevel = autoApproach.z_work - (passes.numbers ? passes.Level(last) : 0);
        if (elements.Count() > 0)
            if (const std::unique_ptr<TGeomEntity> overlap = ExitOverlap(lastLevel))
                sink.Element(*overlap, {TPathPart::Escape, -1, last}, false, 0);
        if (!autoEscapePath.empty()) sink.Section(TPathPart::Escape);
        LeaveLevel(sink, autoApproach.z_work - depth, true, last);
    }
}

double TContour::PassChangeSize() const
{
    // Out as the escape leaves (or straight up) with compensation off, and
    // in again as the approach came; else up, over and down at most.
    if (ReentersEachPass()) return double(autoEscapePath.size() + autoApproachPath.size()) + 2;
    return 3;
}

bool TContour::ReentersEachPass() const
{
    const int count = elements.Count();
    if (count == 0 || autoApproachPath.empty()) return false;
    if (count > 1) return !PointsEqual(Travel(*elements[count - 1], this, false), Travel(*elements[0], this, true));
    const auto* arc = dynamic_cast<const TArcObject*>(elements[0]);
    return !arc || arc->kind != TGeomObject::KindCircle;
}

TPointEx TContour::LeaveLevel(TPathSink& sink, double level, bool stored, int pass)
{
    const TPathPlace place{TPathPart::Escape, -1, pass};
    const TIGeomEntitiesArray built = stored ? TIGeomEntitiesArray() : EscapeMoves(level);
    const TIGeomEntitiesArray& escape = stored ? autoEscapePath : built;
    if (!escape.empty()) {
        for (const auto& element : escape) sink.Element(*element, place, false, 0);
        return dynamic_cast<const TGeomObject&>(*escape.back()).end;
    }
    // No escape path: the tool leaves the cut straight up to the escape's
    // safe level, still held off the contour, so that the control's move
    // off the offset runs above the part and not sideways through it.
    TPointEx above;
    if (elements.Count() > 0) {
        const TPointEx last = ExitPoint().p;
        above = TPointEx(last.x, last.y, autoEscape.z_safe);
        TLineEntity up(TPointEx(last.x, last.y, level), above);
        up.rapid = 1;
        OwnElement(up);
        sink.Element(up, place, false, 0);
    }
    TTechCommand off(defaultFeed);
    off.type = TTechCommand::CutComp;
    off.prm1 = 0;
    off.nf = 1;
    sink.Command(off, place);
    return above;
}

bool TContour::ChangePass(TPathSink& sink, double previousLevel, double topLevel, int pass)
{
    const int count = elements.Count();
    const TPointEx first = Travel(*elements[0], this, true);
    const TPointEx last = Travel(*elements[count - 1], this, false);
    const double level = autoApproach.z_work;
    if (ReentersEachPass()) {
        // The compensated tool cannot turn back along an open chain: it
        // would swing round the start on the wrong side. It leaves the cut
        // as the escape does and comes in again as the approach did.
        const TPointEx left = LeaveLevel(sink, previousLevel, false, pass - 1);
        TApproachMoves moves = ApproachMoves(left, left.z, level, topLevel, false);
        const bool onBody = AttachApproachCommands(moves, false);
        for (const auto& element : moves.path) sink.Element(*element, {TPathPart::Approach, -1, pass}, false, 0);
        return onBody;
    }
    const TPathPlace place{TPathPart::Body, -1, pass};
    auto move = [&](const TPointEx& from, const TPointEx& to, bool rapid) {
        TLineEntity line(from, to);
        line.rapid = rapid ? 1 : 0;
        if (!rapid) line.feed = autoApproach.z_feed;
        OwnElement(line);
        sink.Element(line, place, false, 0);
    };
    if (PointsEqual(last, first)) {
        // A closed chain, and a full circle, goes straight down where it
        // starts, feeding through the cut of the pass before: where the last
        // element ended, which is its start to the tolerance, so that no
        // move of a rounding's length runs in the plane.
        move({last.x, last.y, previousLevel}, {last.x, last.y, level}, false);
        return false;
    }
    // Up at rapid to the safe level, over to the clearance above the start
    // and at the plunge feed from there.
    const double safe = autoApproach.z_safe;
    const double clearance = std::max(ClearanceLevel(topLevel), level);
    move({last.x, last.y, previousLevel}, {last.x, last.y, safe}, true);
    move({last.x, last.y, safe}, {first.x, first.y, clearance}, true);
    move({first.x, first.y, clearance}, {first.x, first.y, level}, false);
    return false;
}
