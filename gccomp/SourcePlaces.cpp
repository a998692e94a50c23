/*
 * Maps a line of the compiled text back to its file and line: Add keeps one run per unbroken
 * stretch, in the text order that PlaceOf's binary search relies on.
 */
#include "gccomp/SourcePlaces.h"

#include <algorithm>

namespace GCComp {

void TSourcePlaces::Add(std::uint32_t textLine, const std::string& file, std::uint32_t fileLine)
{
    // Only the newest name is compared, so a file returned to after another gets a second entry
    // and a new run.
    if (files_.empty() || files_.back() != file) files_.push_back(file);
    const std::size_t index = files_.size() - 1;
    if (!runs_.empty()) {
        const Run& last = runs_.back();
        // A line that goes on where the run in hand goes needs no run of its own.
        if (last.File == index && textLine >= last.TextLine && fileLine == last.FileLine + (textLine - last.TextLine))
            return;
    }
    runs_.push_back(Run{textLine, fileLine, index});
}

TSourcePlace TSourcePlaces::PlaceOf(std::uint32_t textLine) const
{
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), textLine,
                                        [](std::uint32_t line, const Run& run) { return line < run.TextLine; });
    if (after == runs_.begin()) return {std::string(), textLine};
    const Run& run = *(after - 1);
    return {files_[run.File], run.FileLine + (textLine - run.TextLine)};
}

} // namespace GCComp
