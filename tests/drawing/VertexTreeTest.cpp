// The end-point index: points within the tolerance share one vertex
// whatever order they arrive in; removal and odd coordinates.
#include "drawing/VertexTree.h"
#include "drawing/VertexTreeBuilder.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

// Which entities share a vertex: for every entity end, the set of entities
// listed where it lies.
using Partition = std::set<std::multiset<int>>;

Partition PartitionOf(const TVertexTree& tree, const std::vector<std::unique_ptr<TLineEntity>>& lines)
{
    std::map<const TGeomEntity*, int> ids;
    for (size_t i = 0; i < lines.size(); ++i) ids[lines[i].get()] = int(i);
    Partition groups;
    for (const auto& line : lines)
        for (const TPointEx* p : {&line->start, &line->end}) {
            const TVertex* vertex = tree.FindVertex(*p);
            if (!vertex) return {};
            std::multiset<int> group;
            for (const TGeomEntity* e : vertex->entities) group.insert(ids[e]);
            groups.insert(group);
        }
    return groups;
}

} // namespace

TEST(VertexTree, ToleranceBoundary)
{
    struct Case {
        double dx, dy, dz;
        bool same;
        bool exactly;  // at the tolerance itself, which only exact coordinates decide
    } cases[] = {
        {0, 0, 0, true, false},        {0.0005, 0.0005, 0, true, false}, {0.0009, -0.0009, 0, true, false},
        {0.001, 0, 0, true, true},     {0, -0.001, 0, true, true},       {0, 0, 100, true, false},
        {0.0011, 0, 0, false, false},  {0, 0.0011, 0, false, false},     {-0.002, 0.002, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << ", " << c.dz);
        // Far from the origin too, where a cell index is large.
        for (double base : {0.0, 12345.6789, -98765.4321}) {
            if (c.exactly && base != 0) continue;
            TVertexTree tree;
            TLineEntity a(base, base, 0, base + 5, base, 0);
            TLineEntity b(base + c.dx, base + c.dy, c.dz, base - 5, base, 0);
            tree.AddEntity(&a);
            tree.AddEntity(&b);
            EXPECT_EQ(tree.FindVertex(a.start) == tree.FindVertex(b.start), c.same);
            EXPECT_EQ(tree.Count(), c.same ? 3 : 4);
        }
    }
}

// Points that are each within the tolerance of the next form one vertex in
// every order of arrival, even when the first and the last are not.
TEST(VertexTree, SharedVertexWhateverTheOrder)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.0004, 0.0004);
    std::vector<std::unique_ptr<TLineEntity>> lines;
    // Clusters 1 unit apart; in each, ends jittered about the centre, and a
    // run of ends 0.0009 apart that bridges the cluster to its right side.
    for (int cluster = 0; cluster < 30; ++cluster) {
        const double cx = cluster, cy = (cluster % 3) * 0.5;
        for (int k = 0; k < 4; ++k) {
            // Drawn one by one: the order in which a compiler evaluates
            // arguments must not change the points.
            const double dy = jitter(random), dx = jitter(random);
            lines.push_back(std::make_unique<TLineEntity>(cx + dx, cy + dy, 0, cx + 0.3, cy + 0.3 + k, 0));
        }
        for (int k = 1; k <= 3; ++k)
            lines.push_back(std::make_unique<TLineEntity>(cx + 0.0009 * k, cy, 0, cx + 0.5, cy - 1 - k, 0));
    }
    std::vector<TLineEntity*> order;
    for (const auto& line : lines) order.push_back(line.get());

    Partition first;
    for (int run = 0; run < 20; ++run) {
        std::shuffle(order.begin(), order.end(), random);
        TVertexTree tree;
        for (TLineEntity* line : order) tree.AddEntity(line);
        const Partition groups = PartitionOf(tree, lines);
        ASSERT_FALSE(groups.empty());
        if (run == 0) {
            first = groups;
            // One vertex a cluster holding its 7 lines, and one per free end.
            EXPECT_EQ(tree.Count(), 30 + 30 * 7);
        }
        EXPECT_EQ(groups, first) << "run " << run;
    }
}

