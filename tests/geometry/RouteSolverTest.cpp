/*
 * Builds small graphs by hand, has the solver turn them into closed routes and compares the result
 * with values worked out on paper. Solve pairs the vertices of odd degree and appends copies of
 * the edges on the cheapest paths between them, so that every degree becomes even. FindEulerTrails
 * then reorders and turns the edges of that same list into closed trails, merges trails that share
 * a vertex and returns how many are left. Edges read before that call are therefore in input order
 * with the copies last, and afterwards in travel order. The list and the pairing search are also
 * tested on their own.
 */
#include "geometry/RouteSolver.h"

#include "tests/support/TempDir.h"
#include "tests/support/TraceFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

namespace {

using EdgeTuple = std::tuple<int, int, int>;  // a, b, weight

struct Graph {
    CPProblem problem;
    Graph(int vertices, std::initializer_list<EdgeTuple> edges)
    {
        for (int v = 0; v < vertices; ++v)
            problem.Vertices.AddTail(std::make_unique<TListEx<CVertex>::Element>(CVertex(v)));
        // Edges are numbered from 0 in input order, so with three edges the numbers 0 to 2 are
        // taken and the first copy Solve adds gets 3.
        int number = 0;
        for (auto [a, b, w] : edges)
            problem.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(a, b, w, number++)));
    }
    std::vector<EdgeTuple> Edges() const
    {
        std::vector<EdgeTuple> out;
        // The ends of the list are sentinels without an edge, so the walk starts behind Head and
        // stops at Tail. It follows the links and leaves the list's cursor alone.
        for (auto* e = problem.Edges.Head->Next; e != problem.Edges.Tail; e = e->Next)
            out.emplace_back(e->VertexA, e->VertexB, e->Weight);
        return out;
    }
    std::vector<int> Numbers() const
    {
        std::vector<int> out;
        for (auto* e = problem.Edges.Head->Next; e != problem.Edges.Tail; e = e->Next) out.push_back(e->Number);
        return out;
    }
};

// The route is closed and runs edge to edge.
void ExpectClosedWalk(const std::vector<EdgeTuple>& route)
{
    // An empty route would pass the loop below without one comparison, so it is refused first.
    ASSERT_FALSE(route.empty());
    // The modulo joins the last move to the first: with four moves, move 3 must end where move 0
    // starts.
    for (size_t i = 0; i < route.size(); ++i)
        EXPECT_EQ(std::get<1>(route[i]), std::get<0>(route[(i + 1) % route.size()])) << "after move " << i;
}

// Counts the edge ends at each vertex. An edge from a vertex to itself adds 2 there, which leaves
// the parity unchanged.
std::map<int, int> Degrees(const std::vector<EdgeTuple>& edges)
{
    std::map<int, int> d;
    for (auto [a, b, w] : edges) {
        ++d[a];
        ++d[b];
    }
    return d;
}

}  // namespace

TEST(RouteSolverTest, ListKeepsItsSentinelsAndCursor)
{
    TListEx<Int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Cursor, list.Tail);
    // Each sentinel links to itself on its outer side, so stepping past an end stays on the
    // sentinel and never yields a null pointer.
    EXPECT_EQ(list.Head->Prev, list.Head);
    EXPECT_EQ(list.Tail->Next, list.Tail);
    auto* two = list.AddTail(std::make_unique<TListEx<Int>::Element>(Int(2)));
    list.AddHead(std::make_unique<TListEx<Int>::Element>(Int(1)));
    // Inserting after the tail sentinel must still put the element in front of it; the walk below
    // then finds 3 as the last value.
    list.InsertAfter(list.Tail, std::make_unique<TListEx<Int>::Element>(Int(3)));
    EXPECT_EQ(list.Count, 3);
    std::vector<int> values;
    for (list.First(); list.IsValid(); list.Next()) values.push_back(list.Current()->Value);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
    // The cursor is put on the very element that is removed next, the case in which it would
    // otherwise be left on an element that is no longer in the list.
    list.SetCursor(two);
    auto removed = list.Remove(two);
    EXPECT_EQ(list.Current()->Value, 1);  // the cursor moved back
    EXPECT_EQ(removed->Value, 2);
    // The index counts from 0. With 1 and 3 left in the list, First(1) lands on 3.
    list.First(1);
    EXPECT_EQ(list.Current()->Value, 3);
    list.Clear();
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.RemoveFirst(), nullptr);
}

