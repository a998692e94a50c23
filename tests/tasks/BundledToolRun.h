#pragma once
// Tasks as a new user makes them: in a drawing of their own, translated by
// Translate All in the bundled ISO dialect and run on the interpreter with
// the diameters of the bundled tools database's first tools, so that a test
// measures where the tool centre went against what was drawn.
#include "contour/Contour.h"
#include "geometry/LineEntity.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274Path.h"
#include "tests/tasks/IsoWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bundledrun {

// T1, T2 and T3 of the bundled tools database.
inline const std::vector<testsupport::Rs274Tool> Tools = {{1, 10.0}, {2, 6.0}, {3, 3.0}};

inline double Diameter(int tool)
{
    for (const testsupport::Rs274Tool& t : Tools)
        if (t.number == tool) return t.diameterMm;
    ADD_FAILURE() << "no bundled tool " << tool;
    return 0;
}

using Corners = std::vector<testsupport::PlanePoint>;

// The closed chain of lines through the corners.
inline std::vector<testsupport::PlanePiece> Chain(const Corners& corners)
{
    std::vector<testsupport::PlanePiece> chain;
    for (std::size_t i = 0; i < corners.size(); ++i)
        chain.push_back(testsupport::PlanePiece::Line(corners[i], corners[(i + 1) % corners.size()]));
    return chain;
}

// Inside the polygon of the corners (even-odd).
inline bool Inside(const Corners& corners, testsupport::PlanePoint p)
{
    bool in = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto& a = corners[i];
        const auto& b = corners[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

struct Bench : tasklisttest::IsoWorkbench {
    Bench() : IsoWorkbench(50) {}

    // A contour of lines through the corners, drawn in the bench's drawing.
    std::unique_ptr<TContour> Contour(const Corners& corners)
    {
        auto c = std::make_unique<TContour>("", "", nullptr, &host.drawing);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& a = corners[i];
            const auto& b = corners[(i + 1) % corners.size()];
            c->AppendEntity(host.drawing.AddEntity(
                std::make_unique<TLineEntity>(TPointEx(a.x, a.y, 0), TPointEx(b.x, b.y, 0)), nullptr, false));
        }
        return c;
    }

    // Translate All, then the whole program on the interpreter; a message
    // the translation shows is a failure.
    testsupport::Rs274Result Run()
    {
        testsupport::MessageScript messages;
        list.TranslateAllTasks();
        EXPECT_TRUE(messages.Texts().empty()) << (messages.Texts().empty() ? "" : messages.Texts().front());
        program = Program();
        auto run = testsupport::RunRs274(program, Tools);
        EXPECT_TRUE(run.ok) << run << "\n" << program;
        return run;
    }

    std::string program;
};

} // namespace bundledrun
