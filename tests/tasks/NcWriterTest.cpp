// The NC writers: path elements and technology commands as blocks in the
// dialect of the language definition, and the marker lines of a task.
#include "tests/tasks/NcTestDialect.h"

#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "geometry/TechCommand.h"
#include "tasks/Task.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using nctest::Dialect;
using nctest::Switches;
using nctest::PathTask;
using nctest::Target;
using Lines = std::vector<std::string>;

namespace {

Lines Framed(const std::string& name, const Lines& blocks)
{
    // The first block's own line follows the start marker's line break, so
    // an empty line stands between them.
    Lines lines{"(^Task Start: " + name + "^)", ""};
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    lines.push_back("(^Task End: " + name + "^)");
    lines.push_back("");
    return lines;
}

Lines Translated(PathTask& task, Target& target)
{
    int done = 0;
    task.Translate(target.out, done, task.GetOutputCount());
    return target.Lines();
}

TTechCommand Command(uint8_t type, int action, double value, bool newFrame, std::string text = {})
{
    TTechCommand command(0);
    command.type = type;
    command.prm1 = action;
    command.prm2 = value;
    command.nf = newFrame ? 1 : 0;
    command.text = std::move(text);
    return command;
}

} // namespace

// One path under each combination of the switches: a rapid, a plunge, a
// move along x, a clockwise arc and a move along y.
TEST(NcWriter, PathElementsAsBlocks)
{
    struct Case {
        const char* name;
        Switches switches;
        Lines blocks;
    };
    const Case cases[] = {
        {"all on",
         {},
         {"G00 X10. Y20. Z5. ", "G01 Z0. F100. ", "X30. ", "G02 X40. Y10. I0. J-10. ", "G01 Y-2.5 "}},
        {"no blanks",
         {.spaces = false},
         {"G00X10.Y20.Z5.", "G01Z0.F100.", "X30.", "G02X40.Y10.I0.J-10.", "G01Y-2.5"}},
        {"no decimal point",
         {.decPoint = false},
         {"G00 X10 Y20 Z5 ", "G01 Z0 F100 ", "X30 ", "G02 X40 Y10 I0 J-10 ", "G01 Y-2.5 "}},
        {"codes not modal",
         {.modalCodes = false},
         {"G00 X10. Y20. Z5. ", "G01 Z0. F100. ", "G01 X30. ", "G02 X40. Y10. I0. J-10. ", "G01 Y-2.5 "}},
        {"addresses not modal",
         {.modalAddresses = false},
         {"G00 X10. Y20. Z5. ", "G01 X10. Y20. Z0. F100. ", "X30. Y20. Z0. ", "G02 X40. Y10. Z0. I0. J-10. ",
          "G01 X40. Y-2.5 Z0. "}},
        {"all off",
         {false, false, false, false},
         {"G00X10Y20Z5", "G01X10Y20Z0F100", "G01X30Y20Z0", "G02X40Y10Z0I0J-10", "G01X40Y-2.5Z0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lang = Dialect(c.switches);
        Target target(*lang);
        PathTask task(*lang);
        task.AddLine(true, 4, 10, 20, 5, 0, true);
        task.AddLine(false, 2, 0, 0, 0, 100, true);
        task.AddLine(false, 0, 30, 0, 0, 100, true);
        task.AddArc(3, 40, 10, 30, 10, 0);
        task.AddLine(false, 1, 0, -2.5, 0, 0, true);
        EXPECT_EQ(Translated(task, target), Framed("Path1", c.blocks));
        EXPECT_EQ(task.state, TTask::StateTranslated);
    }
}

TEST(NcWriter, TechnologyCommandsAsBlocks)
{
    struct Case {
        TTechCommand command;
        std::string spaced, packed;
    };
    const Case cases[] = {
        {Command(TTechCommand::AuxFunc, 7, 2.5, true), "B7 ", "B7"},
        {Command(TTechCommand::ChangeTool, 0, 3, true), "M06 T3. ", "M06T3."},
        {Command(TTechCommand::Coolant, 0, 0, true), "M09 ", "M09"},
        {Command(TTechCommand::Coolant, 1, 0, true), "M08 ", "M08"},
        {Command(TTechCommand::CutComp, 0, 7, true), "G40 ", "G40"},
        {Command(TTechCommand::CutComp, 1, 7, true), "G41 D7. ", "G41D7."},
        {Command(TTechCommand::CutComp, 2, 7, true), "G42 D7. ", "G42D7."},
        {Command(TTechCommand::CanCycle, 0, 81, true), "", ""},
        {Command(TTechCommand::Dwell, 0, 1.5, true), "G04 P1.5 ", "G04P1.5"},
        {Command(TTechCommand::OptStop, 0, 0, true), "M01 ", "M01"},
        {Command(TTechCommand::Spindle, 0, 1200, true), "M05 ", "M05"},
        {Command(TTechCommand::Spindle, 1, 1200, true), "M03 S1200. ", "M03S1200."},
        {Command(TTechCommand::Spindle, 2, 800.5, true), "M04 S800.5 ", "M04S800.5"},
        {Command(TTechCommand::ZAxis, 0, -2, true), "Z-2. ", "Z-2."},
        {Command(TTechCommand::Custom, 0, 0, true, "G17"), "G17 ", "G17"},
        // The typed code goes in as program text.
        {Command(TTechCommand::Custom, 0, 0, true, "(Ma\xC3\x9F)"), "(Ma\xDF) ", "(Ma\xDF)"},
        {Command(TTechCommand::Custom, 0, 0, true, "(\xCE\xA9)"), "(?) ", "(?)"},
    };
    for (const Case& c : cases) {
        for (bool spaces : {true, false}) {
            SCOPED_TRACE(spaces ? c.spaced : c.packed);
            const auto lang = Dialect({.spaces = spaces});
            const std::string& text = spaces ? c.spaced : c.packed;
            // Its own block starts a new line ...
            Target own(*lang);
            TTask::WriteTechCommand(c.command, own.out);
            EXPECT_EQ(own.Lines(), (Lines{"", text}));
            // ... otherwise the words continue the line.
            Target continued(*lang);
            TTechCommand inLine = c.command;
            inLine.nf = 0;
            TTask::WriteTechCommand(inLine, continued.out);
            EXPECT_EQ(continued.Lines(), Lines{text});
        }
    }
}

TEST(NcWriter, CommandValuesFollowTheNumberFormat)
{
    const auto lang = Dialect({.decPoint = false});
    Target target(*lang);
    TTask::WriteTechCommand(Command(TTechCommand::ChangeTool, 0, 3, true), target.out);
    TTask::WriteTechCommand(Command(TTechCommand::ZAxis, 0, -2.25, true), target.out);
    EXPECT_EQ(target.Lines(), (Lines{"", "M06 T3 ", "Z-2.25 "}));
}

TEST(NcWriter, CodesWithoutAnAddressWriteTheCodeAlone)
{
    const auto lang = Dialect();
    nctest::SetCode(*lang, bfSpindleCW, "M03");
    Target target(*lang);
    TTask::WriteTechCommand(Command(TTechCommand::Spindle, 1, 1200, true), target.out);
    EXPECT_EQ(target.Lines(), (Lines{"", "M03 "}));
}

TEST(NcWriter, TheMarkerLinesOfATask)
{
    const auto lang = Dialect();
    lang->SetRemarkBegin(";<");
    lang->SetRemarkEnd(">");
    Target target(*lang);
    PathTask task(*lang, "Outer Pocket 2");
    EXPECT_EQ(Translated(task, target),
              (Lines{";<^Task Start: Outer Pocket 2^>", "", ";<^Task End: Outer Pocket 2^>", ""}));
    // The editor finds the text by them.
    unsigned start = 0, end = 0;
    target.editor.SetLangDefFile(lang.get());
    ASSERT_TRUE(target.editor.FindTask("Outer Pocket 2", start, end, 0, false));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    // The whole text is repainted once, at the end.
    EXPECT_EQ(target.view.redraws, 1);
    EXPECT_TRUE(target.editor.RepaintAll);
}

// An end point is written again when it prints otherwise than the value the
// machine holds, and left out when it prints alike, for lines as for arcs.
TEST(NcWriter, EndPointsThatPrintAlikeAreModal)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 4, 10, 0, 0, 100, true);
    task.AddLine(false, 0, 10.0004, 0, 0, 100, true);  // 10.: nothing to write
    task.AddLine(false, 0, 10.0009, 0, 0, 100, true);  // 10.001
    task.AddArc(4, 10.0011, 10, 10.0009, 5, 0);        // X 10.001 again
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X10. Y0. Z0. F100. ", "X10.001 ", "G03 Y10. I0. J5. "}));
}

