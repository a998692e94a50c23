/*
 * Translates one CL statement at a time into G-code and carries the modal state from each to the
 * next. Feed, rapid, circle and cycle statements set a mode, and a later GOTO reads it to write a
 * linear move, an arc or a drilled hole. Positions are kept as numbers for comparing and for
 * centre offsets, while linear moves and holes write the parameters in their own text. A bad
 * number only raises FRefused on the way; Translate looks at it once the statement is done and
 * takes its text back.
 */
#include "gccomp/ClTranslator.h"

#include "platform/NumberFormat.h"
#include "platform/TextUtil.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace GCComp {

namespace {

// Coordinates no further apart than this count as equal, both when axes are left out of a move and
// when a direction lies along an axis.
constexpr double kSamePoint = 0.00001;
constexpr double kPi = 3.14159265358979323846;

struct KeywordName {
    const char* word;
    TClKeyword code;
};

// The code given for REMARK has to equal TClTranslator::kRemark, because ParseClLine compares
// against that constant to drop the rest of the line.
constexpr KeywordName kKeywords[] = {
    {"PARTNO", clPartno}, {"UNITS", clUnits},   {"INSERT", clInsert}, {"FROM", clFrom},     {"GOTO", clGoto},
    {"GOHOME", clGohome}, {"ARCDAT", clArcdat}, {"ARCMOV", clArcmov}, {"CIRCLE", clCircle}, {"CYCLE", clCycle},
    {"RAPID", clRapid},   {"FEDRAT", clFedrat}, {"SPINDL", clSpindl}, {"LOADTL", clLoadtl}, {"CALL", clCall},
    {"CIRSPX", clCirspx}, {"CIRCCX", clCirccx}, {"CIREPX", clCirepx}, {"CIRMPX", clCirmpx}, {"REMARK", clRemark},
};

struct CycleName {
    const char* word;
    std::uint8_t type;
};

// Shares the Type field with the real cycles but never reaches CycleCode: TranslateStatement turns
// it into G80 and leaves the cycle mode before a GOTO is handled.
constexpr std::uint8_t kCycleOff = 12;

// Several words may share a type, and type 0 falls through to the G73 default of CycleCode.
constexpr CycleName kCycles[] = {
    {"DRILL", 3}, {"DEEPCL", 3}, {"CSINK", 3}, {"FACE", 4}, {"DEEP", 5},    {"TAP", 6},       {"BORE", 7},
    {"MILL", 8},  {"THRU", 9},   {"REAM", 10}, {"BRKCHP", 0}, {"OFF", kCycleOff}, {"AVOID", kCycleOff},
};

const char* CycleCode(std::uint8_t type)
{
    switch (type) {
    case 3: return "G81";
    case 4: return "G82";
    case 5: return "G83";
    case 6: return "G84";
    case 7: return "G85";
    case 8: return "G86";
    case 9: return "G87";
    case 10: return "G88";
    default: return "G73";
    }
}

// The cycles that dwell at the bottom of the hole take the dwell as P.
bool CycleDwells(std::uint8_t type) { return type == 4 || type == 8 || type == 10; }

bool Is(std::string_view word, std::string_view name) { return platform::SameTextNoCase(word, name); }

// The parameter's text as written; a parameter that is not there reads as 0.
std::string Param(const TCLdata& statement, std::size_t number)
{
    return number >= 1 && number <= statement.Words.size() ? statement.Words[number - 1] : std::string("0");
}

// The direction of a vector in radians, 0 up to 2 pi.
double AngleOf(double dx, double dy)
{
    if (std::fabs(dx) <= kSamePoint) return dy >= 0 ? kPi / 2 : 3 * kPi / 2;
    if (std::fabs(dy) <= kSamePoint) return dx >= 0 ? 0 : kPi;
    const double a = std::atan(std::fabs(dy / dx));
    if (dx > 0) return dy > 0 ? a : 2 * kPi - a;
    return dy > 0 ? kPi - a : kPi + a;
}

void EndLine(std::string& line, std::string& gcode)
{
    gcode += line;
    gcode += "\r\n";
}

} // namespace

