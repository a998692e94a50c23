/*
 * Evens out the vertex degrees of a weighted graph by copying edges, then strings all edges into
 * closed trails. CPProblem::Solve finds the odd vertices, gets their distances from TFloyd, lets
 * TMPM choose the cheapest pairing and follows TDijkstra's predecessors to see which edges to
 * copy. FindEulerTrails comes after it, since a trail is sure to close only where degrees are
 * even. It empties the edge list into small trails with the help of TDijkstraForEul, merges them
 * at common vertices and refills the list in route order. The matrix classes work on positions
 * 0..n-1, while edges and trails carry vertex numbers.
 */
#include "geometry/RouteSolver.h"

#include "platform/TraceFiles.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr long long Unreached = INT_MAX;

// Inserts v before the first entry whose distance is not smaller.
template <class Dist>
void PriorityInsert(TListEx<Int>& list, int v, Dist dist)
{
    // The caller stores v's new distance before this call, because dist reads it here. Among
    // equals the newcomer goes first: a new 5 put into 3, 5, 8 lands right after the 3.
    auto* e = list.Head->Next;
    while (e != list.Tail && dist(e->Value) < dist(v)) e = e->Next;
    list.InsertAfter(e->Prev, std::make_unique<TListEx<Int>::Element>(Int(v)));
}

// Shortest paths over the edges left in the problem, for closing one trail:
// adjacency by vertex, each edge entered at both its ends, oriented away
// from the vertex whose list holds it.
class TDijkstraForEul {
public:
    // PredEdge stays -1 for the source and for a vertex that was not reached, and FindEulerTrails
    // stops its walk back on that.
    struct TEulPath {
        int Pred = -1;      // vertex number
        int PredEdge = -1;  // edge number
        long long Dist = Unreached;
        unsigned char Done = 0;
    };

    TDijkstraForEul(TListEx<CVertex>& vertices, TListEx<CEdge>& edges)
    {
        for (auto* v = vertices.Head->Next; v != vertices.Tail; v = v->Next) {
            index_.emplace(v->Number, int(numbers_.size()));
            numbers_.push_back(v->Number);
        }
        adjacency_.resize(numbers_.size());
        for (auto* e = edges.Head->Next; e != edges.Tail; e = e->Next) {
            const int a = IndexOf(e->VertexA), b = IndexOf(e->VertexB);
            if (a < 0 || b < 0) continue;
            adjacency_[a].push_back(CEdge(e->VertexA, e->VertexB, e->Weight, e->Number));
            // A loop edge is entered twice under its one vertex. Run skips both entries, as that
            // vertex is already done when its list is read.
            adjacency_[b].push_back(CEdge(e->VertexB, e->VertexA, e->Weight, e->Number));
        }
        paths_.resize(numbers_.size() + 10);
    }

    // The records are not reset here, so one object serves one source. An unknown source leaves
    // all of them unreached.
    void Run(int source)
    {
        const int s = IndexOf(source);
        if (s < 0) return;
        paths_[s].Pred = source;
        paths_[s].Dist = 0;
        TListEx<Int> queue;
        auto dist = [&](int v) { return paths_[v].Dist; };
        PriorityInsert(queue, s, dist);
        while (!queue.IsEmpty()) {
            const int v = queue.RemoveFirst()->Value;
            paths_[v].Done = 1;
            for (const CEdge& e : adjacency_[v]) {
                const int w = IndexOf(e.VertexB);
                if (w < 0 || paths_[w].Done) continue;
                const long long d = paths_[v].Dist + e.Weight;
                if (d >= paths_[w].Dist) continue;
                paths_[w].Pred = numbers_[v];
                paths_[w].PredEdge = e.Number;
                paths_[w].Dist = d;
                // A vertex improved from 9 to 7 is now queued twice. The older entry does no harm
                // when it comes up: its neighbours are done or already hold a distance at least as
                // good, so nothing is stored.
                PriorityInsert(queue, w, dist);
            }
        }
    }

