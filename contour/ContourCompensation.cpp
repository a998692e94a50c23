// Whether a control accepts the contour's cutter compensation: the whole
// path as the translation writes it, held against the radius of the
// contour's tool; and what the user is told when it does not.
#include "contour/Contour.h"

#include "contour/ContourEnds.h"
#include "contour/ContourWords.h"
#include "contour/OffsetChain.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/ToolUnits.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <charconv>
#include <cmath>

namespace {

enum : int8_t { LeadTangent = 1, LeadArc = 3 };

// The value as the control reads it: as the program writes it (what the
// dialect's FormatNumber writes) read back.
double AsWritten(double value, const std::optional<std::string>& format)
{
    if (!format) return value;
    const std::string text = format->empty() ? platform::FloatToStr(value) : platform::FormatFloat(*format, value);
    double read = value;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// The moves of the walked path as the control reads them, each with the
// place it comes from.
class TStepCollector : public TContour::TPathSink {
public:
    TStepCollector(const TContour& contour, const std::optional<std::string>& format)
        : contour_(contour), format_(format)
    {
    }

    void Element(TGeomEntity& element, const TContour::TPathPlace& place, bool, std::size_t firstCommand) override
    {
        const TTechCommandArray* commands = element.GetTechCommands(&contour_);
        if (!commands) return;
        for (std::size_t i = firstCommand; i < commands->size(); ++i) {
            const TTechCommand& command = *(*commands)[i];
            if (command.type == TTechCommand::Motion) {
                Move(element, place);
            } else if (command.type == TTechCommand::CutComp) {
                Command(command, place);
            } else if (command.type == TTechCommand::ZAxis) {
                TProgramStep step;
                step.end = TPointEx(at_.x, at_.y, Written(command.prm2));
                Add(step, place, TPointEx(exactAt_.x, exactAt_.y, command.prm2));
            }
        }
    }

    void Command(const TTechCommand& command, const TContour::TPathPlace& place) override
    {
        if (command.type != TTechCommand::CutComp) return;
        TProgramStep step;
        step.kind = command.prm1 == 0   ? TProgramStep::TKind::CompensationOff
                    : command.prm1 == 1 ? TProgramStep::TKind::CompensationLeft
                                        : TProgramStep::TKind::CompensationRight;
        step.end = at_;
        Add(step, place, exactAt_);
    }

    // The smallest length the program prints: the last digit of its
    // format; 0 where it prints every digit.
    double LastDigit() const
    {
        if (!format_ || format_->empty()) return 0;
        double digit = 1;
        for (int i = 0; i < 15 && Written(digit / 10) > 0; ++i) digit /= 10;
        return Written(digit) > 0 ? digit : 0;
    }

    std::vector<TProgramStep> steps;
    std::vector<TContour::TPathPlace> places;
    std::vector<TPointEx> starts;  // where each move starts
    std::vector<TPointEx> exact;   // where each step ends as computed, not as written
    TPointEx start;                // where the tool stands before the path

private:
    double Written(double value) const { return AsWritten(value, format_); }
    TPointEx Written(const TPointEx& p) const { return {Written(p.x), Written(p.y), Written(p.z)}; }

    void Move(const TGeomEntity& element, const TContour::TPathPlace& place)
    {
        const std::unique_ptr<TGeomEntity> copy = element.Clone(&contour_);
        const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
        TPointEx from = geometry.start, to = geometry.end;
        if (place.part == TContour::TPathPart::Body && place.element >= 0)
            from.z = to.z = contour_.autoApproach.z_work;
        if (!started_) {
            start = at_ = Written(from);
            exactAt_ = from;
            started_ = true;
        }
        TProgramStep step;
        step.end = Written(to);
        // The chain is cut at its feed, whatever the element.
        step.rapid = element.rapid && !(place.part == TContour::TPathPart::Body && place.element >= 0);
        if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get())) {
            step.kind = TProgramStep::TKind::Arc;
            step.clockwise = arc->IsClockwise();
            // The centre is written as offsets from the arc's start.
            step.centre = TPointEx(at_.x + Written(arc->centre.x - from.x), at_.y + Written(arc->centre.y - from.y), 0);
        } else if (step.end.x == at_.x && step.end.y == at_.y && step.end.z == at_.z) {
            return;  // a block with no word is not written
        }
        Add(step, place, to);
    }

