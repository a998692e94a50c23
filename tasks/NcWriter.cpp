// The NC writers shared by every task kind: one path element as a motion
// block, one technology command, and the marker lines that frame a task's
// text. Every code, letter, separator and number format comes from the
// language definition; the writers decide which words a block gets, in which
// order, and which are left out because the machine already has them.
#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "geometry/LineObject.h"
#include "langdef/LangDefFile.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"
#include "tasks/NcOutput.h"
#include "tasks/Task.h"

#include <algorithm>
#include <cmath>

namespace {

// Address functions of the motion codes, by their place in each code's list.
enum : int { EndX = 1, EndY = 2, EndZ = 3 };

// The smallest radius a control takes for an arc; one of a thousandth of a
// millimetre or less it refuses as an arc of no radius.
constexpr double SmallestArcRadiusMm = 0.001;
enum : int { LineLength = 4, LineSlope = 5, LineFeed = 6 };
enum : int {
    ArcCentreX = 4,
    ArcCentreY = 5,
    ArcCentreZ = 6,
    ArcRadius = 7,
    ArcStartAngle = 8,
    ArcEndAngle = 9,
    ArcCentralAngle = 10,
    ArcLength = 11,
    ArcFeed = 12,
};

// The level a contour's body is cut at; a task that is not a contour has none.
const double* WorkingLevel(const TTask* task)
{
    const auto* contour = dynamic_cast<const TContour*>(task);
    return contour ? &contour->autoApproach.z_work : nullptr;
}

// The end-point words of lines and arcs, and the feed word, are modal:
// TNcBlock leaves out a value that prints as the machine's does.
// A dialect that does not omit unchanged addresses gets every end point.
// True when the word is written.
bool EndWord(TNcBlock& block, const TLangDefFile& lang, const std::string& letter, double value, double& modal,
             bool always = false)
{
    return block.ModalLength(letter, value, modal, always || !lang.ModalAddresses);
}

// The feed word: only a positive feed that the machine does not run at yet,
// never one that reads as 0.
void FeedWord(TNcBlock& block, TNcOutput& out, const std::string& letter, double feed, double& modalFeed)
{
    if (feed > 0) block.ModalWord(letter, out.Feed(feed), modalFeed);
}

struct TMove {
    const TGeomEntity& element;  // as the drawing or path holds it
    const TGeomEntity& copy;     // as the task runs it
    const TTechCommand& motion;
    bool forceCode;
    bool contourMode;
    const double* level;  // the z of a contour body, else null
};

// A contour's body runs at the feed of its motion command, a path at the
// element's own; one without a feed of its own at that of a move before it
// that was left out.
double MoveFeed(const TMove& move, const TNcOutput& out)
{
    const double own = move.contourMode ? move.motion.prm2 : move.element.feed;
    return own > 0 ? own : out.pendingFeed;
}

// A block with no address word is not written, even when its code was.
void WriteMoveBlock(const TMove& move, TNcOutput& out, const TNcBlock& block, int function, bool withCode)
{
    if (!block.HasWords()) return;
    out.WriteBlock(block.Text(), move.motion.nf);
    out.pendingFeed = 0;
    // Remembered only once it stands in the program: a skipped block must
    // not make the next one leave out a code the machine never got.
    if (withCode) out.lastMotionCode = int8_t(function);
}

void WriteLineMove(const TMove& move, TNcOutput& out, TPointEx& modal, double& modalFeed)
{
    const TLangDefFile& lang = out.lang;
    const auto& line = dynamic_cast<const TLineObject&>(move.copy);
    TPointEx start = line.start, end = line.end;
    if (move.level) start.z = end.z = *move.level;

    const int function = !move.contourMode && move.element.rapid ? bfPositioning : bfLinearInterpolation;
    const TPostProcElement& code = lang.PostProcessor.Elements[function];
    TNcBlock block(out);
    bool moves = false, other = false;
    const double heldFeed = modalFeed;
    for (const TPostProcAddressMatch& address : code.Addresses) {
        switch (address.Function) {
        case EndX: moves |= EndWord(block, lang, address.Letter, end.x, modal.x); break;
        case EndY: moves |= EndWord(block, lang, address.Letter, end.y, modal.y); break;
        case EndZ: moves |= EndWord(block, lang, address.Letter, end.z, modal.z); break;
        case LineLength:
            block.LengthWord(address.Letter, TPointEx::Length(end - start));
            other = true;
            break;
        case LineSlope:
            block.Word(address.Letter, GetVectorAngle(start, end));
            other = true;
            break;
        case LineFeed: FeedWord(block, out, address.Letter, MoveFeed(move, out), modalFeed); break;
        default: break;
        }
    }
    // A move of no length in the program's numbers writes no block: a line
    // of its feed alone says nothing a control needs. The feed goes with
    // the next move instead.
    if (!moves && !other) {
        if (modalFeed != heldFeed) out.pendingFeed = modalFeed;
        modalFeed = heldFeed;
        return;
    }
    // A block without an end-point word moves the machine nowhere: its
    // motion code would still make a control take the block for a move of
    // no length, which cutter compensation refuses as its entry move, so
    // such a block carries its other words only and the code waits for a
    // move.
    const bool withCode = (function != out.lastMotionCode || !lang.ModalCodes || move.forceCode) && moves;
    if (withCode) block.CodeFirst(code.Code);
    WriteMoveBlock(move, out, block, function, withCode);
}

// What a control makes of an arc as the program's numbers give it.
enum class TArcAsWritten { Arc, FullCircle, Line, Nothing };

TArcAsWritten ArcAsWritten(const TArcObject& arc, const TPointEx& start, const TPointEx& end, const TPointEx& centre,
                           const TNcOutput& out, const TPointEx& modal)
{
    const auto read = [&](double value) {
        double v = 0;
        return platform::TryStrToFloat(out.lang.FormatLength(value, out.inches), v) ? v : value;
    };
    // A control refuses an arc whose radius, as it reads the centre offset
    // or the radius word, is a thousandth of a millimetre or less, at its
    // start or at its end: rounded, the end may fall on the centre.
    const double sx = read(start.x), sy = read(start.y);
    const double cx = sx + read(centre.x - start.x), cy = sy + read(centre.y - start.y);
    const double radius = std::min({std::hypot(cx - sx, cy - sy), std::hypot(read(end.x) - cx, read(end.y) - cy),
                                    read(arc.radius)});
    const bool tooSmall = radius * (out.inches ? 25.4 : 1) <= SmallestArcRadiusMm + 1e-9;
    const bool full = arc.kind == TGeomObject::KindCircle;
    // The program writes the plane of X and Y; an arc in another is left as
    // it is.
    if (arc.plane != TArcObject::PlaneXY) return full ? TArcAsWritten::FullCircle : TArcAsWritten::Arc;
    if (full) return tooSmall ? TArcAsWritten::Nothing : TArcAsWritten::FullCircle;
    // An arc made from its ends and a radius whose ends lie a hair apart has
    // no centre to speak of: its centre may lie anywhere, far off its
    // radius. It runs the straight line to its end.
    const double offRadius = std::fabs(std::hypot(centre.x - start.x, centre.y - start.y) - arc.radius);
    if (offRadius > std::max(100 * GeomTolerance, 1e-3 * arc.radius)) return TArcAsWritten::Line;
    // An arc whose end reads as the point the machine stands on would run
    // a full turn: it does where it sweeps most of one, else it is left out.
    const auto same = [&](double a, double held) {
        return held != NoModalValue && out.lang.FormatLength(a, out.inches) == out.lang.FormatLength(held, out.inches);
    };
    if (same(end.x, modal.x) && same(end.y, modal.y) && same(end.z, modal.z))
        return std::fabs(arc.sweep) > Pi && !tooSmall ? TArcAsWritten::FullCircle : TArcAsWritten::Nothing;
    // Too small a radius for a control: a straight cut to its end, never
    // further than a thousandth of a millimetre off the arc.
    return tooSmall ? TArcAsWritten::Line : TArcAsWritten::Arc;
}

// One arc block, as the arc runs from its start to its end round its centre.
// A whole turn's end stands in its block all the same (wholeTurn), or a
// control would read no circle at all.
void WriteArcBlock(const TMove& move, TNcOutput& out, const TArcObject& arc, const TPointEx& start,
                   const TPointEx& end, const TPointEx& centre, bool wholeTurn, TPointEx& modal, double& modalFeed)
{
    const TLangDefFile& lang = out.lang;
    const int function = arc.IsClockwise() ? bfCircularCW : bfCircularCCW;
    const TPostProcElement& code = lang.PostProcessor.Elements[function];
    TNcBlock block(out);
    const bool withCode = function != out.lastMotionCode;
    if (withCode) block.Code(code.Code);
    for (const TPostProcAddressMatch& address : code.Addresses) {
        switch (address.Function) {
        case EndX: EndWord(block, lang, address.Letter, end.x, modal.x, wholeTurn); break;
        case EndY: EndWord(block, lang, address.Letter, end.y, modal.y, wholeTurn); break;
        case EndZ: EndWord(block, lang, address.Letter, end.z, modal.z); break;
        case ArcCentreX: block.LengthWord(address.Letter, centre.x - start.x); break;
        case ArcCentreY: block.LengthWord(address.Letter, centre.y - start.y); break;
        case ArcCentreZ: block.LengthWord(address.Letter, centre.z); break;
        case ArcRadius: block.LengthWord(address.Letter, std::fabs(arc.sweep) > Pi ? -arc.radius : arc.radius); break;
        case ArcStartAngle: block.Word(address.Letter, arc.startAngle); break;
        case ArcEndAngle: block.Word(address.Letter, arc.endAngle); break;
        case ArcCentralAngle: block.Word(address.Letter, arc.sweep); break;
        case ArcLength: block.LengthWord(address.Letter, arc.length); break;
        case ArcFeed: FeedWord(block, out, address.Letter, MoveFeed(move, out), modalFeed); break;
        default: break;
        }
    }
    WriteMoveBlock(move, out, block, function, withCode);
}

// A half of a whole turn (half) is never parted again.
void WriteArcMove(const TMove& move, TNcOutput& out, TPointEx& modal, double& modalFeed, bool half = false);

// A whole turn as two halves, parted where it has swept half its way. A
// block whose end is its start leaves a control to find the turn's end
// from the centre as printed, and under cutter compensation its start from
// the move before: the two lie a rounding apart, and it runs that sliver
// instead of the circle. Each half's ends lie far apart.
void WriteWholeTurn(const TMove& move, TNcOutput& out, const TArcObject& arc, const TPointEx& start,
                    const TPointEx& end, const TPointEx& centre, TPointEx& modal, double& modalFeed)
{
    const double sweep = arc.kind == TGeomObject::KindCircle ? TwoPi : std::fabs(arc.sweep);
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const int dir = arc.IsClockwise() ? TArcObject::Clockwise : TArcObject::Counterclockwise;
    // Each half made from one of its ends, so that a small one is no
    // circle of its own; both meet at the middle, at the height between.
    TArcObject first(start, centre, radius, sweep / 2, dir, true);
    TArcObject second(end, centre, radius, sweep / 2, dir, false);
    // The middle from the angle of the start as it stands: the angle a
    // geometry takes of a radius shorter than its tolerance is no angle.
    const double turn = arc.IsClockwise() ? -1 : 1;
    const double across = std::atan2(start.y - centre.y, start.x - centre.x) + turn * sweep / 2;
    first.end = second.start = TPointEx(centre.x + radius * std::cos(across), centre.y + radius * std::sin(across),
                                        (start.z + end.z) / 2);
    for (const TArcEntity& half : {TArcEntity(first), TArcEntity(second)})
        WriteArcMove({move.element, half, move.motion, move.forceCode, move.contourMode, nullptr}, out, modal,
                     modalFeed, true);
}

void WriteArcMove(const TMove& move, TNcOutput& out, TPointEx& modal, double& modalFeed, bool half)
{
    const auto& arc = dynamic_cast<const TArcObject&>(move.copy);
    TPointEx start = arc.start, end = arc.end, centre = arc.centre;
    // Only the body is cut at the working level: a lead-out arc keeps the
    // level it was built at.
    if (move.level) start.z = end.z = centre.z = *move.level;

    const TArcAsWritten written = ArcAsWritten(arc, start, end, centre, out, modal);
    if (written == TArcAsWritten::Nothing) return;
    if (written == TArcAsWritten::Line) {
        const TLineEntity chord(start, end);
        WriteLineMove({move.element, chord, move.motion, move.forceCode, move.contourMode, nullptr}, out, modal,
                      modalFeed);
        return;
    }
    const bool wholeTurn = written == TArcAsWritten::FullCircle;
    // A whole turn in another plane than the program's is left as it is.
    if (wholeTurn && !half && arc.plane == TArcObject::PlaneXY) {
        WriteWholeTurn(move, out, arc, start, end, centre, modal, modalFeed);
        return;
    }
    WriteArcBlock(move, out, arc, start, end, centre, wholeTurn, modal, modalFeed);
}

} // namespace

