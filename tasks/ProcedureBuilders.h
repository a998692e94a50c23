#pragma once
// The path builders of the procedure numbers. Each reads the procedure's
// values by index, checks them and appends its path through the task's path
// operations; false when the values build no path. A value beyond the
// procedure's count reads as empty.
#include "tasks/Procedure.h"

#include <initializer_list>

class TLangDefFile;

namespace Plenwork {

// The values of a procedure as a builder reads them.
class TProcedureParams {
public:
    explicit TProcedureParams(const TProcedure& procedure) : procedure_(procedure) {}
    double operator[](int index) const { return procedure_.Param(index); }
    bool Has(int index) const { return IsSpecified(procedure_.Param(index)); }
    // Every one of them specified.
    bool Require(std::initializer_list<int> indices) const;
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

// Face milling: rectangle one way (0), rectangle alternating (1), circle (2).
bool BuildFaceOneWay(TProcedure& p);
bool BuildFaceAlternating(TProcedure& p);
bool BuildFaceCircle(TProcedure& p);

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

// The builder of a procedure number that has a path; null for none.
using TPathBuilder = bool (*)(TProcedure&);
TPathBuilder PathBuilderOf(int number);

} // namespace Plenwork