    void Add(const TProgramStep& step, const TContour::TPathPlace& place, const TPointEx& exactEnd)
    {
        steps.push_back(step);
        places.push_back(place);
        starts.push_back(at_);
        exact.push_back(exactEnd);
        if (step.kind == TProgramStep::TKind::Line || step.kind == TProgramStep::TKind::Arc) {
            at_ = step.end;
            exactAt_ = exactEnd;
        }
    }

    const TContour& contour_;
    const std::optional<std::string>& format_;
    bool started_ = false;
    TPointEx at_;
    TPointEx exactAt_;
};

// Where a corner the control names lies as computed: the end of the last
// move in the plane up to the refused step that the program writes there.
TPointEx ComputedCorner(const TStepCollector& collector, const TCompensationVerdict& verdict)
{
    for (std::size_t i = std::min(verdict.step + 1, collector.steps.size()); i-- > 0;) {
        const TProgramStep& step = collector.steps[i];
        const bool move = step.kind == TProgramStep::TKind::Line || step.kind == TProgramStep::TKind::Arc;
        if (move && step.end.x == verdict.corner.x && step.end.y == verdict.corner.y) return collector.exact[i];
    }
    return verdict.corner;
}

TContour::TCompensationCheck Run(const TStepCollector& collector, double toolRadius, TProgramUnits units,
                                 std::vector<TToolMove>* path = nullptr)
{
    TContour::TCompensationCheck check;
    check.verdict =
        RunCompensation(collector.steps, collector.start, toolRadius, units, path, collector.LastDigit());
    if (check.verdict.Fits()) return check;
    check.at = collector.places[check.verdict.step];
    check.cut = collector.places[check.verdict.cut];
    check.from = collector.starts[check.verdict.step];
    check.to = collector.steps[check.verdict.step].end;
    if (check.verdict.fault == TCompensationFault::Corner) check.corner = ComputedCorner(collector, check.verdict);
    return check;
}

} // namespace

TProgramUnits TContour::ProgramUnits() const
{
    return drawing && drawing->Units != 0 ? TProgramUnits::Inches : TProgramUnits::Millimetres;
}

void TContour::PrepareTranslation(const TLangDefFile& lang)
{
    writtenFormat_ = lang.LengthFormat(ProgramUnits() == TProgramUnits::Inches);
}

double TContour::CompensationRadius() const
{
    if (!compensation_ || compensation_->prm1 == 0 || OffsetsNothing()) return 0;
    return ToolRadius();
}

bool TContour::OffsetsNothing() const { return compensation_ && compensation_->prm1 != 0 && compensation_->prm2 == 0; }

double TContour::ToolRadius() const
{
    double diameter = 0;
    if (autoApproach.tool_num < 0 || !ParamsDataModule ||
        !ParamsDataModule->GetToolDiameter(autoApproach.tool_num, diameter))
        return 0;
    return diameter > 0 ? RadiusOfTool(diameter) : 0;
}

double TContour::EntryLength() const
{
    const double radius = ToolRadius();
    return 2 * (radius > 0 ? radius : RadiusOfTool(kDefaultToolDiameter));
}

double TContour::GougeTolerance() const { return drawing && drawing->Units != 0 ? 0.002 : 0.05; }

double TContour::RadiusOfTool(double diameterMm) const
{
    return ToolSizeInUnits(diameterMm, UnitsOf(drawing)) / 2;
}

std::optional<TContour::TPathPart> TContour::LeadWithoutSize() const
{
    auto sizeless = [](const TAutoApproachData& lead) {
        return lead.type >= LeadTangent && lead.type <= LeadArc && !(lead.param > 0);
    };
    if (sizeless(autoApproach)) return TPathPart::Approach;
    if (sizeless(autoEscape)) return TPathPart::Escape;
    return std::nullopt;
}

