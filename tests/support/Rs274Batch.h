#pragma once
// Many programs through `rs274` at once: one interpreter process per
// program, a few running side by side, results in the programs' order.
//
//   std::vector<testsupport::Rs274Job> jobs = ...;       // program + tools
//   const auto runs = testsupport::RunRs274Jobs(jobs);   // runs[i] for jobs[i]
#include "tests/support/Rs274.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct Rs274Job {
    std::string program;
    std::vector<Rs274Tool> tools = DefaultRs274Tools();
};

// As many processes at once as the machine has cores, at least two.
std::vector<Rs274Result> RunRs274Jobs(const std::vector<Rs274Job>& jobs);

// Calls each(i) for every i below count, on as many threads as the machine
// has cores (at least two): for work on the results that takes as long.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& each);

} // namespace testsupport
