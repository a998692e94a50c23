#pragma once
// The number of generated cases a test runs. Each test runs on its own with
// all of its cases; the whole-program run that follows (its tests in a
// random order, CTest label "shuffled") looks for state one test leaves to
// another, for which a tenth of a large generated set is as good as all of
// it, and sets TORVANE_WHOLE_PROGRAM_RUN.
#include <algorithm>
#include <cstdlib>

namespace testsupport {

inline bool InWholeProgramRun()
{
    const char* set = std::getenv("TORVANE_WHOLE_PROGRAM_RUN");
    return set && *set && *set != '0';
}

inline unsigned CasesThisRun(unsigned all) { return InWholeProgramRun() ? std::max(1u, all / 10) : all; }

// A count or first seed set in the environment to look further or repeat a
// case; otherwise where it is unset or no whole number from 1 to 999999.
inline unsigned FromEnvironment(const char* name, unsigned otherwise)
{
    const char* set = std::getenv(name);
    if (!set || !*set) return otherwise;
    const unsigned long value = std::strtoul(set, nullptr, 10);
    return value > 0 && value < 1000000 ? unsigned(value) : otherwise;
}

} // namespace testsupport