// Each step prints alike with the one before or just otherwise: the machine's
// value is the one last written, so that small steps cannot add up to a
// move that is never written.
TEST(NcWriter, SmallStepsDoNotAddUpUnwritten)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 4, 10, 0, 0, 100, true);
    task.AddLine(false, 0, 10.0006, 0, 0, 100, true);
    task.AddLine(false, 0, 10.0012, 0, 0, 100, true);
    task.AddLine(false, 0, 10.0018, 0, 0, 100, true);
    EXPECT_EQ(Translated(task, target), Framed("Path1", {"G01 X10. Y0. Z0. F100. ", "X10.001 ", "X10.002 "}));
}

// Values that differ in their last bits only, as a path holds them before
// its drawing is saved and exactly after: the modal words are left out all
// the same, so that the program does not change with a save.
TEST(NcWriter, ValuesThatDifferInTheLastBitsAreNotWrittenAgain)
{
    const double y = std::nextafter(14.5, 15.0);  // 14.500000000000002
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 4, 0, y, 0, 100, true);
    task.AddArc(3, -20, 14.5, -10, y, std::nextafter(100.0, 101.0));
    task.AddLine(false, 3, -20, 20, 0, 100, true);
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X0. Y14.5 Z0. F100. ", "G02 X-20. I-10. J0. ", "G01 Y20. "}));
}

