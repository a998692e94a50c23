// Chain building of contours: picking, the automatic next entity, removal,
// closure, copies and the use counts and owner records they keep.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string Msg201 = "Selected entity has already been added to the contour.";
const std::string Msg202 =
    "Cannot add this entity to the contour because it is not connected to the last selected entity.";
const std::string Msg205 = "There are no more unselected entities connected with previously selected one.";
const std::string Msg206 = "There are no selected entities.";
const std::string Msg212 =
    "Please add at least two entities to the contout to allow automatic selection of next entity.";
const std::string Msg213 = "Please select at least two connected entities to allow automatic selection of next entity.";

using Texts = std::vector<std::string>;

// Answers the next-entity choice and records what the chain offered.
struct Host : TDrawingHost {
    int ChooseNextEntity(const std::vector<TGeomEntity*>& candidates) override
    {
        offered = candidates;
        ++asked;
        return choice;
    }
    void ShowEntity(TGeomEntity* entity) override { shown.push_back(entity); }
    int choice = -1;
    int asked = 0;
    std::vector<TGeomEntity*> offered;
    std::vector<TGeomEntity*> shown;
};

struct Chain : testing::Test {
    Chain()
    {
        doc.NewDrawing(1);
        doc.SetHost(&host);
    }
    TLineEntity* Line(double x1, double y1, double x2, double y2)
    {
        return static_cast<TLineEntity*>(
            doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true));
    }
    // A closed square of four lines, the second and fourth stored backwards.
    std::vector<TGeomEntity*> Square()
    {
        return {Line(0, 0, 10, 0), Line(10, 10, 10, 0), Line(10, 10, 0, 10), Line(0, 0, 0, 10)};
    }
    std::unique_ptr<TContour> Named(const char* name = "Contour1")
    {
        return std::make_unique<TContour>(name, "", &lang, &doc);
    }
    // Where the entity starts and ends as the contour runs it.
    static std::pair<TPointEx, TPointEx> Run(const TGeomEntity* entity, const TTask* owner)
    {
        const auto copy = entity->Clone(owner);
        const auto* g = dynamic_cast<const TGeomObject*>(copy.get());
        return {g->start, g->end};
    }
    static bool Meets(const TPointEx& a, const TPointEx& b) { return PointsEqual(a, b); }

    TLangDefFile lang;
    TDrawDocument doc;
    Host host;
    testsupport::MessageScript messages;
};

} // namespace

TEST_F(Chain, ContourTakesItsDefaults)
{
    doc.SafetyLevel = 25;
    lang.DefaultFeed = 350;
    lang.DefaultSpindle = -1200;
    TContour contour("Contour1", "Outline", &lang, &doc);
    EXPECT_EQ(contour.GetKind(), TTask::KindContour);
    EXPECT_TRUE(contour.persistent);
    EXPECT_EQ(contour.cutCond.feed, 350);
    EXPECT_EQ(contour.cutCond.spindle, -1200);
    for (const TAutoApproachData* r : {&contour.autoApproach, &contour.autoEscape}) {
        EXPECT_EQ(r->type, 0);
        EXPECT_EQ(r->z_safe, 25);
        EXPECT_EQ(r->z_feed, 350);
        EXPECT_EQ(r->feed, 350);
        EXPECT_EQ(r->z_work, 0);
        EXPECT_EQ(r->tool_num, 0);
    }
    EXPECT_EQ(contour.depth, 0);
    EXPECT_FALSE(contour.pocketMember);
    EXPECT_FALSE(contour.entitiesRegistered);
    EXPECT_EQ(contour.GetImageIndex(), 0);
    contour.state = TTask::StateTranslated;
    EXPECT_EQ(contour.GetImageIndex(), 2);
    contour.autoApproach.tool_num = 12;
    EXPECT_EQ(contour.GetToolNumber(), 12);

    TContour bare("", "");
    EXPECT_FALSE(bare.persistent);
    EXPECT_EQ(bare.autoApproach.z_safe, 0);
    EXPECT_EQ(bare.autoApproach.feed, 0);
}

