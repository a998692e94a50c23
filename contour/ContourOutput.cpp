// A contour's NC text: from the workpiece's initial point through the
// approach, the body at each depth pass and the escape, every block in the
// dialect of the language definition.
#include "contour/Contour.h"

#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/NcOutput.h"

#include <cmath>

namespace {

enum : int { EndX = 1, EndY = 2, EndZ = 3, FeedRate = 6 };

TManualApproachElement RapidTo(double x, double y, double z, bool useX, bool useY, bool useZ)
{
    TManualApproachElement move;
    move.x = x;
    move.y = y;
    move.z = z;
    move.useX = useX;
    move.useY = useY;
    move.useZ = useZ;
    return move;
}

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

void WritePositioning(const TManualApproachElement& move, TNcOutput& out, TPointEx& modal)
{
    const int function = move.rapid ? bfPositioning : bfLinearInterpolation;
    const TPostProcElement& code = out.lang.PostProcessor.Elements[function];
    TNcBlock block(out.lang);
    block.Code(code.Code);
    auto axis = [&](const std::string& letter, bool use, double value, double& modalValue) {
        if (use) block.ModalWord(letter, value, modalValue);
    };
    for (const TPostProcAddressMatch& address : code.Addresses) {
        switch (address.Function) {
        case EndX: axis(address.Letter, move.useX, move.x, modal.x); break;
        case EndY: axis(address.Letter, move.useY, move.y, modal.y); break;
        case EndZ: axis(address.Letter, move.useZ, move.z, modal.z); break;
        case FeedRate:
            if (!move.rapid) block.Word(address.Letter, move.feedRate);
            break;
        default: break;
        }
    }
    if (!block.HasWords()) return;
    out.WriteBlock(block.Text(), true);
    // The machine now runs in this code, whatever the path writer thinks.
    out.lastMotionCode = int8_t(function);
}

bool TContour::PassesFit(const TDepthPasses& passes) const
{
    if (!passes.numbers) return false;
    const double chain = elements.Count();
    if (chain == 0) return true;
    return passes.count * chain + (passes.count - 1) * PassChangeSize() <= PathBound;
}

bool TContour::CheckTranslation()
{
    const TDepthPasses passes = DepthPasses();
    if (PassesFit(passes)) return CompensationFits();
    const std::string depthText = platform::FloatToStr(depth), perPassText = platform::FloatToStr(depthPerPass);
    const std::string text =
        passes.numbers ? platform::Format(platform::LoadStr(1340).c_str(), name.c_str(), depthText.c_str(),
                                          perPassText.c_str(), platform::FloatToStr(passes.count).c_str())
                       : platform::Format(platform::LoadStr(1341).c_str(), name.c_str(), depthText.c_str(),
                                          perPassText.c_str());
    platform::ShowMessage(text, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

void TContour::Translate(TNcOutput& out, int& done, int total)
{
    // Nothing at all of a contour whose passes would not end in time.
    const TDepthPasses passes = DepthPasses();
    if (!PassesFit(passes)) return;
    WriteStartMarker(out, false);
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double modalFeed = 0;
    int bodyCount = 0;

    // To the workpiece's initial point: up to the safety level first.
    const TPointEx initial = drawing ? drawing->InitialPoint : TPointEx(0, 0, 0);
    const double safety = drawing ? drawing->SafetyLevel : 0.0;
    WritePositioning(RapidTo(0, 0, safety, false, false, true), out, modal);
    WritePositioning(RapidTo(initial.x, initial.y, 0, true, true, false), out, modal);
    if (initial.z != safety) WritePositioning(RapidTo(0, 0, initial.z, false, false, true), out, modal);

    if (!manualApproach.empty()) {
        WriteSectionRemark(out, "Manual Approach");
        for (const TManualApproachElement& move : manualApproach) WritePositioning(move, out, modal);
    }

    // The tool is changed before the spindle starts: a tool change stops the
    // spindle on most machines, and the new tool must turn when it cuts.
    std::size_t firstApproachCommand = 0;
    if (!autoApproachPath.empty()) {
        const TTechCommandArray* commands = autoApproachPath.front()->GetTechCommands(this);
        if (commands && !commands->empty() && commands->front()->type == TTechCommand::ChangeTool) {
            WriteTechCommand(*commands->front(), out);
            firstApproachCommand = 1;
        }
    }
    WriteSpindleStart(out);

    if (!autoApproachPath.empty()) {
        WriteSectionRemark(out, "Auto Approach");
        for (std::size_t i = 0; i < autoApproachPath.size(); ++i)
            WriteElement(autoApproachPath[i].get(), out, i == 0, false, modal, modalFeed, nullptr,
                         i == 0 ? firstApproachCommand : 0);
    }

    WriteSectionRemark(out, "Contour Body");
    if (depthPerPass <= 0) depthPerPass = depth;
    // An empty chain has no body to cut and no moves between passes.
    if (elements.Count() > 0) {
        TLevelGuard guard(autoApproach.z_work);
        const double top = guard.Saved();
        bool compensateOnBody = compensationOnBody_;
        // PassesFit holds the count far below the range of an int.
        const int count = static_cast<int>(passes.count);
        for (int pass = 0; pass < count; ++pass) {
            autoApproach.z_work = top - passes.Level(pass);
            if (pass > 0)
                compensateOnBody = WritePassChange(out, top - passes.Level(pass - 1), top, modal, modalFeed);
            for (int i = 0; i < elements.Count(); ++i) {
                ++bodyCount;
                if (i == 0 && compensateOnBody && compensation_) WriteTechCommand(*compensation_, out);
                WriteElement(elements[i], out, false, true, modal, modalFeed);
                if (i % 10 == 0) out.Progress(static_cast<long long>(done) + bodyCount, total);
            }
        }
    }

    // The approach switched compensation on: it must not outlive the
    // contour even when no escape path switches it off.
    if (!autoEscapePath.empty() || !autoApproachPath.empty()) {
        if (!autoEscapePath.empty()) WriteSectionRemark(out, "Auto Escape");
        WriteLeaveLevel(out, autoApproach.z_work - depth, true, modal, modalFeed);
    }

    if (!manualEscape.empty()) {
        WriteSectionRemark(out, "Manual Escape");
        for (const TManualApproachElement& move : manualEscape) WritePositioning(move, out, modal);
    }

    WriteEndMarker(out, false);
    if (drawing) drawing->SetModified(true);
    done += bodyCount;
}

double TContour::PassChangeSize() const
{
    // Out as the escape leaves (or straight up) with compensation off, and
    // in again as the approach came; else up, across and down at most.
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

TPointEx TContour::WriteLeaveLevel(TNcOutput& out, double level, bool stored, TPointEx& modal, double& modalFeed)
{
    const TIGeomEntitiesArray built = stored ? TIGeomEntitiesArray() : EscapeMoves(level);
    const TIGeomEntitiesArray& escape = stored ? autoEscapePath : built;
    if (!escape.empty()) {
        for (const auto& element : escape) WriteElement(element.get(), out, false, false, modal, modalFeed);
        return dynamic_cast<const TGeomObject&>(*escape.back()).end;
    }
    // No escape path: the tool leaves the cut straight up to the escape's
    // safe level, still held off the contour, so that the control's move
    // off the offset runs above the part and not sideways through it.
    TPointEx above(modal.x, modal.y, autoEscape.z_safe);
    if (elements.Count() > 0) {
        const TPointEx last = Travel(*elements[elements.Count() - 1], this, false);
        above = TPointEx(last.x, last.y, autoEscape.z_safe);
        TLineEntity up(TPointEx(last.x, last.y, level), above);
        up.rapid = 1;
        OwnElement(up);
        WriteElement(&up, out, false, false, modal, modalFeed);
    }
    TTechCommand off(defaultFeed);
    off.type = TTechCommand::CutComp;
    off.prm1 = 0;
    off.nf = 1;
    WriteTechCommand(off, out);
    return above;
}

bool TContour::WritePassChange(TNcOutput& out, double previousLevel, double topLevel, TPointEx& modal,
                               double& modalFeed)
{
    const int count = elements.Count();
    const TPointEx first = Travel(*elements[0], this, true);
    const TPointEx last = Travel(*elements[count - 1], this, false);
    const double level = autoApproach.z_work;
    if (ReentersEachPass()) {
        // The compensated tool cannot turn back along an open chain: it
        // would swing round the start on the wrong side. It leaves the cut
        // as the escape does and comes in again as the approach did.
        const TPointEx left = WriteLeaveLevel(out, previousLevel, false, modal, modalFeed);
        TApproachMoves moves = ApproachMoves(left, left.z, level, topLevel, false);
        const bool onBody = AttachApproachCommands(moves, false);
        for (const auto& element : moves.path) WriteElement(element.get(), out, false, false, modal, modalFeed);
        return onBody;
    }
    auto feedLine = [&](const TPointEx& from, const TPointEx& to) {
        TLineEntity line(from, to);
        line.feed = autoApproach.z_feed;
        OwnElement(line);
        WriteElement(&line, out, false, false, modal, modalFeed);
    };
    if (count > 1 && PointsEqual(last, first)) {
        // A closed chain goes straight down where it starts.
        feedLine({first.x, first.y, previousLevel}, {first.x, first.y, level});
    } else {
        feedLine({last.x, last.y, previousLevel}, {last.x, last.y, autoApproach.z_safe});
        feedLine({last.x, last.y, autoApproach.z_safe}, {first.x, first.y, autoApproach.z_safe});
        feedLine({first.x, first.y, autoApproach.z_safe}, {first.x, first.y, level});
    }
    return false;
}