// The positioning blocks of the task frames and manual moves follow the same
// rule: the same level again is no block, a level that prints otherwise is.
TEST(NcWriter, PositioningWritesWhatPrintsOtherwise)
{
    const auto lang = Dialect();
    Target target(*lang);
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    TManualApproachElement up;
    up.useX = up.useY = false;
    for (double z : {5.0, 0.5 * 10.0000000000001, 5.0004, 5.0006}) {
        up.z = z;
        WritePositioning(up, target.out, modal);
    }
    EXPECT_EQ(target.Lines(), (Lines{"", "G00 Z5. ", "G00 Z5.001 "}));
}

TEST(NcWriter, RadiusWordIsNegativeBeyondAHalfTurn)
{
    struct Case {
        double endDegrees;
        std::string block;
    };
    // At 180 degrees y is 10 sin(pi), 1.2e-15: it prints as the 0. the machine holds.
    const Case cases[] = {{90, "G03 X0. Y10. R10. "}, {180, "G03 X-10. R10. "}, {200, "G03 X-9.397 Y-3.42 R-10. "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endDegrees);
        const auto lang = Dialect();
        nctest::SetCode(*lang, bfCircularCCW, "G03", {{1, "X"}, {2, "Y"}, {7, "R"}});
        Target target(*lang);
        PathTask task(*lang);
        task.AddLine(true, 3, 10, 0, 0, 0, true);
        const double a = c.endDegrees * Pi / 180;
        task.AddArc(4, 10 * std::cos(a), 10 * std::sin(a), 0, 0, 0);
        EXPECT_EQ(Translated(task, target), Framed("Path1", {"G00 X10. Y0. Z0. ", c.block}));
    }
}

// In inches every length carries a fourth decimal: an arc's radius as the
// end points do, and an end point the machine holds is compared with the
// next as both are written, so that a move back from 1.0004 to 1 is one.
TEST(NcWriter, InchLengthsKeepTheirFourthDecimal)
{
    const auto lang = Dialect();
    nctest::SetCode(*lang, bfCircularCCW, "G03", {{1, "X"}, {2, "Y"}, {7, "R"}});
    Target target(*lang);
    target.out.inches = true;
    PathTask task(*lang);
    task.AddLine(false, 4, 1.0004, 0, 0, 10, true);
    task.AddLine(false, 0, 1, 0, 0, 10, true);
    task.AddLine(false, 0, 1.0, 0.00004, 0, 10, true);  // prints as the machine holds it: no block
    task.AddLine(false, 0, 1.2345, 0, 0, 10, true);
    task.AddArc(4, 0, 1.2345, 0, 0, 0);
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X1.0004 Y0. Z0. F10. ", "X1. ", "X1.2345 ", "G03 X0. Y1.2345 R1.2345 "}));
}

