#include "tests/support/Rs274Batch.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace testsupport {

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& each)
{
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) each(i);
    };
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::min<std::size_t>(threads, count); ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
}

std::vector<Rs274Result> RunRs274Jobs(const std::vector<Rs274Job>& jobs)
{
    std::vector<Rs274Result> results(jobs.size());
    ForEachInParallel(jobs.size(), [&](std::size_t i) { results[i] = RunRs274(jobs[i].program, jobs[i].tools); });
    return results;
}

} // namespace testsupport
