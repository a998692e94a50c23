#pragma once
// Entities of a DXF file that draw part geometry the reader does not read
// (splines, ellipses, multilines, 2D solids and traces, regions, solids,
// surfaces), counted by type, so that the user learns what the drawing lacks
// before machining it. Annotations and marks (texts, dimensions, leaders,
// hatches, wipeouts, points, construction lines, images) hold nothing to
// machine and are passed over without a count.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDxfPassedOver {
public:
    struct TType {
        std::string name;  // as the file wrote it the first time
        std::int64_t count = 0;
    };

    // Whether a record of this type (case-blind) draws part geometry that
    // the reader does not read.
    static bool IsUnreadGeometry(std::string_view type);

    // Counts records of a type, the same type whatever its case. Counts
    // stop at the largest number they hold.
    void Add(std::string_view type, std::int64_t count = 1);
    // Every type of other, each count times as often (a block placed that
    // many times).
    void Add(const TDxfPassedOver& other, std::int64_t times);

    bool Empty() const { return types_.empty(); }
    // In the order the file first named them.
    const std::vector<TType>& Types() const { return types_; }

private:
    std::vector<TType> types_;
};

// What the user is told once the drawing has opened: the file's name and
// each type passed over with its count. "" when none was.
std::string PassedOverMessage(const std::string& path, const TDxfPassedOver& passedOver);
