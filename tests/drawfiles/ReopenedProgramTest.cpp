// A drawing's program does not depend on when its paths were built: after
// its initial point and safety level change, the pockets, mesh tasks and
// procedures translate from the new settings, exactly as the drawing saved
// and opened again does; and a value that prints as the machine already has
// it is not written again, however its last bits differ before a save.
#include "DxfTestSupport.h"
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tests/support/Rs274.h"
#include "tests/tasks/BumpMesh.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using testsupport::TempDir;

namespace {

const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// Translate All into a new program: every task prepared and checked first,
// then written in list order, as the task list does.
std::string TranslateAll(TDrawDocument& drawing, const TLangDefFile& lang)
{
    nctest::Target target(lang);
    const auto& codes = lang.PostProcessor.Elements;
    target.editor.InsertStringEx(lang.ProgStart, true, false, false, false);
    target.editor.InsertStringEx(codes[bfAbsoluteMode].Code + " " + codes[bfMetricSystem].Code, true, false, false,
                                 false);
    std::vector<TTask*> run;
    int total = 0;
    for (const auto& task : drawing.Tasks) {
        task->PrepareTranslation(lang);
        if (!task->CheckTranslation()) continue;
        run.push_back(task.get());
        total += task->GetOutputCount();
    }
    int done = 0;
    for (TTask* task : run) task->Translate(target.out, done, std::max(total, 1));
    target.editor.InsertStringEx(lang.ProgEnd, true, false, false, false);
    std::string program;
    for (const std::string& line : target.Lines()) program += line + "\r\n";
    return program;
}

// The drawing saved and opened again.
void Reopen(const TDrawDocument& drawing, TDrawDocument& again, const TempDir& dir)
{
    ASSERT_EQ(qrxtest::ReadInto(again, dir.Write("part.qrx", FormatQrxDrawing(drawing))), "");
}

// A contour of the drawing's own entities, registered on them.
std::unique_ptr<TContour> Chain(TDrawDocument& d, std::vector<std::unique_ptr<TGeomEntity>> entities,
                                const std::string& name = "")
{
    auto c = std::make_unique<TContour>(name, "", nullptr, &d);
    for (auto& e : entities) c->AppendEntity(d.AddEntity(std::move(e), nullptr, false));
    return c;
}

std::unique_ptr<TContour> Box(TDrawDocument& d, double x0, double y0, double x1, double y1)
{
    std::vector<std::unique_ptr<TGeomEntity>> e;
    const TPointEx p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    for (int i = 0; i < 4; ++i) e.push_back(std::make_unique<TLineEntity>(p[i], p[(i + 1) % 4]));
    return Chain(d, std::move(e));
}

// Where each task may run below the safety level: its own region.
struct Region {
    const char* task;
    double x0, y0, x1, y1;
    bool Holds(const testsupport::Rs274Move::Xyz& p) const
    {
        return p.x >= x0 - 1e-6 && p.x <= x1 + 1e-6 && p.y >= y0 - 1e-6 && p.y <= y1 + 1e-6;
    }
};

// Rapids that move in the plane below the level while they leave or enter
// a region, or run between two regions.
std::vector<std::string> RapidsBelow(const testsupport::Rs274Result& run, double level,
                                     const std::vector<Region>& regions)
{
    std::vector<std::string> faults;
    testsupport::Rs274Move::Xyz at;
    for (const testsupport::Rs274Move& move : testsupport::Rs274Moves(run)) {
        const testsupport::Rs274Move::Xyz from = at;
        at = move.end;
        if (move.kind != testsupport::Rs274Move::Kind::Traverse) continue;
        const bool inPlane = std::fabs(from.x - at.x) > 1e-6 || std::fabs(from.y - at.y) > 1e-6;
        if (!inPlane || std::min(from.z, at.z) >= level - 1e-6) continue;
        const bool within =
            std::any_of(regions.begin(), regions.end(), [&](const Region& r) { return r.Holds(from) && r.Holds(at); });
        if (!within)
            faults.push_back("rapid from " + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " +
                             std::to_string(from.z) + " to " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                             ", " + std::to_string(at.z));
    }
    return faults;
}

} // namespace