TContour::TCompensationCheck TContour::CheckCompensation(double toolRadius, std::vector<TToolMove>* path)
{
    // A lead that is no lead is refused whatever the tool: its arc would be
    // written as one of no radius, its line not at all.
    TCompensationCheck check;
    check.leadWithoutSize = LeadWithoutSize();
    if (check.leadWithoutSize) return check;
    // With offset number 0 the control runs the drawn chain itself: it
    // needs only arcs a control can run.
    const bool centreDrawn = OffsetsNothing() && !(toolRadius > 0);
    if (!compensation_ || compensation_->prm1 == 0 || elements.Count() == 0 || !(toolRadius > 0 || centreDrawn))
        return check;
    TStepCollector collector(*this, writtenFormat_);
    WalkPath(collector);
    std::vector<TToolMove> own;
    std::vector<TToolMove>& moves = path ? *path : own;
    const std::size_t first = moves.size();
    check = Run(collector, toolRadius, ProgramUnits(), &moves);
    if (!check.verdict.Fits() || centreDrawn) return check;
    // The control runs it: where it cuts, the tool must keep its radius off
    // every element, at or below the work level.
    const std::vector<TToolMove> run(moves.begin() + std::ptrdiff_t(first), moves.end());
    const double top = autoApproach.z_work + 1e-6 * std::max(1.0, std::abs(autoApproach.z_work));
    check.gouge = FindGouge(run, ChainSegments(), toolRadius, top, GougeTolerance());
    if (!check.gouge.found) return check;
    const TToolMove& move = run[check.gouge.move];
    check.gougeAt = collector.places[move.step];
    // The round-off of a corner between a lead and the contour belongs to
    // the lead: a lead-in that meets the contour so cuts in.
    if (move.corner && check.gouge.move > 0 && check.gougeAt.part == TPathPart::Body) {
        const TPathPlace& before = collector.places[run[check.gouge.move - 1].step];
        if (before.part != TPathPart::Body) check.gougeAt = before;
    }
    return check;
}

TContour::TCompensationCheck TContour::CheckChain(double toolRadius)
{
    const int count = elements.Count();
    if (!compensation_ || compensation_->prm1 == 0 || count == 0 || !(toolRadius > 0 || OffsetsNothing())) return {};
    TStepCollector collector(*this, writtenFormat_);
    const double level = autoApproach.z_work;
    // In and out straight on, far enough for any entry.
    auto straight = [&](const TPointEx& from, const TPointEx& to, TPathPart part) {
        TLineEntity line(TPointEx(from.x, from.y, level), TPointEx(to.x, to.y, level));
        OwnElement(line);
        collector.Element(line, {part, -1, 0}, false, 0);
    };
    const TChainEnd in = ChainEnd(*elements[0], this, true);
    const TChainEnd out = ChainEnd(*elements[count - 1], this, false);
    collector.Command(*compensation_, {TPathPart::Approach, -1, 0});
    straight(in.p - in.travel * (4 * toolRadius), in.p, TPathPart::Approach);
    // A chain cut again without leaving it turns its last corner too.
    const TDepthPasses passes = DepthPasses();
    const int laps = !ReentersEachPass() && passes.numbers && passes.count >= 2 ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap)
        for (int i = 0; i < count; ++i) collector.Element(*elements[i], {TPathPart::Body, i, lap}, false, 0);
    straight(out.p, out.p + out.travel * (4 * toolRadius), TPathPart::Escape);
    TTechCommand off(defaultFeed);
    off.type = TTechCommand::CutComp;
    collector.Command(off, {TPathPart::Escape, -1, 0});
    return Run(collector, toolRadius, ProgramUnits());
}

// --- What the user is told --------------------------------------------------------

std::string TContour::ShownLength(double value) const
{
    // An inch drawing shows a tenth of a thousandth more.
    return platform::FormatFloat(drawing && drawing->Units != 0 ? "0.####" : "0.###", value);
}

