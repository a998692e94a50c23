// A language definition's default feed is in millimetres a minute: a task
// made in an inch drawing takes it in inches a minute (the bundled
// definitions' 500 as 19.685), in its cutting conditions, in the motion
// commands it seeds and in a contour's approach and escape; the spindle
// speed is the same in both. A metric drawing takes it as it stands.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "geometry/TechCommand.h"
#include "langdef/LangDefFile.h"
#include "tasks/Mesh.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(InchDefaults, TheDefinitionsFeedInInchesIsItsMillimetresAsTyped)
{
    struct Case {
        double millimetres;
        double inches;
    };
    const Case cases[] = {
        {500, 19.685}, {1000, 39.37}, {250.5, 9.862}, {0.5, 0.02},
        // Too slow for a thousandth: kept as it is, not made 0.
        {0.01, 0.01 / 25.4},
    };
    TLangDefFile lang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millimetres);
        lang.DefaultFeed = c.millimetres;
        EXPECT_EQ(lang.DefaultFeedInUnits(0), c.millimetres);
        EXPECT_DOUBLE_EQ(lang.DefaultFeedInUnits(1), c.inches);
    }
}

// Every kind made in a drawing of each unit, with the bundled definition.
TEST(InchDefaults, ANewTaskOfAnInchDrawingTakesTheDefaultFeedInInches)
{
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    ASSERT_TRUE(lang.Load(nullptr));
    ASSERT_EQ(lang.DefaultFeed, 500);
    for (const auto& [units, feed] : {std::pair{0, 500.0}, std::pair{1, 19.685}}) {
        SCOPED_TRACE(units ? "inch" : "metric");
        TDrawDocument drawing;
        drawing.NewDrawing(1);
        drawing.Units = std::uint8_t(units);
        TMesh mesh;
        std::vector<std::unique_ptr<TTask>> tasks;
        tasks.push_back(std::make_unique<TContour>("Contour1", "", &lang, &drawing));
        tasks.push_back(std::make_unique<TPocket>("Pocket1", "", &lang, &drawing));
        tasks.push_back(std::make_unique<Plenwork::TProcedure>("Procedure1", "", &drawing, &lang));
        tasks.push_back(std::make_unique<TMeshTask>("Mesh1", "", &mesh, &drawing, &lang));
        for (const auto& task : tasks) {
            SCOPED_TRACE(task->name);
            EXPECT_DOUBLE_EQ(task->cutCond.feed, feed);
            EXPECT_DOUBLE_EQ(task->defaultFeed, feed);
            EXPECT_EQ(task->cutCond.spindle, 3000);
        }
        auto& contour = static_cast<TContour&>(*tasks[0]);
        for (const TAutoApproachData* lead : {&contour.autoApproach, &contour.autoEscape}) {
            EXPECT_DOUBLE_EQ(lead->feed, feed);
            EXPECT_DOUBLE_EQ(lead->z_feed, feed);
        }
        // The motion command it seeds on an entity it takes.
        TGeomEntity* line = drawing.AddEntity(std::make_unique<TLineEntity>(TPointEx(0, 0, 0), TPointEx(1, 0, 0)),
                                              nullptr, false);
        contour.AddEntity(line, false, true, false);
        const TTechCommandArray* commands = line->GetTechCommands(&contour);
        ASSERT_TRUE(commands && !commands->empty());
        EXPECT_EQ(commands->front()->type, TTechCommand::Motion);
        EXPECT_DOUBLE_EQ(commands->front()->prm2, feed);
    }
}