// The slope and the arc's angles are written as the geometry holds them, in
// radians: the slope and the start and end angles from 0 to 2 pi (both ends
// taken), counter-clockwise from +X; the central angle with the sign of the
// arc's sweep, which for a clockwise arc depends on how the arc was made.
TEST(NcWriter, AnglesAreWrittenInRadians)
{
    const auto lang = Dialect();
    nctest::SetCode(*lang, bfLinearInterpolation, "G01", {{1, "X"}, {2, "Y"}, {5, "A"}});
    for (int function : {bfCircularCW, bfCircularCCW})
        nctest::SetCode(*lang, function, function == bfCircularCW ? "G02" : "G03",
                        {{1, "X"}, {2, "Y"}, {8, "A"}, {9, "B"}, {10, "C"}});
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(true, 3, 10, 0, 0, 0, true);
    task.AddLine(false, 1, 0, -10, 0, 100, true);         // towards -Y: 3 pi / 2
    task.AddLine(false, 3, 0, 0, 0, 100, true);           // up and left: 3 pi / 4
    task.AddArc(4, -10, 10, -10, 0, 100);                 // a quarter counter-clockwise about (-10, 0)
    task.AddArcByRadius(3, 0, 0, 10, 100);                // and clockwise back, by its radius
    task.AddArc(3, -10, -10, -10, 0, 100);                // clockwise on, by its centre
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G00 X10. Y0. Z0. ", "G01 Y-10. A4.712 ", "X0. Y0. A2.356 ",
                               "G03 X-10. Y10. A0. B1.571 C1.571 ", "G02 X0. Y0. A1.571 B6.283 C-1.571 ", "X-10. Y-10. A0. B4.712 C1.571 "}));
}

TEST(NcWriter, ArcsKeepTheirCodeModalEvenWhenCodesAreNot)
{
    const auto lang = Dialect({.modalCodes = false});
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 3, 10, 0, 0, 100, true);
    task.AddArc(4, 0, 10, 0, 0, 0);
    task.AddArc(4, -10, 0, 0, 0, 0);
    task.AddLine(false, 0, -20, 0, 0, 100, true);
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X10. Y0. Z0. F100. ", "G03 X0. Y10. I-10. J0. ", "X-10. Y0. I0. J-10. ",
                               "G01 X-20. "}));
}

TEST(NcWriter, FeedIsWrittenWhenPositiveAndChanged)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 0, 10, 0, 0, -5, true);  // no feed of its own
    task.AddLine(false, 0, 20, 0, 0, 150, true);
    task.AddLine(false, 0, 30, 0, 0, 150, true);
    task.AddLine(false, 0, 40, 0, 0, 0, true);
    task.AddLine(false, 0, 50, 0, 0, 90, true);
    EXPECT_EQ(task.GetElement(0)->feed, -5);
    EXPECT_EQ(task.GetElement(3)->feed, 0);
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X10. Y0. Z0. ", "X20. F150. ", "X30. ", "X40. ", "X50. F90. "}));
}