TEST_F(Chain, PickingTheSameEntityTwice)
{
    TGeomEntity* line = Line(0, 0, 10, 0);
    // The selection: a second click deselects.
    EXPECT_TRUE(doc.Selection->AddEntity(line, false, false, true));
    EXPECT_FALSE(doc.Selection->AddEntity(line, false, false, true));
    EXPECT_EQ(doc.Selection->GetElementCount(), 0);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(doc.Selection->AddEntity(line, false, false, true));  // and picks again

    // A named contour refuses, saying so unless quiet.
    auto contour = Named();
    EXPECT_TRUE(contour->AddEntity(line, false, false, true));
    EXPECT_FALSE(contour->AddEntity(line, false, false, true));
    EXPECT_FALSE(contour->AddEntity(line, false, true, true));
    EXPECT_EQ(contour->GetElementCount(), 1);
    EXPECT_EQ(messages.Texts(), (Texts{Msg201}));
    EXPECT_EQ(messages.Requests()[0].flags, unsigned(platform::MB_OK | platform::MB_ICONEXCLAMATION));
    // The Entity Inspector shows each entity added, unless quiet.
    EXPECT_EQ(host.shown, (std::vector<TGeomEntity*>{line, line, line}));
}

// The second entity may meet either end of the first: the first turns
// round where needed; from the third on only the new entity turns.
TEST_F(Chain, SecondEntityMeetsEitherEnd)
{
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool firstSwapped, secondSwapped;
    } cases[] = {
        {"end meets start", 10, 0, 10, 5, false, false},
        {"start meets start", 0, 0, 0, 5, true, false},
        {"start meets end", 0, 5, 0, 0, true, true},
        {"end meets end", 10, 5, 10, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLineEntity* first = Line(0, 0, 10, 0);
        TLineEntity* second = Line(c.x1, c.y1, c.x2, c.y2);
        auto contour = Named();
        ASSERT_TRUE(contour->AddEntity(first, false, true, true));
        ASSERT_TRUE(contour->AddEntity(second, false, true, true));
        EXPECT_EQ(first->GetSwap(contour.get()) != 0, c.firstSwapped);
        EXPECT_EQ(second->GetSwap(contour.get()) != 0, c.secondSwapped);
        EXPECT_TRUE(Meets(Run(first, contour.get()).second, Run(second, contour.get()).first));
        contour->ClearEntities(true);
    }

    // Third entity: the first two keep their directions.
    TLineEntity* a = Line(100, 0, 110, 0);
    TLineEntity* b = Line(110, 0, 110, 10);
    TLineEntity* c = Line(100, 0, 100, 10);  // meets a's start only
    auto contour = Named();
    ASSERT_TRUE(contour->AddEntity(a, false, true, true));
    ASSERT_TRUE(contour->AddEntity(b, false, true, true));
    EXPECT_FALSE(contour->AddEntity(c, false, true, true));
    EXPECT_FALSE(a->GetSwap(contour.get()));
    EXPECT_EQ(messages.Texts(), (Texts{Msg202}));  // even when quiet
    EXPECT_EQ(contour->GetElementCount(), 2);
}

TEST_F(Chain, UnnamedContourTakesAnyEntityUnlessConnecting)
{
    TGeomEntity* a = Line(0, 0, 1, 0);
    TGeomEntity* far = Line(50, 50, 60, 60);
    EXPECT_TRUE(doc.Selection->AddEntity(a, false, false, true));
    EXPECT_TRUE(doc.Selection->AddEntity(far, false, false, true));
    doc.Selection->ClearEntities(true);
    EXPECT_TRUE(doc.Selection->AddEntity(a, true, false, true));
    EXPECT_FALSE(doc.Selection->AddEntity(far, true, false, true));
    EXPECT_EQ(messages.Texts(), (Texts{Msg202}));
}