std::unique_ptr<TClTranslator> MakeClTranslator() { return std::make_unique<TClDataTranslator>(); }

std::uint8_t TClDataTranslator::KeywordCode(std::string_view word) const
{
    for (const auto& k : kKeywords)
        if (Is(word, k.word)) return k.code;
    return clNone;
}

std::string TClDataTranslator::NumberText(const TCLdata& statement, std::size_t number)
{
    std::string text = Param(statement, number);
    Value(text);   // written as it stands, but only when it is a number
    return text;
}

double TClDataTranslator::Value(const std::string& text)
{
    double value = 0;
    // The flag is only raised here and cleared in Translate, so a good number after a bad one does
    // not hide it.
    if (!platform::TryStrToFloat(text, value)) FRefused = true;
    return value;
}

double TClDataTranslator::NumberValue(const TCLdata& statement, std::size_t number)
{
    return Value(Param(statement, number));
}

TClPoint TClDataTranslator::PointOf(const TCLdata& statement, std::size_t first)
{
    return {NumberValue(statement, first), NumberValue(statement, first + 1), NumberValue(statement, first + 2)};
}

// printf-style number with a point as decimal separator whatever the locale,
// as long as it takes.
std::string TClDataTranslator::Format(const char* format, double value)
{
    // Finite numbers can still give no finite result (a feed per revolution
    // times the spindle speed, a centre far off the previous point).
    if (!std::isfinite(value)) FRefused = true;
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return {};
    // The length snprintf returns leaves out the terminator, so one more byte is reserved for it
    // and removed again by pop_back.
    std::string text(std::size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.pop_back();
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

// On refusal the text shrinks back to its old size, which also removes a G80 written ahead of the
// statement. The modes and positions changed on the way are not restored, so the translator cannot
// go on after a false.
bool TClDataTranslator::Translate(const TCLdata& statement, std::string& gcode)
{
    const std::size_t before = gcode.size();
    FRefused = false;
    TranslateStatement(statement, gcode);
    if (!FRefused) return true;
    gcode.resize(before);
    return false;
}

// Calls itself with a made-up ARCMOV for arcs that come from GOTO or CIRCCX. The calls go here and
// not to Translate, which would clear a refusal already noted for the statement in hand.
void TClDataTranslator::TranslateStatement(const TCLdata& statement, std::string& gcode)
{
    if (statement.Keyword == clNone) return;
    // G80 is written by the statement after CYCLE/OFF, ahead of that statement's own text. A new
    // CYCLE therefore still closes the old one first.
    if (FMotion == mCycle && FCycle.Type == kCycleOff) {
        // After G80 the control is in no motion mode and the tool stands at
        // the retract level: the next move writes its code and every axis.
        gcode += "G80\r\n";
        FMotion = FLinearMode;
        FRepeatMotionCode = true;
        FPositionUnknown = true;
    }
    std::string line;
    // Cases that break end in a line even when they put nothing in it, so RAPID and FEDRAT give an
    // empty one. Cases that return add no line of their own here.
    switch (statement.Keyword) {
    case clPartno:
    case clCall:
    case clCirspx:
    case clCirmpx:
    case clCirepx:
        // The three points are only stored; CIRCCX reads them, so they must come before it.
        if (statement.Keyword == clCirspx) FCircleStart = PointOf(statement, 1);
        if (statement.Keyword == clCirmpx) FCircleMiddle = PointOf(statement, 1);
        if (statement.Keyword == clCirepx) FCircleEnd = PointOf(statement, 1);
        break;
    case clUnits: line = statement.Words.empty() || !Is(statement.Words[0], "INCHES") ? "G21" : "G20"; break;
    case clInsert:
        if (!statement.Words.empty()) line = statement.Words[0];
        break;
    case clFrom:
        for (std::size_t i = 0; i < 3; ++i) FHome.Point[i] = NumberText(statement, i + 1);
        FHome.Given = true;
        // The tool stands there: the next move writes every axis that differs.
        FPrevious = PointOf(statement, 1);
        FPositionUnknown = false;
        break;
    case clGohome: TranslateHome(statement, line); break;
    case clRapid: FMotion = mRapid; break;
    case clFedrat: TranslateFeed(statement); break;
    case clSpindl: TranslateSpindle(statement, line); break;
    case clLoadtl: line = "M6T" + NumberText(statement, 1); break;
    case clGoto:
        // The GOTO after CIRCLE gives the arc's end point. It is rewritten as ARCMOV with the
        // direction word first and the coordinates as parameters 2 to 4, and then the earlier feed
        // or rapid mode holds again.
        if (FMotion == mCircle) {
            TCLdata arc;
            arc.Keyword = clArcmov;
            arc.Words = {FCircleCounterClockwise ? "CCLW" : "CLW"};
            for (std::size_t i = 1; i <= 3; ++i) arc.Words.push_back(Param(statement, i));
            TranslateStatement(arc, gcode);
            FMotion = FLinearMode;
            return;
        }
        TranslateGoto(statement, line);
        break;
    case clArcdat:
    case clCircle:
        StoreCircle(statement);
        if (statement.Keyword == clCircle) EnterPendingMode(mCircle);
        break;
    case clArcmov: TranslateArcmov(statement, line); break;
    case clCirccx: TranslateCircleByPoints(statement, gcode); return;
    case clCycle: TranslateCycle(statement); return;   // no line
    default: return;
    }
    EndLine(line, gcode);
}

void TClDataTranslator::TranslateGoto(const TCLdata& statement, std::string& line)
{
    const TClPoint target = PointOf(statement, 1);
    if (FMotion == mCycle) TranslateCycleHole(statement, target, line);
    else TranslateLinear(statement, target, line);
}

void TClDataTranslator::TranslateLinear(const TCLdata& statement, const TClPoint& target, std::string& line)
{
    const bool feed = FMotion == mFeed;
    // The motion code is modal and written only when the last linear move had another mode or
    // something in between replaced it. A mode that was never set moves as rapid.
    if (feed && (FPreviousMotion != mFeed || FRepeatMotionCode)) {
        line = "G01";
        FRepeatMotionCode = false;
    } else if (!feed && (FPreviousMotion != mRapid || FRepeatMotionCode)) {
        line = "G00";
        FRepeatMotionCode = false;
    }
    const double to[3] = {target.X, target.Y, target.Z};
    const double from[3] = {FPrevious.X, FPrevious.Y, FPrevious.Z};
    // Compared as numbers but written as the source text: from (0, 0, 0) to "0", "5.0", "0" only
    // Y5.0 is added, unless the position is unknown.
    for (std::size_t i = 0; i < 3; ++i)
        if (FPositionUnknown || std::fabs(to[i] - from[i]) > kSamePoint) line += "XYZ"[i] + Param(statement, i + 1);
    FPositionUnknown = false;
    // A new feed is written once. A rapid move leaves it waiting, and the next feed move or arc
    // takes it.
    if (feed && FFeedPending) {
        line += "F" + FFeedText;
        FFeedPending = false;
    }
    FPrevious = target;
    FPreviousMotion = FMotion;
}

void TClDataTranslator::TranslateCycleHole(const TCLdata& statement, const TClPoint& target, std::string& line)
{
    // Holes are drilled along Z: an arc in another plane left the control there.
    if (FLastArcPlane != pXY) {
        line = "G17";
        FLastArcPlane = pXY;
    }
    if (!FCycle.PullBack.empty()) line += "G" + FCycle.PullBack;
    line += CycleCode(FCycle.Type);
    // After CYCLE/DRILL,-10,100,MMPM,2 a GOTO/5,6,0 gives G81X5Y6Z-10R2F100. Z comes from the
    // cycle's depth, so the Z of the GOTO reaches only FPrevious.
    line += "X" + Param(statement, 1) + "Y" + Param(statement, 2) + "Z" + FCycle.Depth + "R" + FCycle.Clearance +
            "F" + FCycle.Feed;
    if (!FCycle.Dwell.empty() && CycleDwells(FCycle.Type)) line += "P" + FCycle.Dwell;
    FPrevious = target;
    // One hole per CYCLE statement.
    FMotion = FLinearMode;
}

// The first nonzero component of the axis vector, in the order i, j, k, picks the plane, and
// exactly 1 in it means clockwise. So 0,0,1 is a clockwise arc in XY and 0,0,-1 a counterclockwise
// one; with all three zero it is XY and counterclockwise.
void TClDataTranslator::StoreCircle(const TCLdata& statement)
{
    FCentre = PointOf(statement, 1);
    const double i = NumberValue(statement, 4);
    const double j = NumberValue(statement, 5);
    const double k = NumberValue(statement, 6);
    const double deciding = i != 0 ? i : j != 0 ? j : k;
    FCirclePlane = i != 0 ? pYZ : j != 0 ? pXZ : pXY;
    FCircleCounterClockwise = deciding != 1;
}

void TClDataTranslator::TranslateArcmov(const TCLdata& statement, std::string& line)
{
    // Indexed by TPlane, so the order must follow that enum. FLastArcPlane starts as XY, and a
    // first arc in that plane gets no G17.
    static const char* const kPlaneCodes[] = {"G17", "G18", "G19"};
    if (FCirclePlane != FLastArcPlane) {
        line = kPlaneCodes[FCirclePlane];
        FLastArcPlane = FCirclePlane;
    }
    line += !statement.Words.empty() && Is(statement.Words[0], "CCLW") ? "G3" : "G2";
    const TClPoint end = PointOf(statement, 2);
    const double i = FCentre.X - FPrevious.X;
    const double j = FCentre.Y - FPrevious.Y;
    const double k = FCentre.Z - FPrevious.Z;
    switch (FCirclePlane) {
    case pXY: line += "X" + Format("%6.3f", end.X) + "Y" + Format("%6.3f", end.Y) + "I" + Format("%6.3f", i) + "J" + Format("%6.3f", j); break;
    case pXZ: line += "X" + Format("%6.3f", end.X) + "Z" + Format("%6.3f", end.Z) + "I" + Format("%6.3f", i) + "K" + Format("%6.3f", k); break;
    case pYZ: line += "Y" + Format("%6.3f", end.Y) + "Z" + Format("%6.3f", end.Z) + "J" + Format("%6.3f", j) + "K" + Format("%6.3f", k); break;
    }
    if (FFeedPending) {
        line += "F" + FFeedText;
        FFeedPending = false;
    }
    FPrevious = end;
    // G2 or G3 is now the modal code, so the next linear move has to write G00 or G01 even if its
    // mode is the same as before the arc.
    FRepeatMotionCode = true;
}

void TClDataTranslator::TranslateCircleByPoints(const TCLdata& statement, std::string& gcode)
{
    FCentre = PointOf(statement, 1);
    // The angles are taken in the XY plane, so the arc is one of that plane.
    FCirclePlane = pXY;
    const double start = AngleOf(FCircleStart.X - FCentre.X, FCircleStart.Y - FCentre.Y);
    const double end = AngleOf(FCircleEnd.X - FCentre.X, FCircleEnd.Y - FCentre.Y);
    const double middle = AngleOf(FCircleMiddle.X - FCentre.X, FCircleMiddle.Y - FCentre.Y);
    // The arc runs counterclockwise when the middle angle lies between start and end. When the
    // start angle is the larger, the range passes through 0: from 3 pi/2 to pi/2 a middle of 0
    // meets the second test and gives CCLW.
    const bool counterClockwise = start <= end ? (middle >= start && middle <= end) : (middle >= start || middle <= end);
    // TranslateArcmov measures the centre offsets from FPrevious, so the stored start point has to
    // be put there first.
    FPrevious = FCircleStart;
    TCLdata arc;
    arc.Keyword = clArcmov;
    arc.Words = {counterClockwise ? "CCLW" : "CLW", Format("%f", FCircleEnd.X), Format("%f", FCircleEnd.Y),
                 Format("%f", FCircleEnd.Z)};
    TranslateStatement(arc, gcode);
}

void TClDataTranslator::TranslateFeed(const TCLdata& statement)
{
    const auto unit = [](const std::string& w) { return Is(w, "IPM") || Is(w, "MMPM") || Is(w, "IPR") || Is(w, "MMPR"); };
    const auto perRevolution = [](const std::string& w) { return Is(w, "IPR") || Is(w, "MMPR"); };
    const std::string first = statement.Words.empty() ? std::string() : statement.Words[0];
    // The unit may stand before or after the number. With the spindle at 1000, both MMPR,0.2 and
    // 0.2,MMPR give 0.2 * 1000, written as F200.000.
    double feed = unit(first) ? NumberValue(statement, 2) : NumberValue(statement, 1);
    if (perRevolution(first) || (statement.Words.size() == 2 && perRevolution(statement.Words[1])))
        feed *= FSpindleSpeed;
    FFeedText = Format("%3.3f", feed);
    FFeedPending = true;
    FMotion = mFeed;
}

void TClDataTranslator::TranslateSpindle(const TCLdata& statement, std::string& line)
{
    // Words are taken in their order and their codes joined on one line: RPM,1000,CLW gives
    // S1000M3. ON repeats the last direction named, which is clockwise until CCLW is met.
    for (std::size_t i = 0; i < statement.Words.size(); ++i) {
        const std::string& word = statement.Words[i];
        if (Is(word, "ON")) {
            line += FCounterClockwiseSpindle ? "M4" : "M3";
        } else if (Is(word, "OFF")) {
            line += "M5";
        } else if (Is(word, "CLW")) {
            FCounterClockwiseSpindle = false;
            line += "M3";
        } else if (Is(word, "CCLW")) {
            FCounterClockwiseSpindle = true;
            line += "M4";
        } else if (Is(word, "RPM")) {
        } else if (Is(word, "RANGE")) {
            // Skips the word after RANGE, which would otherwise be read as a speed.
            ++i;
        } else {
            // Any other word must be a number, or the statement is refused.
            FSpindleSpeed = Value(word);
            line += "S" + word;
        }
    }
}

void TClDataTranslator::EnterPendingMode(TMotion mode)
{
    // A feed or rapid mode set before CIRCLE or CYCLE holds again after the
    // arc or the hole: a FEDRAT there must not turn into a rapid move.
    if (FMotion != mCircle && FMotion != mCycle) FLinearMode = FMotion;
    FMotion = mode;
}

void TClDataTranslator::TranslateCycle(const TCLdata& statement)
{
    EnterPendingMode(mCycle);
    // A word not in the table leaves the type of the previous CYCLE in force.
    if (!statement.Words.empty())
        for (const auto& c : kCycles)
            if (Is(statement.Words[0], c.word)) FCycle.Type = c.type;
    // Depth is parameter 2, feed 3 and clearance 5; parameter 4 is not read. In CYCLE/OFF the
    // absent ones read as 0 and cause no refusal.
    FCycle.Depth = NumberText(statement, 2);
    FCycle.Feed = NumberText(statement, 3);
    FCycle.Clearance = NumberText(statement, 5);
    // Dwell and pull-back are optional, so they are emptied first; otherwise a hole would take
    // them over from an earlier cycle.
    FCycle.Dwell.clear();
    FCycle.PullBack.clear();
    // An option takes the word behind it as its number and the index steps over both. An option at
    // the very end gets 0, and unknown words are passed over.
    for (std::size_t i = 6; i <= statement.Words.size(); ++i) {
        const std::string& word = statement.Words[i - 1];
        if (Is(word, "PULBAC")) FCycle.PullBack = NumberText(statement, ++i);
        else if (Is(word, "LOCK") || Is(word, "DWELL")) FCycle.Dwell = NumberText(statement, ++i);
    }
}

void TClDataTranslator::TranslateHome(const TCLdata& statement, std::string& line)
{
    std::array<std::string, 3> point = {"0", "0", "0"};
    // Three words in the statement itself come first, then the point from FROM, then zero on each
    // axis.
    if (statement.Words.size() >= 3) point = {statement.Words[0], statement.Words[1], statement.Words[2]};
    else if (FHome.Given) point = FHome.Point;
    line = "G0X" + point[0] + "Y" + point[1] + "Z" + point[2];
    // The next linear move writes its motion code again and starts here.
    FPrevious = {Value(point[0]), Value(point[1]), Value(point[2])};
    FPositionUnknown = false;
    FRepeatMotionCode = true;
}

} // namespace GCComp
