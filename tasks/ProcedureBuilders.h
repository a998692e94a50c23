#pragma once
// The path builders of the procedure numbers. Each reads the procedure's
// values by index, checks them and appends its path through the task's path
// operations; false when the values build no path. A value beyond the
// procedure's count reads as empty.
#include "tasks/PlaneVector.h"
#include "tasks/Procedure.h"

#include <initializer_list>
#include <string>
#include <vector>

class TLangDefFile;
struct TNcOutput;

namespace Plenwork {

// The values of a procedure as a builder reads them.
class TProcedureParams {
public:
    explicit TProcedureParams(const TProcedure& procedure) : procedure_(procedure) {}
    double operator[](int index) const { return procedure_.Param(index); }
    bool Has(int index) const { return IsSpecified(procedure_.Param(index)); }
    // Every one of them specified; the first empty one is noted as refused.
    bool Require(std::initializer_list<int> indices) const;
    // Notes the value at index as the one the build is refused for (the
    // dialog shows it); false, for the builder to return.
    bool Refuse(int index) const;
    // The value, or fallback when it is empty.
    double Or(int index, double fallback) const { return Has(index) ? (*this)[index] : fallback; }

private:
    const TProcedure& procedure_;
};

// The axes argument of TTask::AddLine.
enum : uint8_t { AxisX = 0, AxisY = 1, AxisZ = 2, AxisXY = 3, AxisXYZ = 4 };

inline constexpr double DegToRad = 0.017453292519943295;

// The smallest stepover a clearing path accepts: a smaller one would need
// passes without end.
inline constexpr double MinStepover = 0.001;

// The stepover in length from the tool diameter (value d) and the
// percentage of it (value percent; an empty or 0 one takes emptyPercent
// where that is given). False, refusing D when the tool has no diameter
// and the percentage when the step comes out below MinStepover.
bool StepoverOf(const TProcedureParams& q, int d, int percent, double& s, double emptyPercent = 0);
// The same, but never more than the diameter: passes further apart than the
// tool is wide would leave a strip or a ring standing between them.
bool StepoverWithinTool(const TProcedureParams& q, int d, int percent, double& s);
// A feed that must be given and above 0.
bool RequiredFeed(const TProcedureParams& q, int index, double& feed);
// A feed whose empty or 0 value takes fallback; false when negative.
bool FeedOr(const TProcedureParams& q, int index, double fallback, double& feed);
// A wall allowance or finishing stock: empty is 0. A negative one would
// take the cut past the wall by as much: refused.
bool WallAllowance(const TProcedureParams& q, int index, double& allowance);
// The depth per pass: empty or 0 takes top - bottom; false when it comes
// out negative (the levels would never reach the bottom) or so small that
// the levels alone would make a path longer than TProcedure::PathBound.
bool DepthPerPass(const TProcedureParams& q, int index, double top, double bottom, double& depth);
// Whether levels step apart down a depth, at movesPerLevel moves each,
// make a path no longer than TProcedure::PathBound. Every level of a
// clearing path takes at least LeastMovesPerLevel.
inline constexpr double LeastMovesPerLevel = 4;
bool LevelsFit(double depth, double step, double movesPerLevel);
// A bottom (or the Z a contour is cut at, value bottom) below the top
// (value top): one at or above it would cut nothing but air, and is most
// often a sign typed wrong. Refuses the bottom otherwise.
bool BottomBelowTop(const TProcedureParams& q, int bottom, int top);

// The angles of an arc slot round centre on the middle radius (value rm),
// from value a1 to value a2 (degrees), whose inner side runs at radius
// inner: false when they make no arc of at most one turn along which the
// slot runs. Refuses a2 when they are equal, more than a whole turn apart,
// or so close that the ends of the middle line fall together (an arc from
// one to the other would run a whole turn); rm when only the ends of the
// inner side do. A whole turn makes a ring.
bool ArcSlotAngles(const TProcedureParams& q, TVec2 centre, int rm, int a1, int a2, double inner);

// A clearance Z that is empty or not below top. The approach comes down to
// it at rapid, which must stay out of the material. Refuses it otherwise.
bool ClearanceNotBelow(const TProcedureParams& q, int clearance, double top);
// A clearance Z above the level the tool cuts at, where there is no top.
// Refuses it otherwise.
bool ClearanceAbove(const TProcedureParams& q, int clearance, double level);
// A lead or overrun that keeps the tool's start point outside the
// material: 0 or more. Empty counts as 0. Refuses it otherwise.
bool OutsideLead(const TProcedureParams& q, int index);

// Moves the builders share. The level a procedure comes down to at rapid
// and feeds from: its clearance Z (value clearance), or top without one.
double ClearanceZ(const TProcedureParams& q, int clearance, double top);
// Over the point at the level the procedure's text has gone up to (the
// drawing's safety level) and straight down at rapid to clearanceZ; the
// builder feeds into the work from there.
void ApproachAt(TProcedure& p, TVec2 at, double clearanceZ);
// Up to the clearance Z, or to top without one.
void Retract(TProcedure& p, const TProcedureParams& q, int clearance, double top);
// Cutting and rapid moves in the plane and along Z (feed 0: none of its own).
void LineTo(TProcedure& p, TVec2 to, double feed);
void RapidTo(TProcedure& p, TVec2 to);
// A move down to the level the tool cuts at is a feed move, even beside
// the material: a value that puts the tool in it must not bring it there at
// full speed, and a control's rapid may not run straight.
void FeedZ(TProcedure& p, double z, double feed);
void RapidZ(TProcedure& p, double z);
// Arcs: code 3 clockwise, 4 counter-clockwise. By radius (negative: the
// major arc), round a centre, and the full circle round a centre from where
// the tool stands back to it.
void ArcTo(TProcedure& p, uint8_t code, TVec2 to, double radius, double feed);
void ArcAround(TProcedure& p, uint8_t code, TVec2 to, TVec2 centre, double feed);
void FullCircle(TProcedure& p, uint8_t code, TVec2 centre, double feed);

// Face milling: rectangle one way (0), rectangle alternating (1), circle (2).
bool BuildFaceOneWay(TProcedure& p);
bool BuildFaceAlternating(TProcedure& p);
bool BuildFaceCircle(TProcedure& p);

// Pockets and slots: circular pocket (3), rectangular pocket (4), bore (5),
// boss (6), slot outline (7), slot pockets (8 closed, 9 open, 10 arc), slot
// contours (11 closed, 12 open, 13 arc), groove (14), spiral pocket (33).
bool BuildCircularPocket(TProcedure& p);
bool BuildRectangularPocket(TProcedure& p);
bool BuildBore(TProcedure& p);
bool BuildBoss(TProcedure& p);
bool BuildSlotOutline(TProcedure& p);
bool BuildClosedSlotPocket(TProcedure& p);
bool BuildOpenSlotPocket(TProcedure& p);
bool BuildArcSlotPocket(TProcedure& p);
bool BuildClosedSlotContour(TProcedure& p);
bool BuildOpenSlotContour(TProcedure& p);
bool BuildArcSlotContour(TProcedure& p);
bool BuildGroove(TProcedure& p);
bool BuildSpiralPocket(TProcedure& p);

// Position patterns 15 to 21.
bool BuildLinePositions(TProcedure& p);
bool BuildParallelogramPositions(TProcedure& p);
bool BuildGridPositions(TProcedure& p);
bool BuildSerpentinePositions(TProcedure& p);
bool BuildRectanglePositions(TProcedure& p);
bool BuildCirclePositions(TProcedure& p);
bool BuildArcPositions(TProcedure& p);

// The drilling cycles have no path: their values are only checked.
bool CheckCannedCycle(const TProcedure& p, const TLangDefFile* lang);
// The code a drilling cycle's block starts with ("G73"); empty for a
// number that is no cycle.
std::string CycleCodeOf(int number);
// The index of a drilling cycle's feed F among its values; -1 for a number
// that is no cycle.
int CycleFeedParam(int number);
// The index of the value a drilling cycle writes under its letter ('R',
// 'I'); -1 for a number that is no cycle, or a letter it has not.
int CycleWordParam(int number, char letter);
// Whether the cycle's block carries the value of that letter in the
// dialect (null: every word of the cycle).
bool CycleWritesWord(int number, char letter, const TLangDefFile* lang);
// A value of a drilling cycle that its block leaves out: the dialect lists
// the cycle but no word for it there.
struct TDroppedCycleValue {
    char letter;  // as the cycle's description names it
    char word;    // the word the control would read it under
    double value;
};
// The values, specified and other than 0, that the cycle's block leaves out
// in the dialect, in the cycle's order.
std::vector<TDroppedCycleValue> DroppedCycleValues(const TProcedure& p, const TLangDefFile& lang);
// Ends a drilling cycle with the cancel code, G80, on a block of its own;
// nothing in a dialect that does not list it (its next rapid or feed code
// ends the cycle there).
void WriteCycleCancel(TNcOutput& out);

// The builder of a procedure number that has a path; null for none.
using TPathBuilder = bool (*)(TProcedure&);
TPathBuilder PathBuilderOf(int number);

} // namespace Plenwork