TEST_F(Chain, NextEntityContinuesAtTwoAndAsksAtThree)
{
    // a -> b, then at b's end c alone, and at c's end both d and e.
    TGeomEntity* a = Line(0, 0, 10, 0);
    TGeomEntity* b = Line(10, 0, 10, 10);
    TGeomEntity* c = Line(20, 10, 10, 10);  // stored backwards
    TGeomEntity* d = Line(20, 10, 30, 10);
    TGeomEntity* e = Line(20, 20, 20, 10);
    auto contour = Named();
    ASSERT_TRUE(contour->AddEntity(a, false, true, true));
    ASSERT_TRUE(contour->AddEntity(b, false, true, true));

    EXPECT_TRUE(contour->SelectNextEntity(doc.VertexTree(), false));
    EXPECT_EQ(contour->GetElement(2), c);
    EXPECT_TRUE(c->GetSwap(contour.get()));
    EXPECT_EQ(host.asked, 0);

    host.choice = 1;  // e among the candidates: all at c's end but c
    EXPECT_TRUE(contour->SelectNextEntity(doc.VertexTree(), false));
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(host.offered, (std::vector<TGeomEntity*>{d, e}));
    EXPECT_EQ(contour->GetElement(3), e);
    EXPECT_TRUE(e->GetSwap(contour.get()));

    // Cancelled, or a choice outside the list: nothing and no message.
    contour->RemoveLastEntity();
    for (int choice : {-1, 2}) {
        host.choice = choice;
        EXPECT_FALSE(contour->SelectNextEntity(doc.VertexTree(), false));
        EXPECT_EQ(contour->GetElementCount(), 3);
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Chain, NextEntityRefusals)
{
    TGeomEntity* a = Line(0, 0, 10, 0);
    TGeomEntity* b = Line(10, 0, 10, 10);
    TGeomEntity* apart = Line(50, 0, 60, 0);
    auto contour = Named();
    // One entity: message 212 even in a select-all run.
    contour->AddEntity(a, false, true, true);
    EXPECT_FALSE(contour->SelectNextEntity(doc.VertexTree(), true));
    EXPECT_EQ(messages.Texts(), (Texts{Msg212}));
    messages.Clear();

    // Nothing further: message 205, but not in a select-all run.
    contour->AddEntity(b, false, true, true);
    EXPECT_FALSE(contour->SelectNextEntity(doc.VertexTree(), true));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_FALSE(contour->SelectNextEntity(doc.VertexTree(), false));
    EXPECT_EQ(messages.Texts(), (Texts{Msg205}));
    messages.Clear();

    // The selection's last two entities must connect: message 213.
    doc.Selection->AddEntity(a, false, true, true);
    doc.Selection->AddEntity(apart, false, true, true);
    EXPECT_FALSE(doc.Selection->SelectNextEntity(doc.VertexTree(), true));
    EXPECT_EQ(messages.Texts(), (Texts{Msg213}));
}

TEST_F(Chain, SelectAllStopsSilentlyOnAClosedLoop)
{
    const std::vector<TGeomEntity*> square = Square();
    auto contour = Named();
    contour->AddEntity(square[0], false, true, true);
    contour->AddEntity(square[1], false, true, true);
    int steps = 0;
    while (contour->SelectNextEntity(doc.VertexTree(), true) && steps < 100) ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(contour->GetElementCount(), 4);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_TRUE(contour->IsConnected(true));
    EXPECT_TRUE(contour->IsClosed());
    // Each entity ends where the next begins, the last where the first begins.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Meets(Run(contour->GetElement(i), contour.get()).second,
                          Run(contour->GetElement((i + 1) % 4), contour.get()).first))
            << i;
}

