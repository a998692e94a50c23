// A path with arcs both ways, written in the bundled ISO definition, is a
// program that the interpreter runs: arcs in centre form (I, J) only.
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The path is put together from the source folder named at build time, so the test reads the
// shipped definition file itself and not a dialect made up in the test.
const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// Makes a technology command by hand: the action goes in prm1, the value in prm2. The test uses it
// for the tool change (action 0, value 1) and the spindle (action 1, value 3000).
TTechCommand OwnBlock(uint8_t type, int action, double value)
{
    TTechCommand command(0);
    command.type = type;
    command.prm1 = action;
    command.prm2 = value;
    command.nf = 1;
    return command;
}

} // namespace

TEST(BundledDefinitionNc, ArcsBothWaysRunOnTheInterpreter)
{
    TLangDefFile lang(Bundled);
    ASSERT_TRUE(lang.Load(nullptr));
    nctest::Target target(lang);
    const auto& codes = lang.PostProcessor.Elements;
    target.editor.InsertStringEx(lang.ProgStart, true, false, false, false);
    target.editor.InsertStringEx(codes[bfAbsoluteMode].Code + " " + codes[bfMetricSystem].Code, true, false, false, false);
    TTask::WriteTechCommand(OwnBlock(TTechCommand::ChangeTool, 0, 1), target.out);
    TTask::WriteTechCommand(OwnBlock(TTechCommand::Spindle, 1, 3000), target.out);

    nctest::PathTask task(lang);
    task.AddLine(true, 4, 0, 0, 5, 0, true);
    task.AddLine(false, 4, 0, 0, -1, 200, true);
    // Each arc starts where the one before ends, and every radius is 10: from (0, 0) round (10, 0)
    // to (20, 0), round (20, 10) to (30, 10), round (40, 10) to (40, 20).
    task.AddArc(2, 20, 0, 10, 0, 200);     // clockwise half circle
    task.AddArc(3, 30, 10, 20, 10, 200);   // counter-clockwise quarter
    task.AddArc(2, 40, 20, 40, 10, 200);   // clockwise, centre straight below the end
    task.AddLine(true, 4, 0, 0, 5, 0, true);
    int done = 0;
    task.Translate(target.out, done, task.GetOutputCount());
    target.editor.InsertStringEx(lang.ProgEnd, true, false, false, false);
    target.editor.InsertStringEx(lang.ProgStart, true, false, false, false);

    std::string program;
    for (const auto& line : target.Lines()) {
        program += line + "\r\n";
        // The space after the number keeps G20 or G21 from being taken for an arc.
        if (line.find("G2 ") != std::string::npos || line.find("G3 ") != std::string::npos) {
            EXPECT_NE(line.find(" I"), std::string::npos) << line;
            EXPECT_EQ(line.find('R'), std::string::npos) << line;
            EXPECT_EQ(line.find('K'), std::string::npos) << line;
        }
    }
    const auto run = testsupport::RunRs274(program);
    ASSERT_TRUE(run.ok) << run << "\n" << program;
    // Counting the interpreter's own moves shows that it ran all three as arcs.
    int arcs = 0;
    for (const auto& m : testsupport::Rs274Moves(run))
        if (m.kind == testsupport::Rs274Move::Kind::Arc) ++arcs;
    EXPECT_EQ(arcs, 3);
}