// A feed that would print as 0, a circle's feed lowered for its small
// radius among them, is written at the last digit the format prints: a
// control refuses to feed at 0. One that prints otherwise stays as it is.
TEST(NcWriter, FeedThatWouldPrintAsZeroIsWrittenAtItsLastDigit)
{
    struct Case {
        Switches dialect;
        double feed;
        std::string word;
    };
    const Case cases[] = {
        {{}, 0.0004, "F0.001 "},
        {{}, 0.0005, "F0.001 "},
        {{}, 0.0016, "F0.002 "},
        {{}, 200, "F200. "},
        // Without a decimal point a feed below 0.5 would print as 0.
        {{.decPoint = false}, 0.3, "F1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        auto lang = Dialect(c.dialect);
        if (!c.dialect.decPoint) lang->NumberFormat = "###0";
        Target target(*lang);
        PathTask task(*lang);
        task.AddLine(false, 4, 10, 0, 0, c.feed, true);
        task.AddArc(4, 10, 0, 5, 0, c.feed);
        const Lines lines = Translated(task, target);
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_NE(lines[2].find(c.word), std::string::npos) << lines[2];
        // The circle's two halves run at the same feed as written: no word
        // again.
        EXPECT_EQ(lines[3].find('F'), std::string::npos) << lines[3];
        EXPECT_EQ(lines[4].find('F'), std::string::npos) << lines[4];
    }
}

// A move of no length as the program writes its numbers moves a control
// nowhere: it writes no block, not even one of its feed, which goes with
// the next move that has no feed of its own.
TEST(NcWriter, AMoveOfNoLengthWritesNoBlockOfItsFeedAlone)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 4, 10, 0, 0, 100, true);
    task.AddLine(false, 0, 10.0004, 0, 0, 200, true);  // prints as 10.: nowhere
    task.AddLine(false, 0, 20, 0, 0, 0, true);         // at the feed of the move before
    task.AddLine(false, 0, 20, 0, 0, 300, true);       // nowhere again
    task.AddLine(false, 0, 30, 0, 0, 400, true);       // a feed of its own
    EXPECT_EQ(Translated(task, target),
              Framed("Path1", {"G01 X10. Y0. Z0. F100. ", "X20. F200. ", "X30. F400. "}));
}

