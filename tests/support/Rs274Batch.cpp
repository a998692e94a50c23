#include "tests/support/Rs274Batch.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace testsupport {

std::vector<Rs274Result> RunRs274Jobs(const std::vector<Rs274Job>& jobs)
{
    std::vector<Rs274Result> results(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) results[i] = RunRs274(jobs[i].program, jobs[i].tools);
    };
    const unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::min<std::size_t>(count, jobs.size()); ++i) workers.emplace_back(work);
    for (std::thread& worker : workers) worker.join();
    return results;
}

} // namespace testsupport