// What cannot be seen cannot be picked, and the automatic selection takes
// it no more: at the chain's free end only entities on a visible layer are
// candidates, for a contour and for the selection alike.
TEST_F(Chain, EntitiesOnAHiddenLayerAreNeverTaken)
{
    struct Case {
        const char* what;
        std::vector<bool> shownAtEnd;  // the entities meeting the chain's end, shown or hidden
        int choice;                    // the host's answer when asked
        int taken;                     // which of them joins the chain; -1 none
        std::vector<int> offered;      // which of them the host is offered
        Texts messages;
    };
    const Case cases[] = {
        {"a hidden one alone", {false}, -1, -1, {}, {Msg205}},
        {"a hidden and a shown one", {false, true}, -1, 1, {}, {}},
        {"two shown and a hidden one", {true, false, true}, 1, 2, {0, 2}, {}},
        {"two hidden and a shown one", {false, true, false}, -1, 1, {}, {}},
    };
    for (const bool named : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (named ? ", contour" : ", selection"));
            TDrawDocument drawing;
            drawing.NewDrawing(1);
            Host asked;
            drawing.SetHost(&asked);
            asked.choice = c.choice;
            auto hidden = std::make_unique<TLayer>();
            hidden->name = "Hidden";
            hidden->visible = false;
            TLayer* shownLayer = drawing.Layers[0].get();
            TLayer* hiddenLayer = drawing.Layers.emplace_back(std::move(hidden)).get();
            const auto line = [&](TLayer* layer, double x1, double y1, double x2, double y2) {
                return drawing.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), layer, true);
            };
            TGeomEntity* a = line(shownLayer, 0, 0, 10, 0);
            TGeomEntity* b = line(shownLayer, 10, 0, 10, 10);
            std::vector<TGeomEntity*> atEnd;
            for (std::size_t i = 0; i < c.shownAtEnd.size(); ++i)
                atEnd.push_back(line(c.shownAtEnd[i] ? shownLayer : hiddenLayer, 10, 10, 20 + 10.0 * double(i), 30));
            TContour contour(named ? "Contour1" : "", "", &lang, &drawing);
            ASSERT_TRUE(contour.AddEntity(a, false, true, true));
            ASSERT_TRUE(contour.AddEntity(b, false, true, true));

            EXPECT_EQ(contour.SelectNextEntity(drawing.VertexTree(), false), c.taken >= 0);
            ASSERT_EQ(contour.GetElementCount(), c.taken >= 0 ? 3 : 2);
            if (c.taken >= 0) {
                EXPECT_EQ(contour.GetElement(2), atEnd[std::size_t(c.taken)]);
            }
            std::vector<TGeomEntity*> offered;
            for (int i : c.offered) offered.push_back(atEnd[std::size_t(i)]);
            EXPECT_EQ(asked.offered, offered);
            EXPECT_EQ(asked.asked, c.offered.empty() ? 0 : 1);
            EXPECT_EQ(messages.Texts(), c.messages);
            messages.Clear();
        }
    }
}

// Select Automatically runs round a square until it meets a hidden side,
// silently; shown again, the side is taken like the others.
TEST_F(Chain, SelectAllStopsSilentlyBeforeAHiddenEntity)
{
    auto hiddenLayer = std::make_unique<TLayer>();
    hiddenLayer->name = "Hidden";
    hiddenLayer->visible = false;
    TLayer* hidden = doc.Layers.emplace_back(std::move(hiddenLayer)).get();
    TGeomEntity* bottom = Line(0, 0, 10, 0);
    TGeomEntity* right = Line(10, 10, 10, 0);
    TGeomEntity* top = doc.AddEntity(std::make_unique<TLineEntity>(10, 10, 0, 0, 10, 0), hidden, true);
    Line(0, 0, 0, 10);
    auto contour = Named();
    contour->AddEntity(bottom, false, true, true);
    contour->AddEntity(right, false, true, true);
    int steps = 0;
    while (contour->SelectNextEntity(doc.VertexTree(), true) && steps < 100) ++steps;
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(contour->GetElementCount(), 2);
    EXPECT_TRUE(messages.Texts().empty());

    hidden->visible = true;
    while (contour->SelectNextEntity(doc.VertexTree(), true) && steps < 100) ++steps;
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(contour->GetElement(2), top);
    EXPECT_TRUE(contour->IsClosed());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Chain, SelectionChainsTooAndKeepsItsDirectionsInTheEntities)
{
    const std::vector<TGeomEntity*> square = Square();
    TContour& selection = *doc.Selection;
    selection.AddEntity(square[1], false, true, true);
    selection.AddEntity(square[2], false, true, true);
    while (selection.SelectNextEntity(doc.VertexTree(), true)) {}
    EXPECT_EQ(selection.GetElementCount(), 4);
    // No records: the directions are the entities' own.
    for (TGeomEntity* e : square) {
        EXPECT_EQ(e->useCount, 0);
        EXPECT_EQ(e->ownerCommands.size(), 0u);
    }
    EXPECT_TRUE(square[1]->ownSwap != 0 || square[2]->ownSwap != 0);
    selection.ClearEntities(true);
    for (TGeomEntity* e : square) EXPECT_EQ(e->ownSwap, 0);
}

