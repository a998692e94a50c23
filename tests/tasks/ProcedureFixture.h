#pragma once
// Procedure tests: a procedure of a drawing whose initial point is
// (10, 20, 100), built from its values, and its path as rows that read like
// the element tables of the builders (kind, end, centre, feed).
#include "drawing/DrawDocument.h"
#include "geometry/ArcObject.h"
#include "geometry/GeomEntity.h"
#include "geometry/GeomObject.h"
#include "tasks/Procedure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

namespace proctest {

using Plenwork::NotSpecified;
using Plenwork::TProcedure;
constexpr double E = NotSpecified;  // an empty value in a table

// One path element: 'r' rapid line, 'f' feed line, 'w' clockwise arc,
// 'c' counter-clockwise arc.
struct Row {
    char kind;
    double x, y, z;
    double feed = 0;
    double cx = 0, cy = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r)
{
    os << r.kind << " (" << r.x << ", " << r.y << ", " << r.z << ") F" << r.feed;
    if (r.kind == 'w' || r.kind == 'c') os << " centre (" << r.cx << ", " << r.cy << ")";
    return os;
}

inline bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

inline bool operator==(const Row& a, const Row& b)
{
    const bool arc = a.kind == 'w' || a.kind == 'c';
    return a.kind == b.kind && Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z) && Near(a.feed, b.feed) &&
           (!arc || (Near(a.cx, b.cx) && Near(a.cy, b.cy)));
}

inline std::vector<Row> PathRows(const TTask& task)
{
    std::vector<Row> rows;
    for (TGeomEntity* element : task.Elements()) {
        const auto& g = dynamic_cast<const TGeomObject&>(*element);
        Row row{element->rapid ? 'r' : 'f', g.end.x, g.end.y, g.end.z, element->feed};
        if (const auto* arc = dynamic_cast<const TArcObject*>(element)) {
            row.kind = arc->dir == TArcObject::Clockwise ? 'w' : 'c';
            row.cx = arc->centre.x;
            row.cy = arc->centre.y;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Procedures : testing::Test {
    Procedures()
    {
        doc.NewDrawing(1);
        doc.InitialPoint = TPointEx(10, 20, 100);
        doc.SafetyLevel = 50;
    }
    std::unique_ptr<TProcedure> Make(int number, std::vector<double> values)
    {
        auto p = std::make_unique<TProcedure>("P", "", &doc);
        p->procedureNumber = static_cast<int8_t>(number);
        p->SetParams(std::move(values));
        return p;
    }
    // Builds silently; the rows of the path, or nothing when refused.
    std::vector<Row> Build(int number, std::vector<double> values, bool* built = nullptr)
    {
        auto p = Make(number, std::move(values));
        const bool ok = p->BuildPath(true);
        if (built) *built = ok;
        if (!ok) {
            EXPECT_EQ(p->GetElementCount(), 0);
        }
        return PathRows(*p);
    }
    bool Builds(int number, std::vector<double> values)
    {
        bool built = false;
        Build(number, std::move(values), &built);
        return built;
    }

    // Values that one procedure or another must refuse.
    struct Refusal {
        const char* what;
        int number;
        std::vector<double> values;
    };
    void ExpectRefused(const std::vector<Refusal>& cases)
    {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(std::to_string(c.number) + ": " + c.what);
            EXPECT_FALSE(Builds(c.number, c.values));
        }
    }

    TDrawDocument doc;
};

} // namespace proctest