TEST(RouteSolverTest, EvenGraphGetsNoNewEdge)
{
    Graph g(3, {{0, 1, 5}, {1, 2, 5}, {2, 0, 5}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    EXPECT_EQ(g.problem.Edges.Count, 3);
}

TEST(RouteSolverTest, ShorterTwoEdgePathIsDoubled)
{
    // 0-1 direct at 10, or 0-2-1 at 3 + 4: the two path edges are copied.
    Graph g(3, {{0, 1, 10}, {0, 2, 3}, {2, 1, 4}, {0, 2, 3}});
    // Degrees: 0: 3, 1: 2, 2: 3; the odd pair is 0 and 2, joined directly.
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    const auto edges = g.Edges();
    ASSERT_EQ(edges.size(), 5u);
    EXPECT_EQ(edges[4], (EdgeTuple{0, 2, 3}));

    // 0 and 1 odd, joined directly at 10 and through 2 at 7.
    Graph k(3, {{0, 1, 10}, {0, 2, 3}, {2, 1, 4}, {0, 1, 10}});
    EXPECT_EQ(k.problem.Solve(), TRouteResult::Solved);
    const auto added = k.Edges();
    ASSERT_EQ(added.size(), 6u);
    // The cheaper path is copied from its far end back: first 2-1, then 0-2. Each copy keeps the
    // end order and weight of the edge it came from.
    EXPECT_EQ(added[4], (EdgeTuple{2, 1, 4}));
    EXPECT_EQ(added[5], (EdgeTuple{0, 2, 3}));
    for (auto [v, d] : Degrees(added)) EXPECT_EQ(d % 2, 0) << "vertex " << v;
}

TEST(RouteSolverTest, LightestParallelEdgeDecidesAndIsCopied)
{
    // Three parallel edges give both vertices degree 3, so one copy is needed. The lightest is
    // neither first nor last and is written 1-0, which shows that the copy keeps this order of
    // ends.
    Graph g(2, {{0, 1, 9}, {1, 0, 4}, {0, 1, 7}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    const auto edges = g.Edges();
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[3], (EdgeTuple{1, 0, 4}));
    EXPECT_EQ(g.Numbers()[3], 3);  // the lowest free number
}

TEST(RouteSolverTest, SquareBecomesOneRouteFromTheFirstEdgesSecondEnd)
{
    Graph g(4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 0, 1}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    EXPECT_EQ(g.problem.FindEulerTrails(), 1);
    const auto route = g.Edges();
    ASSERT_EQ(route.size(), 4u);
    // The first edge is 0-1, and the route leaves from its second end, so that edge is travelled
    // from 1 to 0.
    EXPECT_EQ(std::get<0>(route[0]), 1);
    ExpectClosedWalk(route);
}

TEST(RouteSolverTest, TwoCyclesSharingAVertexBecomeOneRoute)
{
    Graph g(5, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 1}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    EXPECT_EQ(g.problem.FindEulerTrails(), 1);
    const auto route = g.Edges();
    ASSERT_EQ(route.size(), 6u);
    ExpectClosedWalk(route);
    // On reaching vertex 2 the route runs round the second cycle at once.
    size_t at2 = 0;
    while (std::get<1>(route[at2]) != 2) ++at2;
    EXPECT_EQ(std::get<0>(route[at2 + 1]), 2);
    // The order in which the cycles are joined is fixed, but the second one may be run in either
    // direction: 2-3-4-2 or 2-4-3-2.
    EXPECT_TRUE(std::get<1>(route[at2 + 1]) == 3 || std::get<1>(route[at2 + 1]) == 4);
}

TEST(RouteSolverTest, OpenGraphIsSolvedIntoAClosedRoute)
{
    // A ladder of three rungs: the middle rung's ends are odd.
    Graph g(6, {{0, 1, 2}, {1, 2, 2}, {3, 4, 2}, {4, 5, 2}, {0, 3, 5}, {1, 4, 5}, {2, 5, 5}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    for (auto [v, d] : Degrees(g.Edges())) EXPECT_EQ(d % 2, 0);
    // Vertices 1 and 4 have degree 3. The rung between them costs 5, the way round by 0 and 3
    // costs 2 + 5 + 2 = 9, so only the rung is copied and seven edges become eight.
    ASSERT_EQ(g.Edges().size(), 8u);
    EXPECT_EQ(g.Edges()[7], (EdgeTuple{1, 4, 5}));
    EXPECT_EQ(g.problem.FindEulerTrails(), 1);
    ExpectClosedWalk(g.Edges());
}

TEST(RouteSolverTest, TraceListsEachSmallTrailInTheOrderFound)
{
    testsupport::TraceFolder folder;
    Graph g(5, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {2, 3, 1}, {3, 4, 1}, {4, 2, 1}});
    // Solve isn't needed here: vertex 2 has degree 4 and the others have degree 2.
    g.problem.FindEulerTrails();
    const std::string trace = folder.Read("eultrails.txt");
    // Each triple reads start vertex, edge number, end vertex. (2,5,4) leaves 2 along edge 5,
    // given as 4-2, and arrives at 4. Each trail has its own line, before any merging.
    EXPECT_EQ(trace,
              "This is a list of small eularian trails\n"
              "(1,0,0) (0,2,2) (2,1,1) \n"
              "(3,3,2) (2,5,4) (4,4,3) \n"
              "The Trail\n");
}

TEST(RouteSolverTest, NoTraceUnlessAFolderIsNamed)
{
    testsupport::TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The working directory is moved to an empty folder so that a trace written under a bare file
    // name would be seen. The check below is an EXPECT, so the old directory is restored even when
    // it fails, and before dir goes out of scope.
    std::filesystem::current_path(dir.Path());
    Graph g(3, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}});
    g.problem.FindEulerTrails();
    EXPECT_FALSE(std::filesystem::exists(dir.File("eultrails.txt")));
    std::filesystem::current_path(cwd);
}

// Mended faults.

TEST(RouteSolverTest, UnreachablePairsAreNeverMatched)
{
    // Two separate paths: 0-1 and 2-3. Pairing across them has no path.
    Graph g(4, {{0, 1, 7}, {2, 3, 9}});
    // All four vertices are odd, but each has just one partner it can reach. Each edge is
    // therefore copied once, in the order of the pairs.
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    const auto edges = g.Edges();
    ASSERT_EQ(edges.size(), 4u);
    EXPECT_EQ(edges[2], (EdgeTuple{0, 1, 7}));
    EXPECT_EQ(edges[3], (EdgeTuple{2, 3, 9}));
    // The two closed trails share no vertex: the merge stops with both.
    EXPECT_EQ(g.problem.FindEulerTrails(), 2);
    // Stopping the merge early must not lose edges: both trails of two moves are still in the
    // list.
    EXPECT_EQ(g.problem.Edges.Count, 4);
}

TEST(RouteSolverTest, MatchingWithoutAFinitePairingIsRefused)
{
    TMPM<int> m(4);
    // The table is symmetric, so both halves are set. The pair 0-1 alone doesn't help: a result
    // has to pair everyone.
    m.Cost(0, 1) = m.Cost(1, 0) = 3;  // 2 and 3 can be paired with nobody
    EXPECT_FALSE(m.Solve());
    TMPM<int> odd(3);
    EXPECT_FALSE(odd.Solve());
    // With nobody to pair, the empty pairing is already complete, so this counts as success.
    TMPM<int> none(0);
    EXPECT_TRUE(none.Solve());
}

TEST(RouteSolverTest, MatchingFindsTheCheapestPairingFirstAmongEquals)
{
    // Compared with a plain search of every pairing.
    unsigned seed = 7;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so they are shifted out. The
        // costs run from 1 to 50, and the fixed seed makes them the same on every run.
        return int((seed >> 8) % 50) + 1;
    };
    for (int round = 0; round < 20; ++round) {
        // The sizes go 2, 4, 6, 8, 10 and repeat, four rounds of each. They have to be even for a
        // full pairing to exist.
        const int n = 2 + 2 * (round % 5);
        std::vector<std::vector<int>> c(n, std::vector<int>(n));
        TMPM<int> m(n);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) m.Cost(i, j) = m.Cost(j, i) = c[i][j] = c[j][i] = next();
        ASSERT_TRUE(m.Solve());
        long long total = 0;
        // The whole table is scanned, so each pair is met twice, as (i, j) and as (j, i). The
        // search below doubles its costs to match.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (m.Paired(i, j)) total += c[i][j];
        // The lowest free vertex must be paired with someone, so trying each later free partner
        // covers every pairing exactly once. For 10 vertices that is 9 × 7 × 5 × 3 = 945. The type
        // is spelled out because the lambda calls itself through this variable.
        std::function<long long(std::vector<bool>&)> best = [&](std::vector<bool>& used) -> long long {
            int i = 0;
            while (i < n && used[i]) ++i;
            if (i == n) return 0;
            long long b = LLONG_MAX;
            used[i] = true;
            for (int j = i + 1; j < n; ++j) {
                if (used[j]) continue;
                used[j] = true;
                b = std::min(b, 2LL * c[i][j] + best(used));
                // The marks are shared by all levels of the recursion, so each one is taken back
                // before the next partner is tried.
                used[j] = false;
            }
            used[i] = false;
            return b;
        };
        std::vector<bool> used(n, false);
        EXPECT_EQ(total, best(used)) << "round " << round;
    }
}

