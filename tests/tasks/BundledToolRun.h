#pragma once
// Tasks as a new user makes them: in a drawing of their own, translated by
// Translate All in the bundled ISO dialect and run on the interpreter with
// the diameters of the bundled tools database's tools, so that a test
// measures where the tool centre went against what was drawn.
#include "contour/Contour.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274Path.h"
#include "tests/tasks/MachiningCase.h"
#include "tests/tasks/PlaneShapes.h"
#include "tests/tasks/UnreachedNote.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bundledrun {

// The diameter of the bundled tools database's tool.
inline double Diameter(int tool)
{
    for (const testsupport::Rs274Tool& t : testsupport::BundledEndMills())
        if (t.number == tool) return t.diameterMm;
    ADD_FAILURE() << "no bundled tool " << tool;
    return 0;
}

struct Bench : machining::Workbench {
    explicit Bench(bool inch = false) : Workbench(inch) { host.drawing.SafetyLevel = inch ? 2 : 50; }

    // Translate All, then the whole program on the interpreter; a message
    // the translation shows is a failure, but a pocket's note on floor its
    // tool cannot reach (an island nearer a wall than the tool is wide).
    testsupport::Rs274Result Run()
    {
        testsupport::MessageScript messages;
        list.TranslateAllTasks();
        for (const std::string& m : messages.Texts()) EXPECT_TRUE(unreachednote::IsTheNote(m)) << m;
        program = Program();
        auto run = testsupport::RunRs274(program, testsupport::BundledEndMills());
        EXPECT_TRUE(run.ok) << run << "\n" << program;
        return run;
    }

    std::string program;
};

} // namespace bundledrun