void TTask::WriteElement(TGeomEntity* element, TNcOutput& out, bool forceCode, bool contourMode,
                         TPointEx& modalPosition, double& modalFeed, TTask* owner, std::size_t firstCommand)
{
    TTask* task = owner ? owner : this;
    const TTechCommandArray* commands = element ? element->GetTechCommands(task) : nullptr;
    if (!commands) return;
    for (std::size_t i = firstCommand; i < commands->size(); ++i) {
        const TTechCommand& command = *(*commands)[i];
        if (command.type != TTechCommand::Motion) {
            WriteTechCommand(command, out);
            continue;
        }
        // The move is worked out on a copy run the task's way, so that
        // nothing here changes the drawing.
        const std::unique_ptr<TGeomEntity> copy = element->Clone(task);
        const TMove move{*element, *copy, command, forceCode, contourMode, contourMode ? WorkingLevel(task) : nullptr};
        if (copy->GetType() == TGeomEntity::TypeLine)
            WriteLineMove(move, out, modalPosition, modalFeed);
        else
            WriteArcMove(move, out, modalPosition, modalFeed);
    }
}

void TTask::WriteTechCommand(const TTechCommand& command, TNcOutput& out)
{
    const TLangDefFile& lang = out.lang;
    const std::string blank = lang.AddSpaces ? " " : "";
    auto code = [&](int function) { return lang.PostProcessor.Elements[function].Code + blank; };
    // The command's value under the first address of the function, if any.
    auto value = [&](int function) {
        const auto& addresses = lang.PostProcessor.Elements[function].Addresses;
        return addresses.empty() ? std::string() : addresses.front().Letter + lang.FormatNumber(command.prm2) + blank;
    };
    // Off, one way, or (any other action) the other way, as the command
    // dialog offers them.
    auto switched = [&](int off, int first, int other) {
        if (command.prm1 == 0) return code(off);
        const int function = command.prm1 == 1 ? first : other;
        return code(function) + value(function);
    };

    std::string text;
    switch (command.type) {
    case TTechCommand::AuxFunc: text = lang.AuxFunc + std::to_string(command.prm1) + blank; break;
    case TTechCommand::ChangeTool: text = code(bfChangeTool) + value(bfChangeTool); break;
    case TTechCommand::Coolant: text = code(command.prm1 == 0 ? bfCoolantOff : bfCoolantOn); break;
    case TTechCommand::CutComp: text = switched(bfCutterCompOff, bfCutterCompLeft, bfCutterCompRight); break;
    case TTechCommand::Dwell: text = code(bfDwell) + value(bfDwell); break;
    case TTechCommand::OptStop: text = code(bfOptionalStop); break;
    case TTechCommand::Spindle: text = switched(bfSpindleOff, bfSpindleCW, bfSpindleCCW); break;
    case TTechCommand::ZAxis: text = "Z" + lang.FormatLength(command.prm2, out.inches) + blank; break;
    case TTechCommand::Custom: text = platform::ToProgramText(command.text) + blank; break;
    default: break;  // canned cycles are the procedure's to write
    }
    out.WriteBlock(text, command.nf);
}