TEST_F(Chain, ConnectedAndClosed)
{
    struct Case {
        const char* what;
        std::vector<int> lines;  // indices into the shapes below
        bool connected, closedConnected, closed;
    } cases[] = {
        {"empty", {}, false, false, false},
        {"one line", {0}, true, false, false},
        {"two lines", {0, 1}, true, true, false},  // first and last meet
        {"open three", {0, 1, 2}, true, false, false},
        {"square", {0, 1, 2, 3}, true, true, true},
        {"gap", {0, 2}, false, false, false},
        {"full circle", {4}, true, false, false},
    };
    std::vector<TGeomEntity*> shapes = Square();
    shapes.push_back(doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(50, 50, 0), 5, 3), nullptr, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TContour contour("", "");
        for (int i : c.lines) contour.AppendEntity(shapes[i]);
        EXPECT_EQ(contour.IsConnected(false), c.connected);
        EXPECT_EQ(contour.IsConnected(true), c.closedConnected);
        EXPECT_EQ(contour.IsClosed(), c.closed);
        contour.ClearEntities(true);
    }
}

TEST_F(Chain, EqualMeansSameEntitiesInTheSameOrder)
{
    const std::vector<TGeomEntity*> square = Square();
    TContour a("", ""), b("", ""), reversed("", "");
    for (TGeomEntity* e : square) a.AppendEntity(e), b.AppendEntity(e);
    for (auto it = square.rbegin(); it != square.rend(); ++it) reversed.AppendEntity(*it);
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(reversed));
    // Equal geometry counts, not identity.
    TContour copy("", "");
    for (TGeomEntity* e : square) copy.AppendEntity(doc.AddEntity(e->Clone(nullptr), nullptr, false));
    EXPECT_TRUE(a.IsEqual(copy));
    b.RemoveLastEntity();
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(Chain, OutputCountFollowsDepthPasses)
{
    struct Case {
        int entities;
        double depth, perPass;
        int expected;
    } cases[] = {
        {5, 10, 3, 20}, {5, 0, 3, 5},  {5, 8, 4, 10}, {5, 10, 4, 15}, {5, 10, 0, 5},  // no division by 0
        {5, 10, -2, 5}, {5, -10, 3, 5}, {0, 10, 3, 0}, {1, 1e300, 1e-300, 2147483647},
    };
    std::vector<TGeomEntity*> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(Line(i, 0, i + 1, 0));
    for (const Case& c : cases) {
        TContour contour("Contour1", "");
        for (int i = 0; i < c.entities; ++i) contour.AppendEntity(lines[i]);
        contour.depth = c.depth;
        contour.depthPerPass = c.perPass;
        EXPECT_EQ(contour.GetOutputCount(), c.expected) << c.entities << " " << c.depth << " " << c.perPass;
    }
}

TEST_F(Chain, RemovingTheLastEntity)
{
    auto contour = Named();
    contour->RemoveLastEntity();
    EXPECT_EQ(messages.Texts(), (Texts{Msg206}));

    TGeomEntity* a = Line(0, 0, 10, 0);
    TGeomEntity* b = Line(0, 0, 0, 10);  // turns a round
    contour->AddEntity(a, false, true, false);
    contour->AddEntity(b, false, true, false);
    EXPECT_EQ(a->useCount, 1);
    contour->RemoveLastEntity();
    EXPECT_EQ(contour->GetElementCount(), 1);
    EXPECT_EQ(b->useCount, 0);
    EXPECT_EQ(b->FindOwnerStruct(contour.get()), nullptr);
    EXPECT_EQ(a->useCount, 1);
}

