#include "tasks/Procedure.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/Extents.h"
#include "geometry/GeomEntity.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CalcException.h"
#include "tasks/NcOutput.h"
#include "tasks/ProcedureBuilders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace Plenwork {

bool IsSpecified(double value) { return std::fabs(value - NotSpecified) > 1.0; }

TPathBuilder PathBuilderOf(int number)
{
    switch (number) {
    case 0: return BuildFaceOneWay;
    case 1: return BuildFaceAlternating;
    case 2: return BuildFaceCircle;
    case 3: return BuildCircularPocket;
    case 4: return BuildRectangularPocket;
    case 5: return BuildBore;
    case 6: return BuildBoss;
    case 7: return BuildSlotOutline;
    case 8: return BuildClosedSlotPocket;
    case 9: return BuildOpenSlotPocket;
    case 10: return BuildArcSlotPocket;
    case 11: return BuildClosedSlotContour;
    case 12: return BuildOpenSlotContour;
    case 13: return BuildArcSlotContour;
    case 14: return BuildGroove;
    case 15: return BuildLinePositions;
    case 16: return BuildParallelogramPositions;
    case 17: return BuildGridPositions;
    case 18: return BuildSerpentinePositions;
    case 19: return BuildRectanglePositions;
    case 20: return BuildCirclePositions;
    case 21: return BuildArcPositions;
    case 33: return BuildSpiralPocket;
    default: return nullptr;
    }
}

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

TPointEx StartPoint(const TDrawDocument* drawing)
{
    return drawing ? TPointEx::CoordinatesOf(drawing->InitialPoint) : TPointEx(0, 0, 0);
}

} // namespace

TProcedure::TProcedure(std::string name, std::string description, TDrawDocument* drawing,
                       const TLangDefFile* langDef)
    : TTask(std::move(name), std::move(description), langDef, UnitsOf(drawing)),
      extentMinX(Largest),
      extentMinY(Largest),
      extentMaxX(-Largest),
      extentMaxY(-Largest),
      drawing(drawing)
{
    kind = KindProcedure;
    position = StartPoint(drawing);
    maxPathElements = PathBound;
}

TProcedure::~TProcedure() = default;

double TProcedure::CrossingLevel() const { return drawing ? drawing->SafetyLevel : 0.0; }

void TProcedure::SetParams(std::vector<double> params) { params_ = std::move(params); }

double TProcedure::Param(int index) const
{
    return index >= 0 && index < ParamCount() ? params_[static_cast<std::size_t>(index)] : NotSpecified;
}

bool TProcedure::RunBuilder(const TLangDefFile* lang)
{
    if (IsCycle()) return CheckCannedCycle(*this, lang);
    const TPathBuilder builder = PathBuilderOf(procedureNumber);
    if (!builder) return false;
    // An arithmetic fault anywhere in the builder fails it, even where no
    // checked function saw it.
    calc::TFloatGuard guard;
    const bool built = builder(*this);
    guard.Check();
    return built;
}

int TProcedure::OpenPropertiesDialog()
{
    TDrawingHost* host = drawing ? drawing->Host() : nullptr;
    return host ? host->EditProcedure(*this) : 0;
}

bool TProcedure::BuildPath(bool silent, const TLangDefFile* lang, bool editAfterRefusal)
{
    ClearPath();
    position = StartPoint(drawing);
    refusedParam_ = -1;
    refusedForLength_ = false;
    builtFrom_.Take(drawing);
    bool built = false;
    try {
        built = RunBuilder(lang);
    } catch (const ECalcException&) {
        built = false;
        // A path cut short at its bound is refused for the value it grows
        // with, where the builder noted none.
        if (static_cast<std::size_t>(GetElementCount()) >= PathBound) {
            refusedForLength_ = true;
            NoteRefusedParam(LengthParamOf(procedureNumber));
        }
    } catch (const std::bad_alloc&) {
        built = false;
    }
    pathBuilt_ = true;
    if (!built) {
        ClearPath();
    } else {
        refusedParam_ = -1;
    }
    TExtents box;
    for (TGeomEntity* element : elements) element->GetLimits(box);
    extentMinX = box.minX;
    extentMinY = box.minY;
    extentMaxX = box.maxX;
    extentMaxY = box.maxY;
    lastBuilt_ = built;
    if (!built && !silent) {
        platform::ShowMessage(platform::LoadStr(1310) + RefusedValueText(), platform::AppTitle(),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION);
        // Confirmed, the dialog has built the path again.
        if (editAfterRefusal && OpenPropertiesDialog() != 0) return lastBuilt_;
    }
    return built;
}

void TProcedure::UpdatePath(const TLangDefFile* lang, bool silent)
{
    if (PathBuilt()) return;
    // Values refused before were said to be refused then: building them
    // again from the new settings says nothing more.
    const bool refusedAlready = pathBuilt_ && !lastBuilt_;
    BuildPath(silent || refusedAlready, lang);
}

void TProcedure::PrepareTranslation(const TLangDefFile& lang)
{
    UpdatePath(&lang);
    // A cycle writes where its pattern's positions are, and a pattern
    // continues its cycle only when the cycle's values hold: each needs the
    // other built, even when it is translated alone.
    TProcedure* partner = IsCycle() ? FollowingPattern() : IsPattern() ? PrecedingCycle() : nullptr;
    if (partner) partner->UpdatePath(&lang);
}

void TProcedure::Assign(const TProcedure& source, bool copyName)
{
    TTask::Assign(source, copyName);
    procedureNumber = source.procedureNumber;
    toolNumber = source.toolNumber;
    params_ = source.params_;
    for (const TGeomEntity* element : source.elements) AppendPathCopy(*element);
}

void TProcedure::NameTypedFeed(TNcOutput& out, std::size_t raisedBefore) const
{
    // The path's arcs feed at the typed feed scaled to where the tool's
    // centre runs: where the typed feed itself prints as 0, the user is
    // told of that one, which the properties can change, not of its shares.
    const int index = FeedParamOf(procedureNumber);
    if (index < 0 || out.raisedFeeds.size() <= raisedBefore) return;
    const double typed = Param(index);
    if (!(typed > 0) || WritableFeed(out.lang, typed) == typed) return;
    out.raisedFeeds.resize(raisedBefore);
    if (std::find(out.raisedFeeds.begin(), out.raisedFeeds.end(), typed) == out.raisedFeeds.end())
        out.raisedFeeds.push_back(typed);
}

void TProcedure::Translate(TNcOutput& out, int& done, int total)
{
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double modalFeed = 0.0;
    // Decided before the marker goes in: it looks at the text above.
    const bool continuation = ContinuesCycle(out);
    WriteStartMarker(out, false);
    if (continuation) {
        // No move up, tool change or spindle start: the cycle would end or
        // run on with another tool or speed.
        WriteCycleContinuation(out, done, total);
        WriteEndMarker(out, false);
        if (drawing) drawing->SetModified(true);
        return;
    }

    // Up to the safety level before anything moves in the plane.
    TManualApproachElement up;
    up.useX = up.useY = false;
    up.z = CrossingLevel();
    WritePositioning(up, out, modal);

    if (toolNumber >= 0) WriteToolChange(toolNumber, out);
    WriteSpindleStart(out);

    if (IsCycle()) {
        WriteCycle(out, modal);
    } else {
        const std::size_t raisedBefore = out.raisedFeeds.size();
        WritePath(out, modal, modalFeed, done, total);
        done += elements.Count();
        NameTypedFeed(out, raisedBefore);
    }
    WriteEndMarker(out, false);
    if (drawing) drawing->SetModified(true);
}

} // namespace Plenwork