void TTask::WriteToolChange(int tool, TNcOutput& out) const
{
    TTechCommand change(defaultFeed);
    change.type = TTechCommand::ChangeTool;
    change.prm2 = tool;
    change.nf = 1;
    WriteTechCommand(change, out);
    out.editor.InsertStringEx({}, true, false, false, false);
}

void TTask::WriteSpindleStart(TNcOutput& out) const
{
    if (std::fabs(cutCond.spindle) < 0.001) return;
    TTechCommand spindle(defaultFeed);
    spindle.type = TTechCommand::Spindle;
    spindle.prm1 = cutCond.spindle > 0 ? 1 : 2;
    spindle.prm2 = std::fabs(cutCond.spindle);
    spindle.nf = 1;
    WriteTechCommand(spindle, out);
}

// --- The frame ---------------------------------------------------------------------

void TTask::WriteStartMarker(TNcOutput& out, bool lineBreakAfter)
{
    out.lastMotionCode = 0;
    out.pendingFeed = 0;
    out.raisedFeeds.clear();
    writtenName = name;
    writtenFrom_ = out.editor.CaretLine;
    out.editor.InsertStringEx(ProgEdit::TaskStartMarker(&out.lang, name), lineBreakAfter, false, false, false);
}

void TTask::WriteSectionRemark(TNcOutput& out, const std::string& section)
{
    if (out.verboseOutput) out.WriteRemark(section);
}

void TTask::WritePath(TNcOutput& out, TPointEx& modalPosition, double& modalFeed, int done, int total)
{
    for (int i = 0; i < elements.Count(); ++i) {
        WriteElement(elements[i], out, false, false, modalPosition, modalFeed);
        if (i % 10 == 0) out.Progress(static_cast<long long>(done) + i, total);
    }
}

void TTask::WriteEndMarker(TNcOutput& out, bool lineBreakAfter)
{
    out.editor.InsertStringEx({}, true, false, false, false);
    out.editor.InsertStringEx(ProgEdit::TaskEndMarker(&out.lang, name), lineBreakAfter, false, false, false);
    // The text stands whole from its start marker down to its end marker.
    const unsigned endLine = lineBreakAfter && out.editor.CaretLine > 0 ? out.editor.CaretLine - 1 : out.editor.CaretLine;
    writtenLines.clear();
    for (unsigned line = writtenFrom_ + 1; line < endLine && line < out.editor.LineCount(); ++line)
        writtenLines.push_back(out.editor.LineText(line));
    out.editor.InvalidateAll();
    out.editor.Redraw();
    state = StateTranslated;
}