// Removing an entity lowers only the use count this contour raised: a
// contour being formed that never registered takes nothing from a finished
// contour that uses the same entity.
TEST_F(Chain, RemovalGivesBackOnlyWhatWasTaken)
{
    TGeomEntity* shared = Line(0, 0, 10, 0);
    TGeomEntity* other = Line(10, 0, 10, 10);
    auto finished = Named("Contour1");
    finished->AppendEntity(shared);
    finished->RegisterEntities();
    ASSERT_EQ(shared->useCount, 1);

    auto forming = Named("Contour2");
    forming->AddEntity(other, false, true, true);
    forming->AddEntity(shared, false, true, true);
    forming->RemoveLastEntity();
    EXPECT_EQ(shared->useCount, 1);
    forming->AddEntity(shared, false, true, true);
    forming->ClearEntities(false);
    EXPECT_EQ(shared->useCount, 1);
    forming->AddEntity(shared, false, true, true);
    forming.reset();
    EXPECT_EQ(shared->useCount, 1);
    ASSERT_NE(shared->FindOwnerStruct(finished.get()), nullptr);

    // So the entity cannot be deleted from under the finished contour.
    EXPECT_FALSE(doc.DeleteEntity(shared));
    finished.reset();
    EXPECT_EQ(shared->useCount, 0);
    EXPECT_TRUE(doc.DeleteEntity(shared));
}

TEST_F(Chain, FinishedContourRegistersAndGivesBack)
{
    const std::vector<TGeomEntity*> square = Square();
    auto contour = Named();
    for (TGeomEntity* e : square) contour->AddEntity(e, false, true, true);
    EXPECT_TRUE(square[1]->ownSwap);  // stored backwards: turned round
    contour->RegisterEntities();
    EXPECT_TRUE(contour->entitiesRegistered);
    for (TGeomEntity* e : square) {
        EXPECT_EQ(e->useCount, 1);
        const TTechCommandArrayStruct* record = e->FindOwnerStruct(contour.get());
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(record->commands.size(), 1u);
        EXPECT_EQ(record->commands[0]->type, TTechCommand::Motion);
        EXPECT_EQ(record->commands[0]->prm2, lang.DefaultFeed);
        EXPECT_EQ(e->ownSwap, 0);  // the direction moved into the record
    }
    EXPECT_TRUE(square[1]->GetSwap(contour.get()));
    contour->RegisterEntities();  // again: no second record
    EXPECT_EQ(square[0]->useCount, 1);

    contour.reset();
    for (TGeomEntity* e : square) {
        EXPECT_EQ(e->useCount, 0);
        EXPECT_TRUE(e->ownerCommands.empty());
        EXPECT_EQ(e->ownSwap, 0);
    }
}

// A dialog's working copy counts as a user while it exists and gives the
// counts back when it goes, leaving the real contour's records as they were.
TEST_F(Chain, WorkingCopyLeavesTheRealContourAlone)
{
    const std::vector<TGeomEntity*> square = Square();
    auto real = Named("Contour1");
    for (TGeomEntity* e : square) real->AddEntity(e, false, true, true);
    real->RegisterEntities();
    real->depth = 6;
    real->depthPerPass = 2;
    real->manualApproach.push_back({1, 2, 3, true, false, true, false, 150});
    real->autoApproach.type = 2;
    real->autoApproach.param = 4.5;
    real->crossPoints.push_back({0, TPointEx(1, 1, 0), 1, 0});
    square[2]->GetTechCommands(real.get())->push_back(std::make_unique<TTechCommand>(10));

    {
        TContour copy("", "");
        copy.Assign(*real, false);
        EXPECT_EQ(copy.name, "Contour1");
        EXPECT_TRUE(copy.persistent);
        EXPECT_EQ(copy.depth, 6);
        EXPECT_EQ(copy.GetOutputCount(), 12);
        EXPECT_TRUE(copy.IsEqual(*real));
        ASSERT_EQ(copy.manualApproach.size(), 1u);
        EXPECT_EQ(copy.manualApproach[0].feedRate, 150);
        EXPECT_EQ(copy.autoApproach.param, 4.5);
        ASSERT_EQ(copy.crossPoints.size(), 1u);
        copy.crossPoints.clear();  // its own copy
        EXPECT_EQ(real->crossPoints.size(), 1u);
        for (TGeomEntity* e : square) {
            EXPECT_EQ(e->useCount, 2);
            EXPECT_EQ(e->GetSwap(&copy), e->GetSwap(real.get()));
        }
        EXPECT_EQ(square[2]->GetTechCommands(&copy)->size(), 2u);
        EXPECT_NE(square[2]->GetTechCommands(&copy), square[2]->GetTechCommands(real.get()));
    }
    for (TGeomEntity* e : square) {
        EXPECT_EQ(e->useCount, 1);
        ASSERT_NE(e->FindOwnerStruct(real.get()), nullptr);
        EXPECT_EQ(e->ownerCommands.size(), 1u);
    }
    EXPECT_TRUE(square[1]->GetSwap(real.get()));
    EXPECT_EQ(square[2]->GetTechCommands(real.get())->size(), 2u);

    TContour named("", "");
    named.Assign(*real, true);
    EXPECT_EQ(named.name, "Copy of Contour1");
}

