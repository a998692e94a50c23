#pragma once
// Where each line of the compiled text stands in the files it came from: the
// source, a called program's file put behind it, or, for CL data, the CL line
// that produced the G-code line. Errors name that file and line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GCComp {

struct TSourcePlace {
    std::string File;
    std::uint32_t Line = 0;
};

class TSourcePlaces {
public:
    // Line textLine of the compiled text (from 1), and the lines after it up
    // to the next one added, stand in file from line fileLine on. Lines must
    // be added in the order of the text.
    void Add(std::uint32_t textLine, const std::string& file, std::uint32_t fileLine);
    // The place of a line of the compiled text; a line before the first one
    // added has no file.
    TSourcePlace PlaceOf(std::uint32_t textLine) const;

private:
    struct Run {
        std::uint32_t TextLine;
        std::uint32_t FileLine;
        std::size_t File;   // index in files_
    };
    std::vector<std::string> files_;
    std::vector<Run> runs_;   // by TextLine, rising
};

} // namespace GCComp