TEST(VertexTree, RemovalDropsEmptyVerticesAndKeepsTheRest)
{
    TVertexTree tree;
    std::vector<std::unique_ptr<TLineEntity>> lines;
    // A chain: line i ends where line i + 1 starts.
    for (int i = 0; i < 6000; ++i) {
        lines.push_back(std::make_unique<TLineEntity>(i, 0, 0, i + 1, 0, 0));
        tree.AddEntity(lines.back().get());
    }
    EXPECT_EQ(tree.Count(), 6001);
    tree.AddEntity(lines[0].get());  // entering twice changes nothing
    EXPECT_EQ(tree.FindVertex(TPointEx(0, 0, 0))->entities.Count(), 1);

    // Remove every line but each tenth (enough to compact the grid).
    for (int i = 0; i < 6000; ++i)
        if (i % 10) tree.RemoveEntity(lines[i].get());
    for (int i = 0; i < 6000; ++i) {
        const TVertex* atStart = tree.FindVertex(TPointEx(i, 0, 0));
        if (i % 10 == 0) {
            ASSERT_NE(atStart, nullptr) << i;
            ASSERT_EQ(atStart->entities.Count(), 1) << i;
            EXPECT_EQ(atStart->entities[0], lines[i].get());
            EXPECT_NE(tree.FindVertex(TPointEx(i + 1, 0, 0)), nullptr) << i;
        } else if (i % 10 != 1) {
            EXPECT_EQ(atStart, nullptr) << i;
        }
    }
    EXPECT_EQ(tree.Count(), 1200);
    tree.RemoveEntity(lines[1].get());  // not in the tree any more
    for (int i = 0; i < 6000; i += 10) tree.RemoveEntity(lines[i].get());
    EXPECT_EQ(tree.Count(), 0);
    // The tree works on after all that.
    tree.AddEntity(lines[5].get());
    EXPECT_EQ(tree.FindVertex(TPointEx(5.0004, 0, 0))->entities[0], lines[5].get());
}

// A joined vertex stays one after the bridging entity went.
TEST(VertexTree, RemovingFromAJoinedVertex)
{
    TVertexTree tree;
    TLineEntity a(0, 0, 0, -5, 0, 0), b(0.0016, 0, 0, 5, 0, 0), bridge(0.0008, 0, 0, 0, 5, 0);
    tree.AddEntity(&a);
    tree.AddEntity(&b);
    EXPECT_NE(tree.FindVertex(a.start), tree.FindVertex(b.start));
    tree.AddEntity(&bridge);
    ASSERT_EQ(tree.FindVertex(a.start), tree.FindVertex(b.start));
    EXPECT_EQ(tree.FindVertex(a.start)->entities.Count(), 3);
    tree.RemoveEntity(&bridge);
    EXPECT_EQ(tree.FindVertex(a.start)->entities.Count(), 2);
    tree.RemoveEntity(&a);
    tree.RemoveEntity(&b);
    EXPECT_EQ(tree.FindVertex(a.start), nullptr);
    EXPECT_EQ(tree.FindVertex(a.end), nullptr);
    EXPECT_EQ(tree.Count(), 0);
}

TEST(VertexTree, OddCoordinatesDoNotBreakIt)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    TVertexTree tree;
    TLineEntity huge(1e300, -1e300, 0, 1e18, 1e18, 0);
    TLineEntity odd(inf, nan, 0, -inf, 0, 0);
    tree.AddEntity(&huge);
    tree.AddEntity(&odd);
    EXPECT_NE(tree.FindVertex(TPointEx(1e300, -1e300, 0)), nullptr);
    EXPECT_NE(tree.FindVertex(TPointEx(1e18, 1e18, 0)), nullptr);
    EXPECT_EQ(tree.FindVertex(TPointEx(nan, nan, 0)), nullptr);
    tree.RemoveEntity(&odd);
    tree.RemoveEntity(&huge);
    EXPECT_EQ(tree.Count(), 0);
}

