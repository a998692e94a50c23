#pragma once
// The route solver: one closed route over an undirected weighted graph that
// runs along every edge at least once and repeats as little length as it
// can (the Chinese-postman problem). Solve makes every vertex even by
// doubling the shortest paths of a minimum-cost pairing of the odd vertices;
// FindEulerTrails orders the edges into the route.
#include "geometry/ListEx.h"

#include <climits>
#include <vector>

struct CVertex {
    int Number = 0;
    int VisitCount = 0;  // the caller's to count in
    CVertex() = default;
    explicit CVertex(int number) : Number(number) {}
    virtual ~CVertex() = default;
};

struct CEdge {
    int VertexA = -1;
    int VertexB = -1;
    int Weight = 1;
    int Number = 0;  // unique in the problem; 0..999 for added edges
    CEdge() = default;
    CEdge(int a, int b, int weight, int number) : VertexA(a), VertexB(b), Weight(weight), Number(number) {}
    virtual ~CEdge() = default;
};

struct Int {
    int Value = 0;
    Int() = default;
    explicit Int(int v) : Value(v) {}
    virtual ~Int() = default;
};

struct TEulTrail : TListEx<CEdge> {};

inline constexpr int RouteCostLimit = INT_MAX / 2;  // 1073741823: "no pairing"
inline constexpr int RouteEdgeNumbers = 1000;       // edge numbers 0..999

// All-pairs shortest path lengths; -1 where no path is known.
template <class T>
class TFloyd {
public:
    explicit TFloyd(int n) : n_(n), d_(size_t(n), std::vector<T>(size_t(n), T(-1))) {}
    T& operator()(int i, int j) { return d_[i][j]; }
    void Run();

private:
    int n_;
    std::vector<std::vector<T>> d_;
};

// Minimum-cost perfect matching by exhaustive search. Cells at or above
// RouteCostLimit are pairs that cannot be matched.
template <class T>
class TMPM {
public:
    explicit TMPM(int n)
        : n_(n), cost_(size_t(n), std::vector<T>(size_t(n), T(RouteCostLimit))),
          result_(size_t(n), std::vector<unsigned char>(size_t(n), 0))
    {
    }
    T& Cost(int i, int j) { return cost_[i][j]; }
    // False when no perfect matching of finite cost exists.
    bool Solve();
    bool Paired(int i, int j) const { return result_[i][j] != 0; }

private:
    int n_;
    std::vector<std::vector<T>> cost_;
    std::vector<std::vector<unsigned char>> result_;
    std::vector<int> mate_, best_;
    long long bestTotal_ = 0;
    bool found_ = false;
    void Search(int depth, int last, long long partial);
};

// Single-source shortest paths over an adjacency matrix (-1: no edge).
template <class T>
class TDijkstra {
public:
    struct Record {
        int Pred = -1;
        T Dist = 0;
        unsigned char Done = 0;
    };
    explicit TDijkstra(int n) : n_(n), adj_(size_t(n), std::vector<T>(size_t(n), T(-1))), rec_(size_t(n) + 10) {}
    virtual ~TDijkstra() = default;
    T& Adjacency(int i, int j) { return adj_[i][j]; }
    void Run(int source, bool stop, int target);
    const Record& operator[](int v) const { return rec_[v]; }

private:
    int n_;
    std::vector<std::vector<T>> adj_;
    std::vector<Record> rec_;
};

enum class TRouteResult {
    Solved,
    Unpairable,         // some odd vertices cannot reach each other
    EdgeTableFull,      // the edge numbers 0..999 ran out
    TooManyOddVertices  // above MaxOddVertices
};

class CPProblem {
public:
    static constexpr int MaxOddVertices = 16;

    TListEx<CVertex> Vertices;
    TListEx<CEdge> Edges;
    TListEx<CEdge>::Element* NewestEdge = nullptr;

    virtual ~CPProblem() = default;

    TListEx<CVertex>::Element* FindVertex(int number);
    TListEx<CEdge>::Element* FindEdge(int number);
    // A new edge with the lowest free number in 0..999; null when all are
    // taken.
    TListEx<CEdge>::Element* AddEdge();

    // Doubles edges until every vertex has even degree; on a refusal the
    // edges are as they were.
    TRouteResult Solve();
    // Orders Edges into the route; returns the number of closed trails left
    // (1 for a connected graph, 0 without edges). With more than one, their
    // edges follow one another, trail by trail. The small trails found on
    // the way go to the trace file "eultrails.txt" when trace files are on.
    int FindEulerTrails();
};
