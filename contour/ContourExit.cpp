// Where the tool leaves a contour's chain after its last pass. A control
// keeps the last move in the plane waiting until the next one shows the
// corner between them; when compensation goes off it writes the waiting move
// as it stands. A closed chain whose closing corner turns towards the tool
// would so leave the tool a radius into the wall of its first element: the
// tool goes on along that element, and leaves from its middle. A normal
// lead-out towards the tool is such a turn too: the control stops the tool
// a radius before it, and a closed chain's last pass would leave a spot of
// floor by the wall there; leaving from the middle of the first element,
// the tool stops short on floor the pass cut at its start.
#include "contour/Contour.h"

#include "geometry/GeomEntity.h"

#include <cmath>

namespace {

// A turn closer to straight on than this the control cuts as straight on,
// and the tool then stands as near the wall as the rounding of a program.
constexpr double StraightOn = 0.05;
// Where along the first element the tool leaves: the place furthest from
// both of its corners.
constexpr double ExitShare = 0.5;
// The escape kind whose lead turns square off the chain.
constexpr int8_t EscapeNormal = 2;

} // namespace

bool TContour::ClosesInInsideCorner() const
{
    const int count = elements.Count();
    if (count < 2) return false;
    const TChainEnd first = ChainEnd(*elements[0], this, true);
    const TChainEnd last = ChainEnd(*elements[count - 1], this, false);
    if (!PointsEqual(first.p, last.p)) return false;
    const double turn = std::atan2(CrossProduct2D(last.travel, first.travel),
                                   last.travel.x * first.travel.x + last.travel.y * first.travel.y);
    // Towards the tool: to the left for the left side; a turn right back
    // on itself is inside whichever way.
    const double towardsTool = autoApproach.offset_side == 0 ? turn : -turn;
    return towardsTool > StraightOn || std::fabs(turn) > Pi - StraightOn;
}

bool TContour::LeavesByInsideTurn() const
{
    const int count = elements.Count();
    if (count == 0 || autoEscape.type != EscapeNormal) return false;
    // The lead point lies on the left of travel for normal side 0, where
    // the tool of compensation side 0 runs.
    if (autoEscape.normal_dir != autoApproach.offset_side) return false;
    const TChainEnd first = ChainEnd(*elements[0], this, true);
    const TChainEnd last = ChainEnd(*elements[count - 1], this, false);
    return PointsEqual(first.p, last.p);
}

TChainEnd TContour::ExitPoint() const
{
    if (ClosesInInsideCorner() || LeavesByInsideTurn()) return ChainPoint(*elements[0], this, ExitShare);
    return ChainEnd(*elements[elements.Count() - 1], this, false);
}

std::unique_ptr<TGeomEntity> TContour::ExitOverlap(double level)
{
    if (!ClosesInInsideCorner() && !LeavesByInsideTurn()) return nullptr;
    std::unique_ptr<TGeomEntity> overlap = ElementPart(*elements[0], this, ExitShare, level);
    // Cut as the first element is: at its own feed, or on at the feed the
    // tool has where it has none.
    const TTechCommandArray* commands = elements[0]->GetTechCommands(this);
    overlap->feed = defaultFeed;
    if (commands)
        for (const auto& command : *commands)
            if (command->type == TTechCommand::Motion) {
                overlap->feed = command->prm2;
                break;
            }
    OwnElement(*overlap);
    return overlap;
}
