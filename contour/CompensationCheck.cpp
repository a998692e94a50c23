#include "contour/CompensationCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A turn closer to straight on than this is cut as straight on.
constexpr double StraightOn = 0.05;
// How far (in radians) a pending arc may grow when its end moves: the
// control takes a length in the program's unit for it.
constexpr double SweepSlackMillimetres = 0.0254;
constexpr double SweepSlackInches = 0.001;
// An arc no larger than this, at either end, a control takes for one of no
// radius: a length in the program's unit.
constexpr double LeastArcRadiusInches = 0.00005;
constexpr double LeastArcRadiusMillimetres = LeastArcRadiusInches * 25.4;
// The end of a pending arc must stay this near its circle.
constexpr double CircleSlack = 0.01;
// Where a path fits the tool exactly (a lead as long as the radius, a notch
// as wide as the tool, an arc as large), the control's verdict hangs on the
// last bits of its arithmetic. The model takes the tool this much larger,
// relatively, and so refuses there.
constexpr double NeverSmaller = 1e-9;
// How many of the program's last digits off the tool's radius a size is
// still the radius: half a digit, as the program rounds, and a hundredth
// more for a radius measured from a centre and an end each rounded to the
// digit (an arc of 1.588 written from 11.113 with I1.588 ends 1.5880003
// from its centre).
constexpr double SameSizeDigits = 0.51;
// Below this cosine an arc entry has no circle through both its ends.
constexpr double NoCircle = 1e-4;

struct TVec {
    double x = 0, y = 0;
};

TVec operator+(TVec a, TVec b) { return {a.x + b.x, a.y + b.y}; }
TVec operator-(TVec a, TVec b) { return {a.x - b.x, a.y - b.y}; }
TVec operator*(TVec a, double s) { return {a.x * s, a.y * s}; }
double Dot(TVec a, TVec b) { return a.x * b.x + a.y * b.y; }
double Length(TVec a) { return std::hypot(a.x, a.y); }
double AngleOf(TVec a) { return std::atan2(a.y, a.x); }
TVec Heading(double angle) { return {std::cos(angle), std::sin(angle)}; }
TVec InPlane(const TPointEx& p) { return {p.x, p.y}; }
bool SamePlace(TVec a, TVec b) { return a.x == b.x && a.y == b.y; }

// How far an arc round `centre` turns from `from` to `to`: positive
// counter-clockwise, negative clockwise, a full turn where they meet.
double Sweep(TVec from, TVec centre, bool clockwise, TVec to)
{
    double begin = AngleOf(from - centre), finish = AngleOf(to - centre);
    if (!clockwise) {
        if (finish <= begin) finish += TwoPi;
    } else if (begin <= finish) {
        begin += TwoPi;
    }
    return finish - begin;
}

enum class TSide { Off, Left, Right };

// A move the control has planned but may still shorten.
struct TPending {
    bool arc = false;
    TVec heading;  // a line: the way its end may move without running backwards
    TVec end;
    TVec centre;   // an arc
    bool clockwise = false;
    double sweep = 0;
    std::size_t step = 0;
    double z = 0;  // where it ends in height
    bool rapid = false;
    // A line that starts in a concave corner: where it ends in another
    // (the floor of a notch), the tool runs along it no less than a size
    // the program's digits tell from none, or the notch is no wider than
    // the tool as printed.
    bool wall = false;
};

class TControlModel {
public:
    TControlModel(const TPointEx& start, double radius, TProgramUnits units, std::vector<TToolMove>* path,
                  double lastDigit)
        : tool_(InPlane(start)), programmed_(tool_), radius_(radius * (1 + NeverSmaller)),
          sameSize_(radius > 0 && lastDigit > 0 ? lastDigit * SameSizeDigits : 0),
          sweepSlack_(units == TProgramUnits::Inches ? SweepSlackInches : SweepSlackMillimetres),
          leastArc_(units == TProgramUnits::Inches ? LeastArcRadiusInches : LeastArcRadiusMillimetres), at_(start),
          path_(path)
    {
    }

    // False when the control stops at this step; the verdict says why.
    bool Run(const TProgramStep& step, std::size_t index)
    {
        index_ = index;
        switch (step.kind) {
        case TProgramStep::TKind::CompensationLeft:
        case TProgramStep::TKind::CompensationRight:
            side_ = step.kind == TProgramStep::TKind::CompensationLeft ? TSide::Left : TSide::Right;
            entry_ = true;
            pending_.clear();
            return true;
        case TProgramStep::TKind::CompensationOff: return SwitchOff();
        case TProgramStep::TKind::Line: return Line(InPlane(step.end), step.end.z, step.rapid);
        case TProgramStep::TKind::Arc:
            return Arc(InPlane(step.end), step.end.z, InPlane(step.centre), step.clockwise);
        }
        return true;
    }