TEST(RouteSolverTest, FullEdgeTableIsReportedAndNothingChanges)
{
    CPProblem p;
    for (int v = 0; v < 3; ++v) p.Vertices.AddTail(std::make_unique<TListEx<CVertex>::Element>(CVertex(v)));
    // 1000 edges: 999 parallel ones between 0 and 1 plus one to 2.
    for (int n = 0; n < 999; ++n) p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(0, 1, 1, n)));
    p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(1, 2, 1, 999)));
    // The table holds at most 1000 edges; a further one is refused with a null pointer.
    EXPECT_EQ(p.AddEdge(), nullptr);
    auto* newest = p.NewestEdge;
    // Vertex 0 has degree 999 and vertex 2 has degree 1, so joining them by way of 1 would take
    // two copies. There is no room for either, and the list and NewestEdge must stay as they were.
    EXPECT_EQ(p.Solve(), TRouteResult::EdgeTableFull);
    EXPECT_EQ(p.Edges.Count, 1000);
    EXPECT_EQ(p.NewestEdge, newest);
}

TEST(RouteSolverTest, LoopEdgeCountsTwiceAndIsItsOwnTrail)
{
    Graph g(3, {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {1, 1, 3}});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    EXPECT_EQ(g.problem.Edges.Count, 4);  // nothing odd: no copies
    // The loop touches the triangle at vertex 1, so the merge takes it into the one route.
    EXPECT_EQ(g.problem.FindEulerTrails(), 1);
    const auto route = g.Edges();
    ASSERT_EQ(route.size(), 4u);
    ExpectClosedWalk(route);
}