    const TEulPath* Path(int number) const
    {
        const int i = IndexOf(number);
        return i < 0 ? nullptr : &paths_[i];
    }

private:
    std::map<int, int> index_;
    std::vector<int> numbers_;
    std::vector<std::vector<CEdge>> adjacency_;
    std::vector<TEulPath> paths_;

    int IndexOf(int number) const
    {
        auto it = index_.find(number);
        return it == index_.end() ? -1 : it->second;
    }
};

std::set<int> StartVertices(const TEulTrail& trail)
{
    std::set<int> s;
    // In a closed trail each vertex is the start of some edge, so looking at VertexA alone finds
    // them all.
    for (auto* e = trail.Head->Next; e != trail.Tail; e = e->Next) s.insert(e->VertexA);
    return s;
}

bool ShareVertex(const TEulTrail& a, const TEulTrail& b)
{
    const std::set<int> sa = StartVertices(a), sb = StartVertices(b);
    for (int v : sa)
        if (sb.count(v)) return true;
    return false;
}

// Walks t and, after each edge, takes in the first edge of u that leaves
// its end; returns how many edges moved.
int Splice(TEulTrail& t, TEulTrail& u)
{
    int moved = 0;
    for (auto* x = t.Head->Next; x != t.Tail; x = x->Next) {
        auto* y = u.Head->Next;
        while (y != u.Tail && y->VertexA != x->VertexB) y = y->Next;
        if (y == u.Tail) continue;
        // The moved edge becomes x->Next, so the walk steps onto it and follows u from there. With
        // t = 1-2, 2-1 and u = 2-3, 3-2 the result is 1-2, 2-3, 3-2, 2-1, and 2 is returned.
        t.InsertAfter(x, u.Remove(y));
        ++moved;
    }
    return moved;
}

}  // namespace

template <class T>
void TFloyd<T>::Run()
{
    // k must be the outermost loop: after pass k each cell holds the best length using only 0..k
    // as stops between. The tests for -1 come before the sum, or -1 + 5 would pass for a path of
    // length 4.
    for (int k = 0; k < n_; ++k)
        for (int i = 0; i < n_; ++i) {
            if (d_[i][k] < 0) continue;
            for (int j = 0; j < n_; ++j) {
                if (d_[k][j] < 0) continue;
                const T via = d_[i][k] + d_[k][j];
                if (d_[i][j] < 0 || via < d_[i][j]) d_[i][j] = via;
            }
        }
}

template <class T>
bool TMPM<T>::Solve()
{
    // Cleared before the early returns, so a failed run leaves no pairs from an earlier one.
    for (auto& row : result_) std::fill(row.begin(), row.end(), 0);
    if (n_ == 0) return true;
    if (n_ % 2 != 0) return false;
    mate_.assign(size_t(n_), -1);
    best_.clear();
    found_ = false;
    bestTotal_ = 0;
    Search(0, -1, 0);
    if (!found_) return false;
    for (int a = 0; a < n_; ++a) result_[a][best_[a]] = 1;
    return true;
}

// Pairs the first free index with every later free one in turn. A branch
// whose partial total already reaches the best is cut: with positive costs
// it cannot end strictly below it, so the first best pairing still wins.
template <class T>
void TMPM<T>::Search(int depth, int last, long long partial)
{
    // Each level pairs the first free index, so everything up to last is taken and the scan can
    // start behind it.
    int i = last + 1;
    while (i < n_ && mate_[i] != -1) ++i;
    if (i >= n_) return;
    for (int j = i + 1; j < n_; ++j) {
        // Only the cell from i to j is tested against the limit, but both directions enter the
        // total, so a caller has to fill both cells.
        if (mate_[j] != -1 || cost_[i][j] >= T(RouteCostLimit)) continue;
        mate_[i] = j;
        mate_[j] = i;
        // Each pair counts from both its ends.
        const long long total = partial + cost_[i][j] + cost_[j][i];
        if (!found_ || total < bestTotal_) {
            if (depth + 1 < n_ / 2) {
                Search(depth + 1, i, total);
            } else {
                found_ = true;
                bestTotal_ = total;
                best_ = mate_;
            }
        }
        // Undone before the next j, so that each candidate starts from the same set of free
        // indices.
        mate_[i] = mate_[j] = -1;
    }
}