    const TCompensationVerdict& Verdict() const { return verdict_; }

private:
    bool Left() const { return side_ == TSide::Left; }
    // The unit vector from a path running along `travel` to the tool.
    TVec ToolSide(TVec travel) const
    {
        const double length = Length(travel);
        const TVec unit = travel * (1 / length);
        return Left() ? TVec{-unit.y, unit.x} : TVec{unit.y, -unit.x};
    }
    bool ToolInside(bool clockwise) const { return Left() != clockwise; }
    // Not longer than the radius as the program prints them both.
    bool NotLonger(double length) const { return length <= radius_ + sameSize_; }
    // The direction the previous move runs at its end, from where it left
    // the tool against where it was programmed to end.
    double PreviousTravel() const
    {
        const double normal = AngleOf(tool_ - programmed_);
        return Left() ? normal - Pi / 2 : normal + Pi / 2;
    }

    bool Refuse(TCompensationFault fault)
    {
        verdict_.fault = fault;
        verdict_.step = index_;
        return false;
    }
    bool RefuseCorner()
    {
        verdict_.cut = pending_.empty() ? index_ : pending_.front().step;
        verdict_.corner = TPointEx(programmed_.x, programmed_.y, 0);
        return Refuse(TCompensationFault::Corner);
    }

    // The tool's centre goes there, where the path is traced.
    void Emit(const TPending& move, bool corner = false)
    {
        const TPointEx to(move.end.x, move.end.y, move.z);
        if (path_)
            path_->push_back({at_, to, move.arc, TPointEx(move.centre.x, move.centre.y, 0), move.clockwise,
                              move.rapid, move.step, corner});
        at_ = to;
    }
    // Round a convex corner at the programmed point, from where the tool
    // stands to `to`: at rapid straight across.
    void EmitCorner(TVec to, bool rapid)
    {
        TPending corner{!rapid, {}, to, programmed_, Left(), 0, index_, at_.z, rapid, false};
        Emit(corner, true);
    }

    // Writes the pending moves as they stand, unchecked.
    void Release(TVec from)
    {
        for (const TPending& move : pending_) Emit(move);
        pending_.clear();
        anchor_ = from;
    }
    // Moves the end of every pending move to `to` and writes them: a line
    // must not run backwards, an arc not past where it began.
    bool Settle(TVec to)
    {
        for (TPending& move : pending_) {
            if (move.arc) {
                if (std::abs(Length(move.end - move.centre) - Length(to - move.centre)) > CircleSlack)
                    return RefuseCorner();
                if (move.sweep != 0 && anchor_ &&
                    std::abs(Sweep(*anchor_, move.centre, move.clockwise, to)) > std::abs(move.sweep) + sweepSlack_)
                    return RefuseCorner();
            } else if (anchor_ && (move.wall ? Dot(move.heading, to - *anchor_) <= sameSize_ * Length(move.heading)
                                             : Dot(move.heading, to - *anchor_) < 0)) {
                return RefuseCorner();
            }
            move.end = to;
        }
        Release(to);
        return true;
    }

    bool SwitchOff()
    {
        if (side_ != TSide::Off && !entry_ && !Settle(tool_)) return false;
        // The control takes up the programmed point as its own again.
        tool_ = programmed_;
        anchor_.reset();
        side_ = TSide::Off;
        entry_ = true;
        return true;
    }

    bool Line(TVec to, double z, bool rapid)
    {
        if (side_ == TSide::Off || !(radius_ > 0)) {
            Emit({false, {}, to, {}, false, 0, index_, z, rapid, false});
            tool_ = programmed_ = to;
            return true;
        }
        if (entry_) {
            const double length = Length(to - tool_);
            if (NotLonger(length)) {
                verdict_.length = length;
                return Refuse(TCompensationFault::ShortEntry);
            }
            // The entry's end may move anywhere to the tool's side of where
            // it starts: it is planned at right angles to its own line.
            const TVec side = ToolSide(to - tool_);
            anchor_ = tool_;
            pending_ = {{false, side, to + side * radius_, {}, false, 0, index_, z, rapid, false}};
            tool_ = to + side * radius_;
            programmed_ = to;
            entry_ = false;
            return true;
        }
        if (SamePlace(to, programmed_)) {
            // Up or down only: it goes wherever the move before it ends.
            pending_.push_back({false, {}, tool_, {}, false, 0, index_, z, rapid, false});
            return true;
        }
        const double travel = AngleOf(to - programmed_);
        const double turn = AwayFromTool(PreviousTravel(), travel);
        const TVec side = ToolSide(to - programmed_);
        const bool afterArcOutside = !pending_.empty() && pending_.front().arc &&
                                     !ToolInside(pending_.front().clockwise);
        bool betweenWalls = false;
        if (turn < -StraightOn || turn > Pi + StraightOn || (turn > Pi - StraightOn && afterArcOutside)) {
            const std::optional<TVec> meet = pending_.front().arc ? ArcMeetsLine(pending_.front(), to)
                                                                   : LinesMeet(turn);
            if (!meet) return RefuseCorner();
            if (!Settle(*meet)) return false;
            betweenWalls = true;
        } else if (turn > StraightOn) {
            // Round the convex corner: the line starts a radius off its start.
            if (!Settle(tool_)) return false;
            anchor_ = programmed_ + side * radius_;
            EmitCorner(*anchor_, rapid);
        } else {
            Release(tool_);
        }
        pending_.push_back({false, to - programmed_, to + side * radius_, {}, false, 0, index_, z, rapid, betweenWalls});
        tool_ = to + side * radius_;
        programmed_ = to;
        return true;
    }