// The pocket, the mesh task and the position pattern are translated once,
// then the initial point rises above a raised safety level and everything is
// translated again: no rapid runs below the new level outside a task's own
// region, and the program is the one of the drawing saved and reopened.
TEST(ReopenedProgram, PathsFollowANewInitialPointAndSafetyLevel)
{
    TLangDefFile lang(Bundled);
    ASSERT_TRUE(lang.Load(nullptr));
    dxftest::InTempFolder folder;  // the mesh's trace files
    TempDir dir;
    TDrawDocument drawing;
    std::string error;
    ASSERT_TRUE(dxftest::Read(folder.Write("bump.dxf", bump::Dxf(10, 7)), drawing, &error)) << error;
    ASSERT_EQ(drawing.Meshes.size(), 1u);
    drawing.InitialPoint = TPointEx(0, 0, 5);
    drawing.SafetyLevel = 5;

    auto pocket = std::make_unique<TPocket>("Pocket1", "", &lang, &drawing);
    pocket->tool_num = 1;
    pocket->tool_diam = 6;
    pocket->cut_width = 50;
    pocket->cut_feed = 300;
    pocket->z_feed = 100;
    pocket->safe_level = 2;
    pocket->depth = 4;
    pocket->dpp = 2;
    pocket->boundary = Box(drawing, 60, 0, 100, 30);
    std::vector<std::unique_ptr<TGeomEntity>> circle;
    circle.push_back(std::make_unique<TArcEntity>(TPointEx(80, 15, 0), 5.0, TArcObject::PlaneXY));
    pocket->islands.push_back(Chain(drawing, std::move(circle)));
    drawing.Tasks.push_back(std::move(pocket));
    drawing.Tasks.push_back(std::make_unique<TMeshTask>("Bump", "", drawing.Meshes[0].get(), &drawing, &lang));
    auto holes = std::make_unique<Plenwork::TProcedure>("Holes", "", &drawing, &lang);
    holes->procedureNumber = 15;  // positions along a line
    holes->SetParams({130, 10, 0, 10, 3});
    drawing.Tasks.push_back(std::move(holes));

    const std::string before = TranslateAll(drawing, lang);
    ASSERT_TRUE(testsupport::Rs274Accepts(before));
    ASSERT_NE(before.find("G0 Z5."), std::string::npos) << before;

    // Edit | Initial Settings: a safety level of 50, the initial point above it.
    drawing.InitialPoint = TPointEx(0, 0, 60);
    drawing.SafetyLevel = 50;
    const std::string after = TranslateAll(drawing, lang);
    const auto run = testsupport::RunRs274(after);
    ASSERT_TRUE(run.ok) << run;
    const std::vector<Region> regions = {{"Pocket1", 60, 0, 100, 30}, {"Bump", 0, 0, 40, 40}, {"Holes", 130, 10, 150, 10}};
    const std::vector<std::string> faults = RapidsBelow(run, 50, regions);
    EXPECT_TRUE(faults.empty()) << faults.size() << " rapids below the safety level, the first " << faults[0] << "\n"
                                << after;

    TDrawDocument again;
    Reopen(drawing, again, dir);
    ASSERT_EQ(again.Tasks.size(), 3u);
    EXPECT_EQ(TranslateAll(again, lang), after);
    // Translating again without a change gives the same text once more.
    EXPECT_EQ(TranslateAll(drawing, lang), after);
}

// The arc ends at the y its line began at, which the line's end holds only
// to the last bits until the drawing is saved: the Y word is left out before
// the save as after it. Where the printed y differs, the arc keeps its Y.
TEST(ReopenedProgram, ModalWordsCompareAsTheyArePrinted)
{
    TLangDefFile lang(Bundled);
    ASSERT_TRUE(lang.Load(nullptr));
    struct Case {
        const char* what;
        double lineEndY;  // where the arc starts: y 14.5
        bool yWritten;
    };
    const Case cases[] = {
        {"the same y but for the last bits", std::nextafter(14.5, 15.0), false},  // 14.500000000000002
        {"a y that prints otherwise", 14.5006, true},           // 14.501, then 14.500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TDrawDocument drawing;
        drawing.NewDrawing(1);
        drawing.InitialPoint = TPointEx(0, -20, 10);
        drawing.SafetyLevel = 10;
        std::vector<std::unique_ptr<TGeomEntity>> e;
        e.push_back(std::make_unique<TLineEntity>(TPointEx(-10, 0, 0), TPointEx(10, 0, 0)));
        e.push_back(std::make_unique<TLineEntity>(TPointEx(10, 0, 0), TPointEx(10, c.lineEndY, 0)));
        e.push_back(std::make_unique<TArcEntity>(TPointEx(10, 14.5, 0), TPointEx(-10, 14.5, 0), TPointEx(0, 14.5, 0),
                                                 TArcObject::Counterclockwise, TArcObject::PlaneXY));
        e.push_back(std::make_unique<TLineEntity>(TPointEx(-10, 14.5, 0), TPointEx(-10, 0, 0)));
        auto contour = std::make_unique<TContour>("Contour1", "", &lang, &drawing);
        for (auto& entity : e)
            ASSERT_TRUE(contour->AddEntity(drawing.AddEntity(std::move(entity), drawing.Layers[0].get(), true), false,
                                           true, true));
        contour->RegisterEntities();
        for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) {
            r->type = 0;
            r->z_safe = 10;
            r->z_work = 0;
            r->z_feed = 80;
            r->feed = 200;
            r->offset_side = -1;
            r->tool_num = 1;
            r->offset_num = 1;
        }
        contour->depth = 1;
        contour->depthPerPass = 1;
        contour->CalcApproach();
        contour->CalcEscape();
        drawing.Tasks.push_back(std::move(contour));

        const std::string program = TranslateAll(drawing, lang);
        EXPECT_TRUE(testsupport::Rs274Accepts(program));
        const std::size_t arc = program.find("G3 X-10.");
        ASSERT_NE(arc, std::string::npos) << program;
        const std::string block = program.substr(arc, program.find('\r', arc) - arc);
        EXPECT_EQ(block.find('Y') != std::string::npos, c.yWritten) << block;

        TDrawDocument again;
        Reopen(drawing, again, dir);
        EXPECT_EQ(TranslateAll(again, lang), program);
    }
}