// Arcs as a control reads the program's numbers: one of a radius it reads as
// a thousandth of a millimetre or less is no arc to it ("Zero-radius arc"):
// a circle of that radius is left out, and an arc is cut as the straight
// line to its end. An arc whose end reads as the point the tool stands on
// would run a whole turn: it is left out where it sweeps a little, and
// written as the whole turn it nearly is where it sweeps most of one.
TEST(NcWriter, ArcsAControlWouldReadOtherwiseAreWrittenAsItShouldRunThem)
{
    struct Case {
        const char* what;
        bool inches;
        std::function<void(PathTask&)> arc;  // from (10, 0)
        Lines blocks;                        // after the move to (10, 0)
    };
    const Case cases[] = {
        {"a circle of radius 0.001", false, [](PathTask& t) { t.AddArc(3, 10, 0, 9.999, 0, 0); }, {}},
        // Its halves of no radius as the control reads them: the lines to
        // its far side and back.
        {"a circle of radius 0.0015", false, [](PathTask& t) { t.AddArc(3, 10, 0, 9.9985, 0, 0); },
         {"X9.997 ", "X10. "}},
        {"a circle of radius 0.00003 inch", true, [](PathTask& t) { t.AddArc(3, 10, 0, 9.99997, 0, 0); }, {}},
        {"a circle of radius 0.0001 inch", true, [](PathTask& t) { t.AddArc(3, 10, 0, 9.9999, 0, 0); },
         {"G02 X9.9998 I-0.0001 J0. ", "X10. I0.0001 J0. "}},
        // Rounded to the inch's four places, its centre 0.0001 off its start
        // and its end on its centre: an arc of no radius at its end, cut as
        // the line to its end, which lies too near to move to.
        {"a half turn whose end rounds onto its centre, inch", true,
         [](PathTask& t) { t.AddArc(4, 9.99988, 0, 9.99994, 0, 0); }, {}},
        {"a half turn of radius 0.0009", false, [](PathTask& t) { t.AddArc(4, 9.9982, 0, 9.9991, 0, 0); },
         {"X9.998 "}},
        {"a sweep of 0.00004 radians of radius 10", false, [](PathTask& t) { t.AddArcByRadius(4, 10, 0.0004, 10, 0); },
         {}},
        {"a sweep of a turn less 0.00004 radians of radius 10", false,
         [](PathTask& t) { t.AddArcByRadius(4, 10, 0.0004, -10, 0); }, {"G03 X30. I10. J0. ", "X10. I-10. J0. "}},
        // Ends closer than a hundred-thousandth of the diameter give the
        // radius no centre to speak of: the straight line, of no length.
        {"ends 0.0001 apart with a radius of 10", false, [](PathTask& t) { t.AddArcByRadius(4, 10, 0.0001, 10, 0); },
         {}},
        {"a quarter of radius 10", false, [](PathTask& t) { t.AddArc(4, 0, 10, 0, 0, 0); },
         {"G03 X0. Y10. I-10. J0. "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lang = Dialect();
        Target target(*lang);
        target.out.inches = c.inches;
        PathTask task(*lang);
        task.AddLine(false, 4, 10, 0, 0, 100, true);
        c.arc(task);
        task.AddLine(false, 0, 20, 0, 0, 100, true);
        Lines blocks = {"G01 X10. Y0. Z0. F100. "};
        blocks.insert(blocks.end(), c.blocks.begin(), c.blocks.end());
        const bool arc = !c.blocks.empty() && c.blocks.back().find('I') != std::string::npos;
        blocks.push_back(arc ? "G01 X20. " : "X20. ");
        EXPECT_EQ(Translated(task, target), Framed("Path1", blocks));
    }
}

// A whole turn is written as two halves that meet opposite its start: a
// block whose end is its start leaves the control to find its end from the
// printed centre, a rounding off the start it takes from the move before
// under cutter compensation, and it runs that sliver instead of the turn.
TEST(NcWriter, AWholeTurnIsWrittenAsTwoHalvesMeetingOppositeItsStart)
{
    struct Case {
        const char* what;
        Switches switches;
        bool radiusWord;  // R in place of I and J
        double x, y;      // the start
        uint8_t code;
        double cx, cy;
        Lines blocks;  // after the move to the start
    };
    const Case cases[] = {
        {"counter-clockwise from its point on +X", {}, false, 10, 0, 4, 5, 0, {"G03 X0. I-5. J0. ", "X10. I5. J0. "}},
        {"clockwise from 37 degrees", {}, false, 13.574360038914351, 23.25476371504, 3, 10.123456, 20.654321,
         {"G02 X6.673 Y18.054 I-3.451 J-2.6 ", "X13.574 Y23.255 I3.451 J2.6 "}},
        {"every address written", {.modalAddresses = false}, false, 10, 0, 3, 5, 0,
         {"G02 X0. Y0. Z0. I-5. J0. ", "X10. Y0. Z0. I5. J0. "}},
        {"by its radius", {}, true, 0, 10, 4, 0, 5, {"G03 Y0. R5. ", "Y10. R5. "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lang = Dialect(c.switches);
        if (c.radiusWord) {
            nctest::SetCode(*lang, bfCircularCW, "G02", {{1, "X"}, {2, "Y"}, {3, "Z"}, {7, "R"}, {12, "F"}});
            nctest::SetCode(*lang, bfCircularCCW, "G03", {{1, "X"}, {2, "Y"}, {3, "Z"}, {7, "R"}, {12, "F"}});
        }
        Target target(*lang);
        PathTask task(*lang);
        task.AddLine(false, 4, c.x, c.y, 0, 100, true);
        task.AddArc(c.code, c.x, c.y, c.cx, c.cy, 0);
        const Lines lines = Translated(task, target);
        ASSERT_EQ(lines.size(), 5u + c.blocks.size());
        EXPECT_EQ(Lines(lines.begin() + 3, lines.end() - 2), c.blocks);
    }
}

TEST(NcWriter, CommandsWithoutOwnBlockShareTheLine)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 0, 10, 0, 0, 100, true);
    task.AddLine(false, 0, 20, 0, 0, 0, true);
    task.Append(0, Command(TTechCommand::Custom, 0, 0, false, "M08"));
    task.Append(1, Command(TTechCommand::Dwell, 0, 2, true));
    task.Append(1, Command(TTechCommand::Coolant, 0, 0, false));
    EXPECT_EQ(Translated(task, target), Framed("Path1", {"G01 X10. Y0. Z0. F100. M08 ", "X20. ", "G04 P2. M09 "}));
}

TEST(NcWriter, BlockNumbersOnOwnBlocksOnly)
{
    const auto lang = Dialect();
    Target target(*lang);
    target.out.autoBlockNumbers = true;
    target.out.verboseOutput = true;
    target.editor.BlockNumberFrom = 10;
    target.editor.BlockNumberStep = 10;
    class Sections : public PathTask {
    public:
        using PathTask::PathTask;
        void Translate(TNcOutput& out, int& done, int total) override
        {
            WriteStartMarker(out, true);
            WriteSectionRemark(out, "Path");
            TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
            double modalFeed = 0;
            WritePath(out, modal, modalFeed, done, total);
            WriteEndMarker(out, true);
        }
    } task(*lang);
    task.AddLine(true, 3, 10, 0, 0, 0, true);
    task.AddLine(false, 0, 20, 0, 0, 100, true);
    task.Append(1, Command(TTechCommand::Coolant, 1, 0, false));
    task.Append(1, Command(TTechCommand::OptStop, 0, 0, true));
    int done = 0;
    task.Translate(target.out, done, 2);
    EXPECT_EQ(target.Lines(), (Lines{"(^Task Start: Path1^)", "", "(Path)", "N10 G00 X10. Y0. Z0. ",
                                     "N20 G01 X20. F100. M08 ", "N30 M01 ", "(^Task End: Path1^)", ""}));
}

TEST(NcWriter, WithoutAnyOwnBlockTheTextStaysOnTheCaretLine)
{
    // A path element whose move is not a block of its own continues the
    // line the caret stands on.
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 0, 10, 0, 0, 100, true);
    (*task.GetElement(0)->GetTechCommands(&task))[0]->nf = 0;
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double feed = 0;
    task.WriteElement(task.GetElement(0), target.out, false, false, modal, feed);
    EXPECT_EQ(target.Lines(), Lines{"G01 X10. Y0. Z0. F100. "});
    EXPECT_EQ(modal.x, 10);
    EXPECT_EQ(feed, 100);
}

// A block that writes nothing must not make the next one leave out a code
// the machine never got.
TEST(NcWriter, SkippedBlockLeavesTheLastCodeAsWritten)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(true, 4, 10, 0, 0, 0, true);
    task.AddLine(false, 0, 10, 0, 0, 0, true);  // no move, no feed: no block
    task.AddLine(false, 0, 20, 0, 0, 100, true);
    EXPECT_EQ(Translated(task, target), Framed("Path1", {"G00 X10. Y0. Z0. ", "G01 X20. F100. "}));
}