TEST_F(Chain, AssigningEntitiesAgainReplacesTheChain)
{
    const std::vector<TGeomEntity*> square = Square();
    auto a = Named("A");
    for (TGeomEntity* e : square) a->AddEntity(e, false, true, false);
    auto b = Named("B");
    b->AddEntity(square[0], false, true, false);
    b->AssignEntities(*a, true);
    b->AssignEntities(*a, true);
    EXPECT_EQ(b->GetElementCount(), 4);
    for (TGeomEntity* e : square) EXPECT_EQ(e->useCount, 2);
    b->AssignEntities(*a, false);  // without records
    for (TGeomEntity* e : square) EXPECT_EQ(e->useCount, 1);
    b.reset();
    a.reset();
    for (TGeomEntity* e : square) {
        EXPECT_EQ(e->useCount, 0);
        EXPECT_TRUE(e->ownerCommands.empty());
    }
}

TEST_F(Chain, DeletedEntitiesLeaveTheWorkingContours)
{
    TGeomEntity* a = Line(0, 0, 10, 0);
    TGeomEntity* b = Line(10, 0, 10, 10);
    doc.Contour = Named("Contour1");
    doc.Contour->AddEntity(a, false, true, true);
    doc.Contour->AddEntity(b, false, true, true);
    doc.Selection->AddEntity(b, false, true, true);
    EXPECT_EQ(doc.DeleteEntities({b}), 1);
    EXPECT_EQ(doc.Contour->GetElementCount(), 1);
    EXPECT_FALSE(doc.Contour->Contains(b));
    EXPECT_EQ(doc.Selection->GetElementCount(), 0);
    // The chain goes on from what is left.
    TGeomEntity* c = Line(10, 0, 20, 0);
    EXPECT_TRUE(doc.Contour->AddEntity(c, false, true, true));
}