template <class T>
void TDijkstra<T>::Run(int source, bool stop, int target)
{
    for (int v = 0; v < n_; ++v) rec_[v] = Record{-1, T(INT_MAX), 0};
    if (source < 0 || source >= n_) return;
    rec_[source].Pred = source;
    rec_[source].Dist = 0;
    TListEx<Int> queue;
    auto dist = [&](int v) { return rec_[v].Dist; };
    PriorityInsert(queue, source, dist);
    while (!queue.IsEmpty()) {
        const int v = queue.RemoveFirst()->Value;
        rec_[v].Done = 1;
        // Once the target leaves the queue its distance and predecessors are final. Vertices not
        // yet done may still hold provisional values, so after a stopped run only the target's
        // path is to be read.
        if (stop && v == target) break;
        for (int w = 0; w < n_; ++w) {
            if (adj_[v][w] < 0 || rec_[w].Done) continue;
            // The sum is taken in 64 bits because it may pass INT_MAX. It is stored only when
            // below the present distance, so the narrowing loses nothing.
            const long long d = (long long)rec_[v].Dist + adj_[v][w];
            if (d >= (long long)rec_[w].Dist) continue;
            rec_[w].Pred = v;
            rec_[w].Dist = T(d);
            PriorityInsert(queue, w, dist);
        }
    }
}

// The member bodies are defined in this source file, so these instantiations are what other
// sources can link against.
template class TFloyd<int>;
template class TMPM<int>;
template class TDijkstra<int>;

// Walks with the list's own cursor, which is put back before a hit is returned. If a number occurs
// twice, the first in list order is found.
TListEx<CVertex>::Element* CPProblem::FindVertex(int number)
{
    auto* saved = Vertices.GetCursor();
    for (Vertices.First(); Vertices.IsValid(); Vertices.Next())
        if (Vertices.Current()->Number == number) {
            auto* found = Vertices.Current();
            Vertices.SetCursor(saved);
            return found;
        }
    return nullptr;
}

TListEx<CEdge>::Element* CPProblem::FindEdge(int number)
{
    auto* saved = Edges.GetCursor();
    for (Edges.First(); Edges.IsValid(); Edges.Next())
        if (Edges.Current()->Number == number) {
            auto* found = Edges.Current();
            Edges.SetCursor(saved);
            return found;
        }
    return nullptr;
}

TListEx<CEdge>::Element* CPProblem::AddEdge()
{
    std::vector<bool> taken(RouteEdgeNumbers, false);
    // Numbers outside 0..999 take no place in the table. With 0, 1 and 3 in use the new edge gets
    // 2.
    for (auto* e = Edges.Head->Next; e != Edges.Tail; e = e->Next)
        if (e->Number >= 0 && e->Number < RouteEdgeNumbers) taken[e->Number] = true;
    auto free = std::find(taken.begin(), taken.end(), false);
    if (free == taken.end()) return nullptr;
    auto edge = std::make_unique<TListEx<CEdge>::Element>();
    edge->Number = int(free - taken.begin());
    NewestEdge = Edges.AddTail(std::move(edge));
    return NewestEdge;
}

