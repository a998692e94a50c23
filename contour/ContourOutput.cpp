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

} // namespace

void WritePositioning(const TManualApproachElement& move, TNcOutput& out, TPointEx& modal)
{
    const int function = move.rapid ? bfPositioning : bfLinearInterpolation;
    const TPostProcElement& code = out.lang.PostProcessor.Elements[function];
    TNcBlock block(out);
    block.Code(code.Code);
    auto axis = [&](const std::string& letter, bool use, double value, double& modalValue) {
        if (use) block.ModalLength(letter, value, modalValue);
    };
    for (const TPostProcAddressMatch& address : code.Addresses) {
        switch (address.Function) {
        case EndX: axis(address.Letter, move.useX, move.x, modal.x); break;
        case EndY: axis(address.Letter, move.useY, move.y, modal.y); break;
        case EndZ: axis(address.Letter, move.useZ, move.z, modal.z); break;
        case FeedRate:
            if (!move.rapid) block.Word(address.Letter, out.Feed(move.feedRate));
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

// Writes the walked path: each element with its commands, the body's
// elements at the working level, and the section remarks.
class TContour::TPathWriter : public TContour::TPathSink {
public:
    TPathWriter(TContour& contour, TNcOutput& out, int done, int total)
        : contour_(contour), out_(out), done_(done), total_(total)
    {
    }
    void Section(TContour::TPathPart part) override
    {
        static const char* const names[] = {"Auto Approach", "Contour Body", "Auto Escape"};
        TContour::WriteSectionRemark(out_, names[static_cast<int>(part)]);
    }
    void Element(TGeomEntity& element, const TContour::TPathPlace& place, bool forceCode,
                 std::size_t firstCommand) override
    {
        const bool chain = place.part == TContour::TPathPart::Body && place.element >= 0;
        if (chain) ++bodyCount_;
        contour_.WriteElement(&element, out_, forceCode, chain, modal, modalFeed_, nullptr, firstCommand);
        if (chain && place.element % 10 == 0) out_.Progress(static_cast<long long>(done_) + bodyCount_, total_);
    }
    void Command(const TTechCommand& command, const TContour::TPathPlace&) override
    {
        TContour::WriteTechCommand(command, out_);
    }

    // The last coordinate written on each axis, shared with the positioning
    // blocks around the path.
    TPointEx modal{NoModalValue, NoModalValue, NoModalValue};
    int BodyCount() const { return bodyCount_; }

private:
    TContour& contour_;
    TNcOutput& out_;
    int done_, total_;
    int bodyCount_ = 0;
    double modalFeed_ = 0;
};

void TContour::Translate(TNcOutput& out, int& done, int total)
{
    // Nothing at all of a contour whose passes would not end in time.
    if (!PassesFit(DepthPasses())) return;
    WriteStartMarker(out, false);
    TPathWriter writer(*this, out, done, total);
    TPointEx& modal = writer.modal;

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
    if (CommandsBeforeSpindle() > 0) WriteTechCommand(*autoApproachPath.front()->GetTechCommands(this)->front(), out);
    WriteSpindleStart(out);

    // A translation takes the depth as the step when no step is given, and
    // the contour keeps it.
    if (depthPerPass <= 0) depthPerPass = depth;
    WalkPath(writer);

    if (!manualEscape.empty()) {
        WriteSectionRemark(out, "Manual Escape");
        for (const TManualApproachElement& move : manualEscape) WritePositioning(move, out, modal);
    }

    WriteEndMarker(out, false);
    if (drawing) drawing->SetModified(true);
    done += writer.BodyCount();
}
