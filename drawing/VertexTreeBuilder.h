#pragma once
// Builds the end-point index of a large drawing beside its reader: the
// reader hands over each entity as it makes it and goes on reading, while a
// worker thread enters the ends, in the order handed over. The finished tree
// is the one that entering the same entities one by one would have made.
// A few entities are entered on the caller's thread at the end instead.
#include "drawing/VertexTree.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

class TGeomEntity;

class TVertexTreeBuilder {
public:
    // expected: about how many entities will come (an estimate may miss).
    explicit TVertexTreeBuilder(std::size_t expected = 0);
    // Stops the worker; a tree not finished is dropped.
    ~TVertexTreeBuilder();
    TVertexTreeBuilder(const TVertexTreeBuilder&) = delete;
    TVertexTreeBuilder& operator=(const TVertexTreeBuilder&) = delete;

    // The entity must stay where it is, its ends unchanged, until Finish.
    void Add(TGeomEntity* entity);
    // Waits until every entity handed over is entered and returns the tree;
    // rethrows what stopped the worker (out of memory).
    TVertexTree& Finish();

private:
    void HandOver();
    void Work();

    // The worker's, the caller's and the shared part each on cache lines of
    // their own: the worker writes to its part all the time.
    TVertexTree tree_;

    alignas(64) std::vector<TGeomEntity*> batch_;  // not yet handed over
    bool alone_ = false;                           // no thread could be started

    alignas(64) std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::vector<TGeomEntity*>> queue_;  // handed over, not yet entered
    bool closing_ = false;   // no more batches come
    bool stopping_ = false;  // drop the rest
    std::exception_ptr failure_;
    std::thread worker_;
};
