// Programs of small contour drawings, framed as the workbench frames a
// drawing's program and written in the bundled ISO definition, run on the
// stand-alone interpreter: closed and open chains, arcs both ways and a full
// circle, every approach and escape, compensation left, right and off, one
// and several depth passes.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "shell/ProgramBlocks.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using testsupport::Rs274Move;

namespace {

const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

enum class Shape { Square, ArcsBothWays, FullCircle, OpenChain };
enum Side : int8_t { CompOff = -1, CompLeft = 0, CompRight = 1 };
enum Approach : int8_t { None = 0, Tangent = 1, Normal = 2, Arc = 3 };

struct Case {
    const char* name;
    Shape shape;
    Approach approach;
    Side side;
    double depth, perPass;
};

class ContourPrograms : public testing::Test {
protected:
    ContourPrograms()
    {
        lang.Load(nullptr);
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(-20, -10, 30);
        doc.SafetyLevel = 50;
    }

    void Line(double x1, double y1, double x2, double y2)
    {
        chain.push_back(doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true));
    }
    // dir 1 clockwise, -1 counter-clockwise.
    void ArcTo(double x1, double y1, double x2, double y2, double cx, double cy, int dir)
    {
        auto arc = std::make_unique<TArcEntity>(TPointEx(x1, y1, 0), TPointEx(x2, y2, 0), TPointEx(cx, cy, 0), dir,
                                                TArcObject::PlaneXY);
        chain.push_back(doc.AddEntity(std::move(arc), doc.Layers[0].get(), true));
    }
    void Draw(Shape shape)
    {
        switch (shape) {
        case Shape::Square:
            Line(0, 0, 30, 0), Line(30, 0, 30, 30), Line(30, 30, 0, 30), Line(0, 30, 0, 0);
            break;
        case Shape::ArcsBothWays:
            // A round end bulging out and a round notch cut in.
            Line(0, 0, 30, 0);
            ArcTo(30, 0, 30, 20, 30, 10, -1);
            Line(30, 20, 20, 20);
            ArcTo(20, 20, 10, 20, 15, 20, 1);
            Line(10, 20, 0, 20), Line(0, 20, 0, 0);
            break;
        case Shape::FullCircle:
            chain.push_back(doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(15, 15, 0), 10.0, TArcObject::PlaneXY),
                                          doc.Layers[0].get(), true));
            break;
        case Shape::OpenChain:
            Line(0, 0, 20, 0);
            ArcTo(20, 0, 30, 10, 20, 10, -1);
            Line(30, 10, 30, 30);
            break;
        }
    }

    TContour& Make(const Case& c)
    {
        Draw(c.shape);
        contour = std::make_unique<TContour>("Contour1", "", &lang, &doc);
        for (TGeomEntity* e : chain) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        contour->RegisterEntities();
        for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) {
            r->type = c.approach;
            r->z_safe = 10;
            r->z_work = 0;
            r->z_feed = 80;
            r->param = 5;
            r->feed = 200;
            r->normal_dir = c.side == CompRight ? 1 : 0;
            r->offset_side = c.side;
            r->tool_num = 3;
            r->offset_num = 7;
        }
        contour->depth = c.depth;
        contour->depthPerPass = c.perPass;
        contour->CalcApproach();
        contour->CalcEscape();
        return *contour;
    }

    // The drawing's program as Translate All leaves it: the new program's
    // frame with the task's text between the initial settings and the end.
    std::string Program()
    {
        nctest::Target target(lang);
        target.out.autoBlockNumbers = true;
        int done = 0;
        contour->Translate(target.out, done, contour->GetOutputCount());
        const shell::TDrawingFacts facts{"/parts/Plate.qrx", 0, {contour->GetToolNumber()}};
        std::vector<std::string> lines = shell::ProgramTemplateLines(lang, Bundled, &facts, {});
        const auto task = target.Lines();
        lines.insert(lines.end() - 1, task.begin(), task.end());
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    }

    TLangDefFile lang{Bundled};
    TDrawDocument doc;
    std::vector<TGeomEntity*> chain;
    std::unique_ptr<TContour> contour;
    testsupport::MessageScript messages;
};

} // namespace