TRouteResult CPProblem::Solve()
{
    std::vector<CVertex*> vertices;
    std::map<int, int> index;
    for (auto* v = Vertices.Head->Next; v != Vertices.Tail; v = v->Next) {
        index.emplace(v->Number, int(vertices.size()));
        vertices.push_back(v);
    }
    const int n = int(vertices.size());
    auto indexOf = [&](int number) {
        auto it = index.find(number);
        return it == index.end() ? -1 : it->second;
    };
    std::vector<CEdge*> edges;
    for (auto* e = Edges.Head->Next; e != Edges.Tail; e = e->Next)
        if (indexOf(e->VertexA) >= 0 && indexOf(e->VertexB) >= 0) edges.push_back(e);

    // A loop edge adds two to its vertex's degree.
    std::vector<int> degree(size_t(n), 0);
    for (const CEdge* e : edges) {
        ++degree[indexOf(e->VertexA)];
        ++degree[indexOf(e->VertexB)];
    }
    std::vector<int> odd;
    // Every edge adds two to the sum of degrees, so the number of odd vertices is even, as the
    // matching requires.
    for (int i = 0; i < n; ++i)
        if (degree[i] % 2 != 0) odd.push_back(i);
    if (odd.empty()) return TRouteResult::Solved;
    // The cap bounds the exhaustive search: 16 odd vertices already allow 15 * 13 * 11 * 9 * 7 * 5
    // * 3 = 2027025 pairings.
    if (int(odd.size()) > MaxOddVertices) return TRouteResult::TooManyOddVertices;

    // The lightest of parallel edges decides.
    TFloyd<int> floyd(n);
    TDijkstra<int> dijkstra(n);
    for (const CEdge* e : edges) {
        const int a = indexOf(e->VertexA), b = indexOf(e->VertexB);
        // Both matrices get the same weights in both directions, so the paths walked below have
        // the lengths that the matching compared.
        if (floyd(a, b) < 0 || e->Weight < floyd(a, b)) {
            floyd(a, b) = floyd(b, a) = e->Weight;
            dijkstra.Adjacency(a, b) = dijkstra.Adjacency(b, a) = e->Weight;
        }
    }
    floyd.Run();

    const int k = int(odd.size());
    TMPM<int> matching(k);
    for (int a = 0; a < k; ++a)
        for (int b = 0; b < k; ++b) {
            const int d = floyd(odd[a], odd[b]);
            // The extra 1 keeps a path of length 0 at a positive cost, which the cut in Search
            // relies on. It adds k to the total of every complete pairing, so the choice stays the
            // same. Unreachable pairs keep RouteCostLimit.
            if (a != b && d >= 0) matching.Cost(a, b) = d + 1;
        }
    if (!matching.Solve()) return TRouteResult::Unpairable;

    // The copies to add, worked out first so that a refusal changes nothing.
    std::vector<CEdge> copies;
    for (int a = 0; a < k; ++a)
        for (int b = a; b < k; ++b) {
            if (!matching.Paired(a, b)) continue;
            dijkstra.Run(odd[a], true, odd[b]);
            int cur = odd[b];
            // Goes back from odd[b] to the source, which is its own predecessor. For 2 and 9
            // joined through 5 it copies 5-9 and 2-5: the ends gain one degree and become even,
            // while 5 gains two and keeps its parity.
            for (int steps = 0; dijkstra[cur].Pred != cur && steps < n; ++steps) {
                const int prev = cur;
                cur = dijkstra[cur].Pred;
                if (cur < 0) return TRouteResult::Unpairable;
                const CEdge* lightest = nullptr;
                for (const CEdge* e : edges) {
                    const int ea = indexOf(e->VertexA), eb = indexOf(e->VertexB);
                    const bool joins = (ea == prev && eb == cur) || (ea == cur && eb == prev);
                    if (joins && e->Weight < RouteCostLimit && (!lightest || e->Weight < lightest->Weight)) lightest = e;
                }
                if (lightest) copies.push_back(*lightest);
            }
        }

    int freeNumbers = RouteEdgeNumbers;
    std::vector<bool> taken(RouteEdgeNumbers, false);
    for (auto* e = Edges.Head->Next; e != Edges.Tail; e = e->Next)
        if (e->Number >= 0 && e->Number < RouteEdgeNumbers && !taken[e->Number]) {
            taken[e->Number] = true;
            --freeNumbers;
        }
    // Checked for all copies together, so AddEdge cannot run out of numbers halfway through the
    // loop below.
    if (int(copies.size()) > freeNumbers) return TRouteResult::EdgeTableFull;
    for (const CEdge& c : copies) {
        auto* e = AddEdge();
        // The number that AddEdge chose is kept; the copied edge's own number would no longer be
        // unique.
        e->VertexA = c.VertexA;
        e->VertexB = c.VertexB;
        e->Weight = c.Weight;
    }
    return TRouteResult::Solved;
}