TEST(RouteSolverTest, NoEdgesEndAtOnce)
{
    Graph g(3, {});
    EXPECT_EQ(g.problem.Solve(), TRouteResult::Solved);
    EXPECT_EQ(g.problem.FindEulerTrails(), 0);
    Graph none(0, {});
    EXPECT_EQ(none.problem.FindEulerTrails(), 0);
}

TEST(RouteSolverTest, MoreThanSixteenOddVerticesAreRefused)
{
    // A star: the centre and 18 leaves, every leaf odd.
    CPProblem p;
    for (int v = 0; v <= 18; ++v) p.Vertices.AddTail(std::make_unique<TListEx<CVertex>::Element>(CVertex(v)));
    for (int v = 1; v <= 18; ++v) p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(0, v, v, v)));
    // The centre has the even degree 18, which leaves the 18 leaves as odd vertices, two over the
    // limit.
    EXPECT_EQ(p.Solve(), TRouteResult::TooManyOddVertices);
    EXPECT_EQ(p.Edges.Count, 18);
}

TEST(RouteSolverTest, SixteenOddVerticesAreSolved)
{
    // A star with 16 leaves: every pairing costs the same, the search
    // still has to finish.
    CPProblem p;
    for (int v = 0; v <= 16; ++v) p.Vertices.AddTail(std::make_unique<TListEx<CVertex>::Element>(CVertex(v)));
    for (int v = 1; v <= 16; ++v) p.Edges.AddTail(std::make_unique<TListEx<CEdge>::Element>(CEdge(0, v, 10, v)));
    EXPECT_EQ(p.Solve(), TRouteResult::Solved);
    // The 16 leaves form 8 pairs, each joined through the centre by two copied edges: 16 + 8 × 2 =
    // 32.
    EXPECT_EQ(p.Edges.Count, 32);
    EXPECT_EQ(p.FindEulerTrails(), 1);
}

TEST(RouteSolverTest, FindersRestoreTheCursorOnlyWhenFound)
{
    Graph g(3, {{0, 1, 1}, {1, 2, 1}});
    g.problem.Vertices.First(1);
    auto* cursor = g.problem.Vertices.GetCursor();
    ASSERT_NE(g.problem.FindVertex(2), nullptr);
    EXPECT_EQ(g.problem.Vertices.GetCursor(), cursor);
    EXPECT_EQ(g.problem.FindVertex(9), nullptr);
    // A failed search leaves the cursor on the tail sentinel, so a caller that still needs its
    // place must save it beforehand.
    EXPECT_EQ(g.problem.Vertices.GetCursor(), g.problem.Vertices.Tail);
    ASSERT_NE(g.problem.FindEdge(1), nullptr);
    // Edges are looked up by their number, not by a vertex: number 1 is the second edge, 1-2.
    EXPECT_EQ(g.problem.FindEdge(1)->VertexA, 1);
}