// What a chain passes over, by pick and by the next entity alike: an element
// that runs nowhere, and a copy of one it holds (the same curve either way).
// A few hundredths long, or the other half of a circle, is an element of its
// own.
TEST_F(Chain, AChainTakesNoElementOfNoLengthAndNoCopy)
{
    const TPointEx o(0, 0, 0);
    auto arc = [&](TPointEx s, TPointEx e, TPointEx c, int dir) {
        return doc.AddEntity(std::make_unique<TArcEntity>(s, e, c, dir, TArcObject::PlaneXY), doc.Layers[0].get(),
                             true);
    };
    auto circle = [&](TPointEx c, double r) {
        return doc.AddEntity(std::make_unique<TArcEntity>(c, r, TArcObject::PlaneXY), doc.Layers[0].get(), true);
    };
    struct Case {
        const char* what;
        std::function<TGeomEntity*()> held;   // already in the chain (null: none)
        std::function<TGeomEntity*()> other;  // offered after it
        bool taken;
        bool meets = true;  // its end meets the chain's
    };
    const Case cases[] = {
        {"a line of no length", nullptr, [&] { return Line(5, 0, 5, 0); }, false},
        {"a line shorter than the tolerance", nullptr, [&] { return Line(5, 0, 5.0006, 0.0006); }, false},
        {"a line a few hundredths long", nullptr, [&] { return Line(5, 0, 5.03, 0); }, true},
        {"an arc of a twentieth of a degree on radius 0.5",
         nullptr, [&] {
             return doc.AddEntity(std::make_unique<TArcEntity>(0.0, 0.0, 0.0, 0.5, 0.0, 0.05, -1, TArcObject::PlaneXY,
                                                               true, false),
                                  doc.Layers[0].get(), true);
         },
         false},
        {"a circle of no radius", nullptr, [&] { return circle(TPointEx(5, 0, 0), 0); }, false},
        {"the same line", [&] { return Line(0, 0, 10, 0); }, [&] { return Line(0, 0, 10, 0); }, false},
        {"the line run the other way", [&] { return Line(0, 0, 10, 0); }, [&] { return Line(10, 0.0005, 0, 0); },
         false},
        {"a line on from it", [&] { return Line(0, 0, 10, 0); }, [&] { return Line(10, 0, 20, 0); }, true},
        {"the same arc", [&] { return arc({5, 0, 0}, {0, 5, 0}, o, -1); },
         [&] { return arc({5, 0, 0}, {0, 5, 0}, o, -1); }, false},
        {"the arc run the other way", [&] { return arc({5, 0, 0}, {0, 5, 0}, o, -1); },
         [&] { return arc({0, 5, 0}, {5, 0, 0}, o, 1); }, false},
        {"the other three quarters of its circle", [&] { return arc({5, 0, 0}, {0, 5, 0}, o, -1); },
         [&] { return arc({5, 0, 0}, {0, 5, 0}, o, 1); }, true},
        {"the same circle", [&] { return circle(o, 5); }, [&] { return circle(o, 5); }, false},
        {"the same circle from another start, the other way",
         [&] { return circle(o, 5); }, [&] { return arc({0, -5, 0}, {0, -5, 0}, o, 1); }, false},
        {"a circle round it", [&] { return circle(o, 5); }, [&] { return circle(o, 6); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool named : {true, false}) {
            auto contour = named ? Named() : std::make_unique<TContour>("", "", &lang, &doc);
            if (c.held) {
                ASSERT_TRUE(contour->AddEntity(c.held(), false, true, true));
            }
            TGeomEntity* other = c.other();
            EXPECT_EQ(contour->Takes(other), c.taken);
            if (!c.meets) continue;
            // Picked, or following the chain: a chain takes it only as asked.
            EXPECT_EQ(contour->AddEntity(other, true, true, true), c.taken);
            EXPECT_EQ(contour->Contains(other), c.taken);
        }
    }
    // No refusal is said for what a click takes along with the element it
    // means.
    EXPECT_EQ(messages.Texts(), Texts{});
}

// A click on a circle that a line of no length starts at takes the circle
// alone, whichever the drawing lists first.
TEST_F(Chain, AClickTakesTheCircleAloneNotTheLineOfNoLengthAtItsStart)
{
    TGeomEntity* zero = Line(5, 0, 5, 0);
    TGeomEntity* circle =
        doc.AddEntity(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 5, TArcObject::PlaneXY), doc.Layers[0].get(), true);
    doc.Contour = Named();
    for (TGeomEntity* hit : {zero, circle}) doc.Contour->AddEntity(hit, false, false, true);
    ASSERT_EQ(doc.Contour->GetElementCount(), 1);
    EXPECT_EQ(doc.Contour->GetElement(0), circle);
    EXPECT_EQ(messages.Texts(), Texts{});
}

// An outline drawn twice, the copies stored either way: picking takes one
// of each pair, the next entity never asks and goes round the outline once,
// and stops where it closes.
TEST_F(Chain, AnOutlineDrawnTwiceIsFollowedOnceWithoutAsking)
{
    const std::vector<TGeomEntity*> square = Square();
    const std::vector<TGeomEntity*> copies = {Line(10, 0, 0, 0), Line(10, 0, 10, 10), Line(0, 10, 10, 10),
                                              Line(0, 10, 0, 0)};
    auto contour = Named();
    // A click on an edge hits it and its copy.
    for (TGeomEntity* hit : {square[0], copies[0], copies[1], square[1]}) contour->AddEntity(hit, false, true, true);
    ASSERT_EQ(contour->GetElementCount(), 2);
    while (contour->SelectNextEntity(doc.VertexTree(), true)) {
    }
    EXPECT_EQ(host.asked, 0);
    ASSERT_EQ(contour->GetElementCount(), 4);
    EXPECT_TRUE(contour->IsClosed());
    // Each edge once: no element is a copy of another.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(dynamic_cast<const TGeomObject*>(contour->GetElement(i))
                             ->IsCopyOf(dynamic_cast<const TGeomObject*>(contour->GetElement(j))))
                << i << " " << j;
    EXPECT_EQ(messages.Texts(), Texts{});
}
