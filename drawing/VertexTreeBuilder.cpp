#include "drawing/VertexTreeBuilder.h"

#include <system_error>

namespace {

// Entities are handed over in batches of this many; a drawing smaller than
// one batch starts no thread.
constexpr std::size_t kBatch = 4096;

} // namespace

TVertexTreeBuilder::TVertexTreeBuilder(std::size_t expected)
{
    batch_.reserve(kBatch);
    // Growing the lists by copying would hold the old and the new at once.
    tree_.ReserveLists(expected);
}

TVertexTreeBuilder::~TVertexTreeBuilder()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TVertexTreeBuilder::Add(TGeomEntity* entity)
{
    if (alone_) {
        tree_.AddEntity(entity);
        return;
    }
    batch_.push_back(entity);
    if (batch_.size() >= kBatch) HandOver();
}

void TVertexTreeBuilder::HandOver()
{
    if (!worker_.joinable()) {
        try {
            worker_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the caller enters everything itself.
            alone_ = true;
            for (TGeomEntity* entity : batch_) tree_.AddEntity(entity);
            batch_.clear();
            return;
        }
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(batch_));
    }
    wake_.notify_one();
    batch_ = {};
    batch_.reserve(kBatch);
}

void TVertexTreeBuilder::Work()
{
    for (;;) {
        std::vector<TGeomEntity*> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || closing_ || !queue_.empty(); });
            if (stopping_ || queue_.empty()) return;  // stopped, or closed and done
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            tree_.AddEntities(batch.data(), batch.size());
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex_);
            failure_ = std::current_exception();
            queue_.clear();
            return;
        }
    }
}

TVertexTree& TVertexTreeBuilder::Finish()
{
    if (worker_.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        worker_.join();
        if (failure_) std::rethrow_exception(failure_);
    }
    // The last part of a batch, or all of it when no thread ran.
    tree_.AddEntities(batch_.data(), batch_.size());
    batch_.clear();
    return tree_;
}
