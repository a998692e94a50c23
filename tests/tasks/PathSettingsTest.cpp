// The kinds that keep a built path build it again, once, when their
// drawing's initial point or safety level have changed since, and only then:
// the new path takes the new values and is as long as the old one.
#include "drawing/DrawDocument.h"
#include "geometry/GeomObject.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"
#include "tests/support/MessageScript.h"
#include "tests/tasks/BumpMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const TGeomObject& First(const TTask& task) { return dynamic_cast<const TGeomObject&>(*task.GetElement(0)); }

struct Case {
    const char* kind;
    // Makes the task in the drawing.
    std::function<std::unique_ptr<TTask>(TDrawDocument&, std::vector<std::unique_ptr<TMesh>>&)> make;
    // The height the path's first element ends at, for the drawing's settings.
    std::function<double(const TDrawDocument&)> firstZ;
};

} // namespace

TEST(PathSettings, AKeptPathFollowsTheDrawingsInitialPointAndSafetyLevel)
{
    const Case cases[] = {
        {"pocket",
         [](TDrawDocument& d, auto&) {
             auto p = std::make_unique<TPocket>("Pocket1", "", nullptr, &d);
             p->tool_diam = 6;
             p->cut_width = 50;
             p->safe_level = 2;
             p->depth = 4;
             p->dpp = 2;
             p->boundary = std::make_unique<TContour>("", "", nullptr, &d);
             const TPointEx c[4] = {{0, 0, 0}, {40, 0, 0}, {40, 30, 0}, {0, 30, 0}};
             for (int i = 0; i < 4; ++i)
                 p->boundary->AppendEntity(d.AddEntity(std::make_unique<TLineEntity>(c[i], c[(i + 1) % 4]), nullptr, false));
             return std::unique_ptr<TTask>(std::move(p));
         },
         // Over its first line at the drawing's safety level.
         [](const TDrawDocument& d) { return d.SafetyLevel; }},
        {"mesh task",
         [](TDrawDocument& d, auto& meshes) {
             meshes.push_back(bump::Mesh(7, 4));
             return std::unique_ptr<TTask>(std::make_unique<TMeshTask>("Bump", "", meshes.back().get(), &d));
         },
         // Over the mesh's first point at its clear level: the safety level
         // above the bump.
         [](const TDrawDocument& d) { return d.SafetyLevel; }},
        {"circular pocket",
         [](TDrawDocument& d, auto&) {
             auto p = std::make_unique<Plenwork::TProcedure>("Round", "", &d);
             p->procedureNumber = 3;
             const double E = Plenwork::NotSpecified;
             p->SetParams({130, 10, 20, 2, 0, -4, 2, 10, 50, E, E, 300, E, E});
             return std::unique_ptr<TTask>(std::move(p));
         },
         // Over the centre at the safety level, before it comes down to its
         // clearance.
         [](const TDrawDocument& d) { return d.SafetyLevel; }},
        {"position pattern",
         [](TDrawDocument& d, auto&) {
             auto p = std::make_unique<Plenwork::TProcedure>("Holes", "", &d);
             p->procedureNumber = 15;
             p->SetParams({130, 10, 0, 10, 3});
             return std::unique_ptr<TTask>(std::move(p));
         },
         // At the initial point's height.
         [](const TDrawDocument& d) { return d.InitialPoint.z; }},
    };
    TLangDefFile lang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        testsupport::MessageScript messages;
        TDrawDocument drawing;
        drawing.InitialPoint = TPointEx(0, 0, 5);
        drawing.SafetyLevel = 5;
        std::vector<std::unique_ptr<TMesh>> meshes;
        const std::unique_ptr<TTask> task = c.make(drawing, meshes);

        task->PrepareDisplay(lang);
        ASSERT_GT(task->GetElementCount(), 0);
        const int count = task->GetElementCount();
        const TGeomEntity* built = task->GetElement(0);
        const TPointEx over = First(*task).end;
        // Shown, then translated, with nothing changed: the same path.
        task->PrepareTranslation(lang);
        EXPECT_EQ(task->GetElement(0), built);
        EXPECT_EQ(task->GetElementCount(), count);

        // A change of the initial point alone, then of both.
        for (const auto& [point, level] : {std::pair{TPointEx(-5, 0, 8), 5.0}, std::pair{TPointEx(-5, 0, 60), 50.0}}) {
            drawing.InitialPoint = point;
            drawing.SafetyLevel = level;
            task->PrepareTranslation(lang);
            ASSERT_EQ(task->GetElementCount(), count);
            EXPECT_EQ(First(*task).end.x, over.x);
            EXPECT_EQ(First(*task).end.y, over.y);
            EXPECT_EQ(First(*task).end.z, c.firstZ(drawing));
        }
        // Set back to what it was built from: still the same path.
        built = task->GetElement(0);
        task->PrepareDisplay(lang);
        EXPECT_EQ(task->GetElement(0), built);
        EXPECT_TRUE(messages.Texts().empty());
    }
}