    bool Arc(TVec to, double z, TVec centre, bool clockwise)
    {
        const double least = std::min(Length(programmed_ - centre), Length(to - centre));
        if (!(least > leastArc_)) {
            verdict_.arcRadius = least;
            return Refuse(TCompensationFault::ZeroArc);
        }
        if (side_ == TSide::Off || !(radius_ > 0)) {
            Emit({true, {}, to, centre, clockwise, 0, index_, z, false, false});
            tool_ = programmed_ = to;
            return true;
        }
        const bool inside = ToolInside(clockwise);
        if (entry_) return EntryArc(to, z, centre, clockwise, inside);
        const double arcRadius = Length(centre - to);
        if (inside && NotLonger(arcRadius)) {
            verdict_.arcRadius = arcRadius;
            return Refuse(TCompensationFault::SmallArc);
        }
        // Where the tool stands at the arc's end: a radius towards the centre
        // or away from it.
        const TVec outwards = (to - centre) * (1 / arcRadius);
        const TVec end = to + outwards * (inside ? -radius_ : radius_);
        const double previous = PreviousTravel();
        const double radial = AngleOf(centre - programmed_);
        const double travel = clockwise ? radial + Pi / 2 : radial - Pi / 2;
        double turn = Left() ? previous - travel : travel - previous;
        if (turn > 1.5 * Pi)
            turn -= TwoPi;
        else if (turn < -Pi / 2)
            turn += TwoPi;

        const bool concave =
            turn < -StraightOn || turn > Pi + StraightOn || (std::abs(turn - Pi) < StraightOn && !inside);
        if (concave) {
            const TPending& before = pending_.front();
            const std::optional<TVec> meet = before.arc ? ArcsMeet(before, centre, arcRadius, clockwise, inside)
                                                        : LineMeetsArc(previous, turn, centre, arcRadius,
                                                                       clockwise, inside);
            if (!meet) return RefuseCorner();
            if (!Settle(*meet)) return false;
        } else if (turn > StraightOn) {
            // Round the convex corner: the arc starts a radius off its start.
            Release(tool_);
            const TVec away = (programmed_ - centre) * (1 / Length(programmed_ - centre));
            anchor_ = programmed_ + away * (inside ? -radius_ : radius_);
            EmitCorner(*anchor_, false);
        } else {
            Release(tool_);
        }
        pending_.push_back(
            {true, {}, end, centre, clockwise, Sweep(programmed_, centre, clockwise, to), index_, z, false, false});
        tool_ = end;
        programmed_ = to;
        return true;
    }

    // An arc as the entry: the control bends it through its end a radius to
    // the side and through where the tool stands.
    bool EntryArc(TVec to, double z, TVec centre, bool clockwise, bool inside)
    {
        const double length = Length(to - tool_);
        if (NotLonger(length)) {
            verdict_.length = length;
            return Refuse(TCompensationFault::ShortEntry);
        }
        const double arcRadius = Length(centre - tool_);
        if (inside && NotLonger(arcRadius)) {
            verdict_.arcRadius = arcRadius;
            return Refuse(TCompensationFault::SmallArc);
        }
        const TVec outwards = (to - centre) * (1 / Length(to - centre));
        const TVec end = to + outwards * (inside ? -radius_ : radius_);
        const double towardsCentre = AngleOf(centre - end);
        const double apart = AngleOf(tool_ - end) - towardsCentre;
        if (std::abs(std::cos(apart)) < NoCircle) {
            verdict_.arcRadius = arcRadius;
            return Refuse(TCompensationFault::SmallArc);
        }
        const TVec bent = end + Heading(towardsCentre) * (Length(tool_ - end) / 2 / std::cos(apart));
        pending_ = {{true, {}, end, bent, clockwise, Sweep(tool_, bent, clockwise, end), index_, z, false, false}};
        anchor_.reset();
        tool_ = end;
        programmed_ = to;
        entry_ = false;
        return true;
    }

