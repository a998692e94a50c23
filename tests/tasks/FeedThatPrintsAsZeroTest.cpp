// A feed a user types that the program's three decimals print as 0: no
// control feeds at 0, and one that finds no F word runs on at the feed it
// had. Every kind of task writes such a feed as the smallest the program
// prints, on every move that asked for it, and the translation says so,
// naming the feed.
#include "contour/Contour.h"
#include "geometry/GeomEntity.h"
#include "geometry/LineEntity.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Pocket.h"
#include "tests/tasks/BundledToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double E = Plenwork::NotSpecified;

void AddContour(bundledrun::Bench& bench, double feed)
{
    auto c = std::make_unique<TContour>("Task", "", &bench.host.lang, &bench.host.drawing);
    const TPointEx corners[] = {{5, 5, 0}, {35, 5, 0}, {35, 25, 0}, {5, 25, 0}};
    for (int i = 0; i < 4; ++i)
        c->AddEntity(bench.host.drawing.AddEntity(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]),
                                                  nullptr, false),
                     false, true, true);
    c->RegisterEntities();
    c->autoApproach.type = c->autoEscape.type = 1;
    c->autoApproach.param = c->autoEscape.param = 6;
    c->autoApproach.z_work = 0;
    c->autoApproach.z_safe = c->autoEscape.z_safe = 5;
    c->depth = 2;
    // The feed of the contour, as its properties dialog sets it on every
    // element's move; its leads and plunges feed at their own.
    c->cutCond.feed = feed;
    for (TGeomEntity* element : c->Elements())
        for (auto& command : *element->GetTechCommands(c.get()))
            if (command->type == TTechCommand::Motion) command->prm2 = feed;
    c->autoApproach.feed = c->autoEscape.feed = 200;
    c->autoApproach.z_feed = c->autoEscape.z_feed = 100;
    c->CalcApproach();
    c->CalcEscape();
    bench.list.AddTask(std::move(c), -1);
}

void AddPocket(bundledrun::Bench& bench, double feed)
{
    auto p = std::make_unique<TPocket>("Task", "", &bench.host.lang, &bench.host.drawing);
    p->tool_num = 2;
    p->tool_diam = bundledrun::Diameter(2);
    p->cut_width = 50;
    p->cut_feed = feed;
    p->z_feed = 100;
    p->safe_level = 5;
    p->top = 0;
    p->depth = 2;
    p->dpp = 2;
    p->boundary = planeshapes::DrawnContour(bench.host.drawing, planeshapes::Circle({60, 40}, 15));
    bench.list.AddTask(std::move(p), -1);
}

struct Kind {
    const char* what;
    std::function<void(bundledrun::Bench&, double feed)> add;
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"contour", AddContour},
        {"pocket", AddPocket},
        {"bore", [](bundledrun::Bench& b, double feed) { b.AddProcedure("Task", 5, {0, 0, 10, 3, 0, -2, 6, feed, E}, 2, 1200); }},
        {"drilling cycle",
         [](bundledrun::Bench& b, double feed) { b.AddProcedure("Task", 24, {E, 1, -3, feed}, 3, 1200); }},
    };
    return kinds;
}

std::vector<double> FeedRates(const testsupport::Rs274Result& run)
{
    std::vector<double> feeds;
    for (const std::string& call : run.canon) {
        // At M2 the interpreter sets its feed mode back, and its feed to 0,
        // as it ends: that one is no feed of the program's.
        if (call.rfind("SET_FEED_MODE(", 0) == 0 || call.rfind("PROGRAM_END(", 0) == 0) break;
        if (call.rfind("SET_FEED_RATE(", 0) == 0) feeds.push_back(std::stod(call.substr(14)));
    }
    return feeds;
}

} // namespace

// Each kind with a feed of 0.0001 and of 0.0004 (both print as 0) and one of
// 0.002 (which prints): the first two are written as F0.001, named in a
// note, and the interpreter feeds at 0.001 and never at 0; the last is
// written as it is, with no note.
TEST(FeedThatPrintsAsZero, EveryKindWritesItAtTheLastDigitAndSaysSo)
{
    for (const Kind& kind : Kinds())
        for (const double feed : {0.0001, 0.0004, 0.002}) {
            SCOPED_TRACE(std::string(kind.what) + ", feed " + platform::FloatToStr(feed));
            bundledrun::Bench bench;
            kind.add(bench, feed);
            testsupport::MessageScript messages;
            bench.list.TranslateAllTasks();
            const bool raised = feed < 0.0005;
            const std::vector<std::string> notes =
                raised ? std::vector<std::string>{platform::Format(platform::LoadStr(1790).c_str(), "Task",
                                                                   platform::FloatToStr(feed).c_str(), "0.001")}
                       : std::vector<std::string>{};
            EXPECT_EQ(messages.Texts(), notes);
            const std::string program = bench.Program();
            EXPECT_EQ(program.find("F0. "), std::string::npos) << program;
            const auto run = testsupport::RunRs274(program, testsupport::BundledEndMills());
            ASSERT_TRUE(run.ok) << run << "\n" << program;
            const std::vector<double> feeds = FeedRates(run);
            const double asked = raised ? 0.001 : feed;
            EXPECT_NE(std::find(feeds.begin(), feeds.end(), asked), feeds.end()) << program;
            EXPECT_TRUE(std::none_of(feeds.begin(), feeds.end(), [](double f) { return !(f > 0); })) << program;
        }
}