std::string TContour::ElementText(int index) const
{
    const std::unique_ptr<TGeomEntity> copy = elements[index]->Clone(this);
    const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
    const auto* arc = dynamic_cast<const TArcObject*>(copy.get());
    if (arc && arc->kind == TGeomObject::KindCircle)
        return platform::Format(platform::LoadStr(1474).c_str(), ShownLength(arc->centre.x).c_str(),
                                ShownLength(arc->centre.y).c_str());
    return platform::Format(platform::LoadStr(arc ? 1473 : 1472).c_str(), ShownLength(geometry.start.x).c_str(),
                            ShownLength(geometry.start.y).c_str(), ShownLength(geometry.end.x).c_str(),
                            ShownLength(geometry.end.y).c_str());
}

std::vector<TOffsetSegment> TContour::ChainSegments() const
{
    std::vector<TOffsetSegment> segments;
    for (const TGeomEntity* element : elements) {
        const std::unique_ptr<TGeomEntity> copy = element->Clone(this);
        const auto& geometry = dynamic_cast<const TGeomObject&>(*copy);
        if (const auto* arc = dynamic_cast<const TArcObject*>(copy.get()))
            segments.push_back(ArcSegment(geometry.start, geometry.end, arc->centre, arc->IsClockwise() ? 1 : -1));
        else
            segments.push_back(LineSegment(geometry.start, geometry.end));
    }
    return segments;
}

TContour::TToolPlace TContour::ToolPlace() const
{
    const int count = elements.Count();
    const bool closed = count > 0 && PointsEqual(ChainEnd(*elements[0], this, true).p,
                                                 ChainEnd(*elements[count - 1], this, false).p);
    if (!closed || !compensation_) return TToolPlace::AlongOpenChain;
    // Counter-clockwise round it with the tool on the left: inside.
    const bool counterClockwise = ChainArea(ChainSegments()) > 0;
    return counterClockwise == (compensation_->prm1 == 1) ? TToolPlace::Inside : TToolPlace::Outside;
}

std::string TContour::ToolPlaceAdvice() const
{
    switch (ToolPlace()) {
    case TToolPlace::Inside: return platform::LoadStr(1467);
    case TToolPlace::Outside: return platform::LoadStr(1468);
    case TToolPlace::AlongOpenChain: break;
    }
    return platform::LoadStr(1469);
}

std::string TContour::LeadWithoutSizeText(TPathPart lead) const
{
    const TAutoApproachData& record = lead == TPathPart::Approach ? autoApproach : autoEscape;
    return platform::Format(platform::LoadStr(lead == TPathPart::Approach ? 1494 : 1495).c_str(), name.c_str(),
                            kLeadTypeNames[record.type], LeadParamWord(record.type).c_str(),
                            ShownLength(record.param).c_str());
}

std::string TContour::GougeText(const TCompensationCheck& check, double toolRadius) const
{
    const TPathPlace& at = check.gougeAt;
    const int where = at.part == TPathPart::Approach ? 1477
                      : at.part == TPathPart::Escape ? 1482
                      : at.element >= 0          ? 1478
                                                 : 1479;
    const TChainGouge& gouge = check.gouge;
    return platform::Format(platform::LoadStr(1476).c_str(), name.c_str(), platform::LoadStr(where).c_str(),
                            ShownLength(toolRadius).c_str(), ShownLength(gouge.depth).c_str(), gouge.element + 1,
                            ElementText(gouge.element).c_str(), ShownLength(gouge.drawn.x).c_str(),
                            ShownLength(gouge.drawn.y).c_str(), ShownLength(gouge.tool.z).c_str());
}