TEST_F(ContourPrograms, EveryProgramRunsOnTheInterpreter)
{
    const Case cases[] = {
        {"closed square, tangent, right, passes", Shape::Square, Tangent, CompRight, 10, 4},
        {"closed square, normal, left, one pass", Shape::Square, Normal, CompLeft, 0, 0},
        {"closed square, arc, off", Shape::Square, Arc, CompOff, 3, 0},
        {"closed square, none, right", Shape::Square, None, CompRight, 2, 0},
        {"arcs both ways, tangent, left, passes", Shape::ArcsBothWays, Tangent, CompLeft, 6, 2},
        {"arcs both ways, normal, right", Shape::ArcsBothWays, Normal, CompRight, 2, 0},
        {"arcs both ways, arc, left", Shape::ArcsBothWays, Arc, CompLeft, 2, 0},
        {"arcs both ways, arc, off, passes", Shape::ArcsBothWays, Arc, CompOff, 5, 2},
        {"full circle, tangent, left", Shape::FullCircle, Tangent, CompLeft, 2, 0},
        {"full circle, arc, right, passes", Shape::FullCircle, Arc, CompRight, 4, 2},
        {"full circle, normal, off", Shape::FullCircle, Normal, CompOff, 1, 0},
        {"open chain, tangent, right, passes", Shape::OpenChain, Tangent, CompRight, 6, 3},
        {"open chain, normal, left", Shape::OpenChain, Normal, CompLeft, 1, 0},
        {"open chain, arc, off", Shape::OpenChain, Arc, CompOff, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chain.clear();
        Make(c);
        const std::string program = Program();
        EXPECT_TRUE(testsupport::Rs274Accepts(program));
        // Arcs in centre form only.
        for (std::size_t at = program.find("G2 "); at != std::string::npos; at = program.find("G2 ", at + 1))
            EXPECT_EQ(program.substr(at, program.find('\r', at) - at).find('R'), std::string::npos);
    }
}

TEST_F(ContourPrograms, TheInterpretersMovesFollowTheDrawing)
{
    // Without compensation the tool centre runs on the contour itself.
    Make({"arcs both ways", Shape::ArcsBothWays, Tangent, CompOff, 5, 2});
    const auto run = testsupport::RunRs274(Program());
    ASSERT_TRUE(run.ok) << run;

    struct DrawnArc {
        TPointEx start, end, centre;
    };
    const DrawnArc drawn[] = {{{30, 0, 0}, {30, 20, 0}, {30, 10, 0}}, {{20, 20, 0}, {10, 20, 0}, {15, 20, 0}}};
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.001; };
    int arcs = 0;
    double deepest = 0;
    for (const Rs274Move& m : testsupport::Rs274Moves(run)) {
        deepest = std::min(deepest, m.end.z);
        if (m.kind != Rs274Move::Kind::Arc) continue;
        ++arcs;
        bool onContour = false;
        for (const DrawnArc& d : drawn)
            onContour = onContour || (near(m.centreFirst, d.centre.x) && near(m.centreSecond, d.centre.y) &&
                                      ((near(m.end.x, d.end.x) && near(m.end.y, d.end.y)) ||
                                       (near(m.end.x, d.start.x) && near(m.end.y, d.start.y))));
        EXPECT_TRUE(onContour) << "arc to " << m.end.x << ", " << m.end.y << " about " << m.centreFirst << ", "
                               << m.centreSecond;
    }
    EXPECT_EQ(arcs, 2 * 4);   // two drawn arcs, four passes (at the work level, 2, 4 and 5 deep)
    EXPECT_NEAR(deepest, -5, 0.001);
}