namespace {

// What a tree holds, in full: for every end of every entity, the entities
// listed at its vertex in their order (by index), and the number of vertices.
std::vector<std::vector<int>> Contents(const TVertexTree& tree, const std::vector<std::unique_ptr<TGeomEntity>>& entities)
{
    std::map<const TGeomEntity*, int> ids;
    for (size_t i = 0; i < entities.size(); ++i) ids[entities[i].get()] = int(i);
    std::vector<std::vector<int>> contents{{tree.Count()}};
    for (const auto& entity : entities) {
        const auto* geometry = dynamic_cast<const TGeomObject*>(entity.get());
        for (const TPointEx* p : {&geometry->start, &geometry->end}) {
            std::vector<int> listed;
            if (const TVertex* vertex = tree.FindVertex(*p))
                for (const TGeomEntity* e : vertex->entities) listed.push_back(ids[e]);
            contents.push_back(listed);
        }
    }
    return contents;
}

} // namespace

// Many entities entered at once, or beside a reader on a thread of its own,
// make exactly the tree that entering them one by one makes: the same
// vertices, each listing the same entities in the same order. Faces, an
// entity handed over twice and odd coordinates are among them.
TEST(VertexTree, EnteringInBulkOrBesideAReaderMakesTheSameTree)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> grid(0, 60);
    std::uniform_real_distribution<double> jitter(-0.0009, 0.0009);
    std::vector<std::unique_ptr<TGeomEntity>> entities;
    // Ends on a coarse grid, jittered within the tolerance, so that many
    // vertices are shared and some are joined; enough for several batches.
    for (int i = 0; i < 15000; ++i) {
        const double x0 = grid(random) + jitter(random), y0 = grid(random) + jitter(random);
        const double x1 = grid(random) + jitter(random), y1 = grid(random) + jitter(random);
        if (i % 7 == 3)
            entities.push_back(std::make_unique<TArcEntity>(TPointEx(x0, y0, 0), TPointEx(x1, y1, 0), 0.5));
        else if (i % 997 == 5)
            entities.push_back(std::make_unique<TFaceEntity>(TPointEx(x0, y0, 0), TPointEx(x1, y1, 0),
                                                             TPointEx(x1, y0, 0), TPointEx(x0, y1, 0)));
        else
            entities.push_back(std::make_unique<TLineEntity>(x0, y0, 0, x1, y1, 0));
    }
    entities.push_back(std::make_unique<TLineEntity>(inf, nan, 0, 1e300, -1e300, 0));
    entities.push_back(std::make_unique<TArcEntity>(5.0, 5.0, 0.0, 1.0, 0.0, 360.0, -1, TArcObject::PlaneXY, true, true));
    std::vector<TGeomEntity*> order;
    for (const auto& entity : entities) order.push_back(entity.get());
    order.push_back(order[42]);  // handed over twice: entered once

    TVertexTree oneByOne;
    for (TGeomEntity* entity : order) oneByOne.AddEntity(entity);
    const auto expected = Contents(oneByOne, entities);
    ASSERT_GT(expected[0][0], 1000);

    TVertexTree bulk;
    bulk.AddEntities(order.data(), order.size());
    EXPECT_EQ(Contents(bulk, entities), expected);

    for (const std::size_t expectedCount : {std::size_t(0), order.size(), std::size_t(100)}) {
        TVertexTreeBuilder builder(expectedCount);
        for (TGeomEntity* entity : order) builder.Add(entity);
        EXPECT_EQ(Contents(builder.Finish(), entities), expected) << expectedCount;
    }
}

// A builder dropped before it finished stops its worker and leaves the
// entities alone.
TEST(VertexTree, BuilderDroppedHalfWay)
{
    std::vector<std::unique_ptr<TLineEntity>> lines;
    for (int i = 0; i < 20000; ++i) lines.push_back(std::make_unique<TLineEntity>(i, 0, 0, i + 1, 0, 0));
    {
        TVertexTreeBuilder builder;
        for (const auto& line : lines) builder.Add(line.get());
    }
    TVertexTreeBuilder builder;
    for (const auto& line : lines) builder.Add(line.get());
    EXPECT_EQ(builder.Finish().Count(), 20001);
}