bool TContour::CompensationFits()
{
    const double radius = CompensationRadius();
    const TCompensationCheck check = CheckCompensation(radius);
    if (check.Fits()) return true;

    const std::string tool = ShownLength(radius);
    auto fitting = [&](TRemedy remedy, int message) {
        const std::string settings = FittingSettings(radius, remedy);
        return settings.empty() ? std::string()
                                : platform::Format(platform::LoadStr(message).c_str(), settings.c_str());
    };
    auto at = [&](const TPointEx& p, int message, const std::string& value) {
        return platform::Format(platform::LoadStr(message).c_str(), name.c_str(), ShownLength(p.x).c_str(),
                                ShownLength(p.y).c_str(), value.c_str());
    };
    std::string text;
    // What no approach can mend is said first: a smaller tool or the other
    // side is what helps then. A lead without a size is said before it all.
    const TCompensationCheck chain = check.leadWithoutSize ? TCompensationCheck() : CheckChain(radius);
    if (check.leadWithoutSize) {
        text = LeadWithoutSizeText(*check.leadWithoutSize);
        text += fitting(TRemedy::Leads, 1471);
    } else if (chain.verdict.fault == TCompensationFault::ZeroArc) {
        // Drawn too small for any tool or side.
        text = platform::Format(platform::LoadStr(1493).c_str(), name.c_str(), chain.at.element + 1,
                                ElementText(chain.at.element).c_str(), ShownLength(chain.verdict.arcRadius).c_str());
    } else if (!chain.verdict.Fits()) {
        if (chain.verdict.fault == TCompensationFault::SmallArc) {
            text = platform::Format(platform::LoadStr(1464).c_str(), name.c_str(), chain.at.element + 1,
                                    ElementText(chain.at.element).c_str(),
                                    ShownLength(chain.verdict.arcRadius).c_str(), tool.c_str());
        } else {
            const int element = chain.cut.element >= 0 ? chain.cut.element : std::max(chain.at.element, 0);
            text = platform::Format(platform::LoadStr(1465).c_str(), name.c_str(), element + 1,
                                    ElementText(element).c_str(), ShownLength(chain.corner.x).c_str(),
                                    ShownLength(chain.corner.y).c_str(), tool.c_str());
        }
        text += platform::LoadStr(1470);
        text += fitting(TRemedy::SmallerTool, 1471);
        text += fitting(TRemedy::OtherSide, 1475);
    } else if (check.verdict.Fits()) {
        // The control runs it, but the tool cuts into the part.
        text = GougeText(check, radius);
        switch (check.gougeAt.part) {
        case TPathPart::Approach:
            text += ToolPlaceAdvice();
            text += fitting(TRemedy::Leads, 1471);
            break;
        case TPathPart::Escape:
            text += platform::LoadStr(1483);
            text += fitting(TRemedy::Leads, 1471);
            break;
        case TPathPart::Body:
            // Where the contour itself runs too near its other elements, or
            // the tool goes down between passes: no lead mends it.
            text += platform::LoadStr(1470);
            text += fitting(TRemedy::SmallerTool, 1471);
            text += fitting(TRemedy::OtherSide, 1475);
            break;
        }
    } else {
        const bool escape = check.at.part == TPathPart::Escape ||
                            (check.verdict.fault == TCompensationFault::Corner && check.cut.part == TPathPart::Escape);
        switch (check.verdict.fault) {
        case TCompensationFault::ShortEntry:
            text = platform::Format(platform::LoadStr(1460).c_str(), name.c_str(), ShownLength(check.from.x).c_str(),
                                    ShownLength(check.from.y).c_str(), ShownLength(check.to.x).c_str(),
                                    ShownLength(check.to.y).c_str(), ShownLength(check.verdict.length).c_str(),
                                    tool.c_str());
            break;
        case TCompensationFault::SmallArc:
            text = platform::Format(platform::LoadStr(escape ? 1463 : 1462).c_str(), name.c_str(),
                                    ShownLength(check.verdict.arcRadius).c_str(), tool.c_str());
            break;
        case TCompensationFault::ZeroArc:
            text = platform::Format(platform::LoadStr(escape ? 1492 : 1491).c_str(), name.c_str(),
                                    ShownLength(check.verdict.arcRadius).c_str());
            break;
        default: text = at(check.corner, escape ? 1466 : 1461, tool); break;
        }
        const bool arc = check.verdict.fault == TCompensationFault::SmallArc ||
                         check.verdict.fault == TCompensationFault::ZeroArc;
        if (!escape && !arc) text += ToolPlaceAdvice();
        text += fitting(TRemedy::Leads, 1471);
    }
    platform::ShowMessage(text, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}