int CPProblem::FindEulerTrails()
{
    TListEx<TEulTrail> trails;
    while (!Edges.IsEmpty()) {
        // The edge leaves the list before the search, so the way back cannot use it again. Taking
        // out a closed trail lowers each degree by an even amount, so the remaining edges can
        // still be closed.
        std::unique_ptr<TListEx<CEdge>::Element> e = Edges.RemoveFirst();
        auto trail = std::make_unique<TListEx<TEulTrail>::Element>();
        if (e->VertexA != e->VertexB) {
            // The shortest way back from the edge's second end to its first.
            TDijkstraForEul paths(Vertices, Edges);
            const int s = e->VertexA;
            paths.Run(s);
            int cur = e->VertexB;
            for (int guard = Edges.Count + 1; cur != s && guard > 0; --guard) {
                const auto* p = paths.Path(cur);
                if (!p || p->PredEdge < 0) break;
                auto* found = FindEdge(p->PredEdge);
                if (!found) break;
                std::unique_ptr<TListEx<CEdge>::Element> taken = Edges.Remove(found);
                // Edges are stored in either direction; each is turned to end at cur, so that the
                // trail reads forwards when built from its head.
                if (taken->VertexB != cur) std::swap(taken->VertexA, taken->VertexB);
                trail->AddHead(std::move(taken));
                cur = p->Pred;
            }
            // Turned round, the edge leads into s, where the path begins. In the triangle 1-2,
            // 2-3, 3-1 with equal weights the trail becomes 2-1, 1-3, 3-2.
            std::swap(e->VertexA, e->VertexB);
        }
        trail->AddHead(std::move(e));
        trails.AddTail(std::move(trail));
    }

    if (const std::string path = platform::TraceFilePath("eultrails.txt"); !path.empty()) {
        std::ofstream trace(path, std::ios::binary | std::ios::trunc);
        trace << "This is a list of small eularian trails\n";
        for (auto* t = trails.Head->Next; t != trails.Tail; t = t->Next) {
            for (auto* e = t->Head->Next; e != t->Tail; e = e->Next)
                trace << "(" << e->VertexA << "," << e->Number << "," << e->VertexB << ") ";
            trace << "\n";
        }
        trace << "The Trail\n";
    }

    // Merge trails that share a vertex until none do.
    for (bool merged = true; merged && trails.Count > 1;) {
        merged = false;
        for (auto* t = trails.Head->Next; t != trails.Tail && !merged; t = t->Next)
            // The next trail is taken before u may be spliced away and freed.
            for (auto *u = t->Next, *next = u->Next; u != trails.Tail && !merged; u = next, next = u->Next) {
                if (!ShareVertex(*t, *u)) continue;
                // Read while u is still linked, so that a trail that gave no edge can return to
                // its old place.
                auto* before = u->Prev;
                std::unique_ptr<TListEx<TEulTrail>::Element> taken = trails.Remove(u);
                if (Splice(*t, *taken) == 0) {
                    trails.InsertAfter(before, std::move(taken));
                    continue;
                }
                // Edges that the walk could not reach stay a trail of their own.
                if (!taken->IsEmpty()) trails.AddTail(std::move(taken));
                // Ends both inner loops and starts the scan again, because t has grown and may now
                // meet trails it did not touch before.
                merged = true;
            }
    }

    const int count = trails.Count;
    // The edges return in trail order and turned along the route, so VertexA and VertexB of an
    // edge may have changed places.
    while (auto t = trails.RemoveFirst())
        while (auto e = t->RemoveFirst()) Edges.AddTail(std::move(e));
    return count;
}