    // How far the path turns away from the tool from `from` to `to`, from
    // -pi/2 to 3pi/2: below 0 towards the tool, past pi back on itself.
    double AwayFromTool(double from, double to) const
    {
        const TVec before = Heading(from), after = Heading(to);
        double turn = std::atan2(before.x * after.y - before.y * after.x, Dot(before, after));
        if (Left()) turn = -turn;
        if (turn < -Pi / 2) turn += TwoPi;
        return turn;
    }

    // The concave corner of two lines: back along the first by as much as the
    // corner's half angle asks.
    std::optional<TVec> LinesMeet(double turn) const
    {
        const double half = (turn + Pi) / 2;
        if (half == 0) return std::nullopt;
        return tool_ - Heading(PreviousTravel()) * (radius_ / std::tan(half));
    }

    // Where the tool, on the pending arc's offset circle, touches the line
    // from the corner to `to`.
    std::optional<TVec> ArcMeetsLine(const TPending& arc, TVec to) const
    {
        const double offsetRadius = Length(arc.centre - arc.end);
        const bool inside = ToolInside(arc.clockwise);
        const double normal = AngleOf(to - programmed_) + (arc.clockwise ? -Pi / 2 : Pi / 2);
        const double drawnRadius = inside ? offsetRadius + radius_ : offsetRadius - radius_;
        const double across = drawnRadius * std::cos(normal - AngleOf(arc.centre - programmed_));
        const double reach = (inside ? across - radius_ : across + radius_) / offsetRadius;
        if (reach > 1 || reach < -1) return std::nullopt;
        const bool sooner = inside == arc.clockwise;
        const double angle = normal + Pi + (sooner ? std::acos(reach) : -std::acos(reach));
        return arc.centre + Heading(angle) * offsetRadius;
    }

    // Where the tool, on the line's offset, touches the arc's offset circle.
    std::optional<TVec> LineMeetsArc(double previous, double turn, TVec centre, double arcRadius, bool clockwise,
                                     bool inside) const
    {
        const double across = arcRadius * std::sin(turn - Pi / 2);
        const double offsetRadius = inside ? arcRadius - radius_ : arcRadius + radius_;
        const double reach = (inside ? across + radius_ : across - radius_) / offsetRadius;
        if (reach > 1 || reach < -1) return std::nullopt;
        const double bend = std::asin(reach);
        const double angle =
            inside ? previous + (clockwise ? -bend : bend) : previous + Pi + (clockwise ? bend : -bend);
        return centre + Heading(angle) * offsetRadius;
    }

    // Where the offset circles of two arcs cross, on the pending one.
    std::optional<TVec> ArcsMeet(const TPending& before, TVec centre, double arcRadius, bool clockwise,
                                 bool inside) const
    {
        const double beforeRadius = Length(before.centre - before.end);
        const double offsetRadius = inside ? arcRadius - radius_ : arcRadius + radius_;
        const double between = Length(before.centre - centre);
        if (beforeRadius == 0 || between == 0) return std::nullopt;
        const double cosine = (beforeRadius * beforeRadius + between * between - offsetRadius * offsetRadius) /
                              (2 * beforeRadius * between);
        if (cosine > 1 || cosine < -1) return std::nullopt;
        const double spread = std::acos(cosine);
        const double towards = AngleOf(centre - before.centre);
        const bool plus = ToolInside(before.clockwise) != clockwise;
        return before.centre + Heading(plus ? towards + spread : towards - spread) * beforeRadius;
    }

    TVec tool_;        // where the control will have the tool's centre
    TVec programmed_;  // where the program says the path is
    double radius_;
    double sameSize_;  // how near the radius a size is the radius as printed
    double sweepSlack_;
    double leastArc_;
    TSide side_ = TSide::Off;
    bool entry_ = true;  // the next move in the plane is the entry
    std::vector<TPending> pending_;
    std::optional<TVec> anchor_;  // where the pending move in the plane starts, when known
    TPointEx at_;                 // where the tool's centre is, all that is written written
    std::vector<TToolMove>* path_;
    std::size_t index_ = 0;
    TCompensationVerdict verdict_;
};

} // namespace

TCompensationVerdict RunCompensation(const std::vector<TProgramStep>& steps, const TPointEx& start,
                                     double toolRadius, TProgramUnits units, std::vector<TToolMove>* path,
                                     double lastDigit)
{
    TControlModel model(start, toolRadius, units, path, lastDigit);
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!model.Run(steps[i], i)) return model.Verdict();
    return {};
}
