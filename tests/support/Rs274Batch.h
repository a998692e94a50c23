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

// The same for many short programs, a few dozen through each interpreter
// run (its start costs more than a short program): the programs of a run,
// each without its tape marks and its program end, follow one another
// behind a remark that marks where each begins, and the run's canonical
// calls are parted at the remarks. Each program starts in the state the
// one before it left: it must set its units and modes, as a program of
// the writers does. A run that fails runs again one program at a time,
// so that each result is the program's own. Jobs with other tools than
// the one before them begin a run of their own.
std::vector<Rs274Result> RunRs274Together(const std::vector<Rs274Job>& jobs, std::size_t perRun = 16);

// Calls each(i) for every i below count, on as many threads as the machine
// has cores (at least two): for work on the results that takes as long.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& each);

} // namespace testsupport
