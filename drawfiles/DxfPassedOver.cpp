#include "drawfiles/DxfPassedOver.h"

#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Curves, multilines, filled 2D outlines (a SOLID is a filled triangle or
// quadrilateral, a TRACE a wide segment, both often a part's own edges), and
// the areas and bodies of solid modelling: each draws part of an outline or
// a surface. Everything the reader reads (lines, arcs, circles, polylines,
// 3D faces, texts, blocks) is not here.
constexpr std::array<std::string_view, 17> kUnreadGeometry{
    "SPLINE",          "ELLIPSE",        "HELIX",           "MLINE",         "SOLID",
    "TRACE",           "REGION",         "3DSOLID",         "BODY",          "SURFACE",
    "PLANESURFACE",    "EXTRUDEDSURFACE", "LOFTEDSURFACE",  "REVOLVEDSURFACE", "SWEPTSURFACE",
    "NURBSURFACE",     "MESH"};

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

std::int64_t SaturatedSum(std::int64_t a, std::int64_t b) { return a > kMost - b ? kMost : a + b; }

std::int64_t SaturatedProduct(std::int64_t a, std::int64_t b)
{
    if (a <= 0 || b <= 0) return 0;
    return a > kMost / b ? kMost : a * b;
}

} // namespace

bool TDxfPassedOver::IsUnreadGeometry(std::string_view type)
{
    return std::any_of(kUnreadGeometry.begin(), kUnreadGeometry.end(),
                       [&](std::string_view name) { return platform::SameTextNoCase(type, name); });
}

void TDxfPassedOver::Add(std::string_view type, std::int64_t count)
{
    if (count <= 0) return;
    const auto same = std::find_if(types_.begin(), types_.end(),
                                   [&](const TType& known) { return platform::SameTextNoCase(known.name, type); });
    if (same != types_.end())
        same->count = SaturatedSum(same->count, count);
    else
        types_.push_back({std::string(type), count});
}

void TDxfPassedOver::Add(const TDxfPassedOver& other, std::int64_t times)
{
    for (const TType& type : other.types_) Add(type.name, SaturatedProduct(type.count, times));
}

std::string PassedOverMessage(const std::string& path, const TDxfPassedOver& passedOver)
{
    if (passedOver.Empty()) return {};
    std::string list;
    for (const TDxfPassedOver::TType& type : passedOver.Types())
        list += platform::Format(platform::LoadStr(1531).c_str(), type.name.c_str(), (long long)type.count);
    return platform::Format(platform::LoadStr(1530).c_str(), platform::ExtractFileName(path).c_str(), list.c_str());
}
