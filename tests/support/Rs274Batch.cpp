/*
 * Spreads interpreter runs over threads and returns the results by job index. ForEachInParallel
 * deals out indices, and each call writes only the result slots of its own index, so the results
 * need no lock. RunRs274Together groups neighbouring jobs, joins each group into one program and
 * uses the remarks between them to hand the calls back to their jobs.
 */
#include "tests/support/Rs274Batch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <sstream>
#include <thread>
#include <utility>

namespace testsupport {
namespace {

// RunRs274Together also spells out the beginning of this text to recognise a remark, so the two
// must change together.
std::string Marker(std::size_t index) { return "rs274 run together: program " + std::to_string(index); }

// The program's lines but its tape marks and its program end (M2, M30,
// with or without a block number).
std::string WithoutEnds(const std::string& program)
{
    std::istringstream in(program);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string word;
        // word is a copy for comparing only, without blanks and in capitals: "n120 m30" becomes
        // "N120M30", then "M30", and the line is dropped. Lines that stay are kept as written,
        // apart from their line end.
        for (char c : line)
            if (!std::isspace(static_cast<unsigned char>(c))) word += char(std::toupper(static_cast<unsigned char>(c)));
        if (!word.empty() && word[0] == 'N') {
            std::size_t digits = 1;
            while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) ++digits;
            word.erase(0, digits);
        }
        if (word == "%" || word == "M2" || word == "M02" || word == "M30") continue;
        kept += line + "\n";
    }
    return kept;
}

bool SameTools(const std::vector<Rs274Tool>& a, const std::vector<Rs274Tool>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Rs274Tool& x, const Rs274Tool& y) {
        return x.number == y.number && x.diameterMm == y.diameterMm;
    });
}

} // namespace

void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& each)
{
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to one thread only. The callback runs on several
        // threads at once and must not throw, as an exception leaving a thread ends the process.
        for (std::size_t i = next++; i < count; i = next++) each(i);
    };
    // hardware_concurrency() may return 0 when the number is unknown; the lower bound covers that.
    // No more threads start than there are items, so a count of 0 starts none.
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

std::vector<Rs274Result> RunRs274Together(const std::vector<Rs274Job>& jobs, std::size_t perRun)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // first job, one past the last
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // With 20 jobs of equal tools and perRun 16 the runs are [0, 16) and [16, 20). A perRun of
        // 0 counts as 1. Comparing with the run's first job is enough, since the others already
        // matched it.
        if (runs.empty() || runs.back().second - runs.back().first >= std::max<std::size_t>(perRun, 1) ||
            !SameTools(jobs[runs.back().first].tools, jobs[i].tools))
            runs.push_back({i, i});
        runs.back().second = i + 1;
    }
    std::vector<Rs274Result> results(jobs.size());
    ForEachInParallel(runs.size(), [&](std::size_t r) {
        const auto [first, last] = runs[r];
        std::string joined;
        for (std::size_t i = first; i < last; ++i) joined += "(" + Marker(i - first) + ")\n" + WithoutEnds(jobs[i].program);
        // One program end stands in for those that WithoutEnds took out.
        const Rs274Result run = RunRs274(joined + "M2\n", jobs[first].tools);
        if (!run.ok) {
            for (std::size_t i = first; i < last; ++i) results[i] = RunRs274(jobs[i].program, jobs[i].tools);
            return;
        }
        // last means "no remark seen yet": calls before the first remark belong to no job and are
        // dropped.
        std::size_t current = last;
        for (std::size_t k = 0; k < run.canon.size(); ++k) {
            const std::string& call = run.canon[k];
            if (call.rfind("COMMENT(\"rs274 run together: program ", 0) == 0) {
                for (std::size_t i = first; i < last; ++i)
                    if (call == "COMMENT(\"" + Marker(i - first) + "\")") current = i;
                continue;
            }
            if (current == last) continue;
            results[current].canon.push_back(call);
            results[current].blocks.push_back(k < run.blocks.size() ? run.blocks[k] : 0);
        }
        for (std::size_t i = first; i < last; ++i) results[i].ok = true;
    });
    return results;
}

} // namespace testsupport
