#pragma once
// Turns CL data (APT statements) into G-code lines, one statement at a time.
// The state (motion modes, positions, feed, spindle, circle, canned cycle,
// home point) belongs to one translation: make a new translator per compile.
#include "gccomp/ClReader.h"

#include <array>
#include <cstdint>
#include <string>

namespace GCComp {

enum TClKeyword : std::uint8_t {
    clNone = 0, clPartno = 1, clUnits = 2, clInsert = 3, clFrom = 4, clGoto = 5, clGohome = 6,
    clArcdat = 8, clArcmov = 9, clCircle = 10, clCycle = 11, clRapid = 12, clFedrat = 13, clSpindl = 14,
    clLoadtl = 15, clCall = 16, clCirspx = 17, clCirccx = 18, clCirepx = 19, clCirmpx = 20, clRemark = 21,
};

struct TClPoint {
    double X = 0, Y = 0, Z = 0;
};

// The canned cycle of the CYCLE statement in force.
struct CannedCycle {
    std::uint8_t Type = 0;
    std::string Depth, Feed, Clearance, Dwell, PullBack;
};

// The home point that FROM gives, as written.
struct HomeInfo {
    std::array<std::string, 3> Point;
    bool Given = false;
};

class TClDataTranslator : public TClTranslator {
public:
    std::uint8_t KeywordCode(std::string_view word) const override;
    bool Translate(const TCLdata& statement, std::string& gcode) override;

private:
    enum TMotion : std::uint8_t { mNone = 0, mRapid = 1, mFeed = 2, mCircle = 3, mCycle = 4 };
    enum TPlane : std::uint8_t { pXY = 0, pXZ = 1, pYZ = 2 };

    void TranslateStatement(const TCLdata& statement, std::string& gcode);
    void TranslateGoto(const TCLdata& statement, std::string& line);
    void TranslateLinear(const TCLdata& statement, const TClPoint& target, std::string& line);
    void TranslateCycleHole(const TCLdata& statement, const TClPoint& target, std::string& line);
    void TranslateArcmov(const TCLdata& statement, std::string& line);
    void TranslateCircleByPoints(const TCLdata& statement, std::string& gcode);
    void TranslateFeed(const TCLdata& statement);
    void TranslateSpindle(const TCLdata& statement, std::string& line);
    void TranslateCycle(const TCLdata& statement);
    void TranslateHome(const TCLdata& statement, std::string& line);
    void StoreCircle(const TCLdata& statement);

    void EnterPendingMode(TMotion mode);

    // The statement's numbers. A parameter that is not there reads as 0; one
    // that is no number, and a value to be written that is not finite, mark
    // the statement as refused.
    std::string NumberText(const TCLdata& statement, std::size_t number);
    double Value(const std::string& text);
    double NumberValue(const TCLdata& statement, std::size_t number);
    TClPoint PointOf(const TCLdata& statement, std::size_t first);
    std::string Format(const char* format, double value);

    bool FRefused = false;   // the statement in hand has a bad number

    TMotion FMotion = mNone;
    TMotion FPreviousMotion = mNone;   // the mode of the last linear move
    TMotion FLinearMode = mNone;       // the mode an arc or a hole returns to
    bool FRepeatMotionCode = false;
    bool FPositionUnknown = false;   // after G80: every axis is written again
    bool FFeedPending = false;
    std::string FFeedText;
    double FSpindleSpeed = 0;
    bool FCounterClockwiseSpindle = false;
    TPlane FLastArcPlane = pXY;
    TClPoint FPrevious;
    TClPoint FCentre;
    TPlane FCirclePlane = pXY;
    bool FCircleCounterClockwise = false;
    TClPoint FCircleStart, FCircleMiddle, FCircleEnd;
    CannedCycle FCycle;
    HomeInfo FHome;
};

} // namespace GCComp