TEST(NcWriter, EachTaskWritesItsFirstCodeAfresh)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask first(*lang, "First"), second(*lang, "Second");
    first.AddLine(false, 4, 10, 0, 0, 100, true);
    second.AddLine(false, 4, 20, 0, 0, 100, true);
    int done = 0;
    first.Translate(target.out, done, 2);
    second.Translate(target.out, done, 2);
    EXPECT_EQ(target.Lines(), (Lines{"(^Task Start: First^)", "", "G01 X10. Y0. Z0. F100. ", "(^Task End: First^)",
                                     "(^Task Start: Second^)", "", "G01 X20. Y0. Z0. F100. ",
                                     "(^Task End: Second^)", ""}));
    EXPECT_EQ(done, 2);
}

TEST(NcWriter, ForcedCodeOnALineOnly)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    task.AddLine(false, 4, 10, 0, 0, 100, true);
    task.AddLine(false, 0, 20, 0, 0, 100, true);
    TPointEx modal(NoModalValue, NoModalValue, NoModalValue);
    double feed = 0;
    task.WriteElement(task.GetElement(0), target.out, false, false, modal, feed);
    task.WriteElement(task.GetElement(1), target.out, true, false, modal, feed);
    EXPECT_EQ(target.Lines(), (Lines{"", "G01 X10. Y0. Z0. F100. ", "G01 X20. "}));
}

TEST(NcWriter, ProgressEveryTenElements)
{
    const auto lang = Dialect();
    Target target(*lang);
    PathTask task(*lang);
    for (int i = 1; i <= 25; ++i) task.AddLine(false, 0, i, 0, 0, 100, true);
    int done = 5;
    task.Translate(target.out, done, 50);
    EXPECT_EQ(target.progress, (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(done, 30);
    // A total of 0 counts as 1 and the bar never passes 100.
    Target other(*lang);
    PathTask small(*lang);
    small.AddLine(false, 0, 1, 0, 0, 100, true);
    int none = 0;
    small.Translate(other.out, none, 0);
    EXPECT_EQ(other.progress, std::vector<int>{0});
    other.out.Progress(7, 0);
    EXPECT_EQ(other.progress.back(), 100);
}
