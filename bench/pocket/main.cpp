// A pocket of 400 x 300 with 40 islands (circles and rectangles, some of
// them closer than the tool) built and translated: the time of the path
// (offsets, region, hatching, levels, finishing) and of its NC text. Then a
// traced glyph: one island of 3000 short lines with a slit and narrow
// inlets, with a finishing allowance wider than the tool.
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/Pocket.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds from a to b; a has to be the earlier point, or the result is negative.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Each entity moves into the document, and the contour is given what AddEntity returns. The
// contour keeps the order of the vector, so callers pass the pieces end to end.
std::unique_ptr<TContour> Chain(TDrawDocument& doc, std::vector<std::unique_ptr<TGeomEntity>> entities)
{
    auto c = std::make_unique<TContour>("", "", nullptr, &doc);
    for (auto& e : entities) c->AppendEntity(doc.AddEntity(std::move(e), nullptr, false));
    return c;
}

std::unique_ptr<TContour> Box(TDrawDocument& doc, double x0, double y0, double x1, double y1)
{
    const TPointEx p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    std::vector<std::unique_ptr<TGeomEntity>> e;
    // The remainder closes the outline: for i = 3 the line runs from p[3] back to p[0].
    for (int i = 0; i < 4; ++i) e.push_back(std::make_unique<TLineEntity>(p[i], p[(i + 1) % 4]));
    return Chain(doc, std::move(e));
}

// A wavy ring traced in `lines` short lines, with inlets 0.005, 3 and 10
// wide cut into it towards its centre.
std::unique_ptr<TContour> Glyph(TDrawDocument& doc, double cx, double cy, int lines)
{
    std::vector<TPointEx> p;
    for (int i = 0; i < lines; ++i) {
        const double t = 2 * 3.14159265358979 * i / lines;
        // The sine terms add up to at most 0.17 either way, so the radius stays between about 31.5
        // and 44.5. Their whole multiples of t make the last point meet the first.
        const double r = 38 * (1 + 0.1 * std::sin(2 * t) + 0.05 * std::sin(5 * t) + 0.02 * std::sin(11 * t));
        // Every 1000th point opens an inlet 12 deep, its sides a width apart.
        if (i % 1000 == 500) {
            // With 3000 lines i is 500, 1500 and 2500 here, which gives the widths 0.005, 3 and 10
            // in that order.
            const double width = i < 1000 ? 0.005 : (i < 2000 ? 3 : 10);
            const TPointEx in(-std::cos(t), -std::sin(t), 0), across(-in.y, in.x, 0);
            const TPointEx mouth(cx + r * std::cos(t), cy + r * std::sin(t), 0);
            const TPointEx a = mouth - across * (width / 2), b = mouth + across * (width / 2);
            p.insert(p.end(), {a, a + in * 12, b + in * 12, b});
            continue;
        }
        p.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t), 0);
    }
    std::vector<std::unique_ptr<TGeomEntity>> e;
    // An inlet puts four points in place of one, so 3000 requested lines become 3009, the last one
    // running back to p[0].
    for (std::size_t i = 0; i < p.size(); ++i) e.push_back(std::make_unique<TLineEntity>(p[i], p[(i + 1) % p.size()]));
    return Chain(doc, std::move(e));
}

std::unique_ptr<TContour> Circle(TDrawDocument& doc, double cx, double cy, double r)
{
    std::vector<std::unique_ptr<TGeomEntity>> e;
    e.push_back(std::make_unique<TArcEntity>(TPointEx(cx, cy, 0), r, TArcObject::PlaneXY));
    return Chain(doc, std::move(e));
}

}  // namespace

int main()
{
    TLangDefFile lang(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
    lang.Load(nullptr);
    TDrawDocument doc;
    doc.SafetyLevel = 20;
    TPocket pocket("Pocket1", "", &lang, &doc);
    pocket.tool_num = 1;
    pocket.tool_diam = 10;
    pocket.cut_width = 40;
    pocket.cut_feed = 300;
    pocket.z_feed = 100;
    pocket.safe_level = 5;
    pocket.depth = 12;
    pocket.dpp = 3;
    pocket.boundary = Box(doc, 0, 0, 400, 300);
    for (int i = 0; i < 40; ++i) {
        // Eight columns 44 apart and five rows 58 apart, odd rows shifted by 6. Islands 4 and 5
        // show the narrow gaps: the circle of radius 16 at x = 221 ends at 237, the rectangle
        // round x = 265 starts at 245, and the 8 between them is less than the tool's 10.
        const double cx = 45 + (i % 8) * 44 + (i / 8 % 2) * 6, cy = 35 + (i / 8) * 58;
        if (i % 2 == 0)
            pocket.islands.push_back(Circle(doc, cx, cy, 8 + (i % 5) * 2));
        else
            pocket.islands.push_back(Box(doc, cx - 10 - (i % 3) * 5, cy - 8, cx + 10 + (i % 3) * 5, cy + 8 + (i % 4)));
    }

    const auto t0 = Clock::now();
    pocket.BuildPath();
    const auto t1 = Clock::now();
    // The program model and the output are set up after t1, so their cost counts as translation.
    ProgEdit::TProgramEditModel editor;
    editor.SetLangDefFile(&lang);
    TNcOutput out(editor, lang);
    int done = 0;
    pocket.Translate(out, done, pocket.GetOutputCount());
    const auto t2 = Clock::now();
    // The sizes and the 4 levels (depth 12 in steps of 3) are fixed text here; change them along
    // with the settings above.
    std::printf("pocket 400 x 300, 40 islands, 10 mm tool, 4 levels: %d elements, %u lines\n", pocket.GetElementCount(),
                editor.LineCount());
    std::printf("  path (offsets, region, hatching, levels, finishing) %8.1f ms\n", Ms(t0, t1));
    std::printf("  translation                                          %8.1f ms\n", Ms(t1, t2));
    std::printf("  both                                                 %8.1f ms\n", Ms(t0, t2));

    // The allowance is 4.5 for the 3 mm tool and 15 for the 10 mm one. Both rounds add their
    // contours to the same document as the first pocket.
    for (const double tool : {3.0, 10.0}) {
        TPocket glyph("Pocket2", "", &lang, &doc);
        glyph.tool_num = 1;
        glyph.tool_diam = tool;
        glyph.cut_width = 50;
        glyph.fin_all = tool * 1.5;
        glyph.safe_level = 5;
        glyph.depth = 4;
        glyph.dpp = 2;
        glyph.boundary = Box(doc, 0, 0, 140, 125);
        glyph.islands.push_back(Glyph(doc, 70, 62, 3000));
        // The contours are drawn before the clock starts, so only BuildPath is timed.
        const auto g0 = Clock::now();
        glyph.BuildPath();
        const auto g1 = Clock::now();
        std::printf("glyph of 3000 lines, %g mm tool, allowance %g: %d elements, path %8.1f ms\n", tool,
                    glyph.fin_all, glyph.GetElementCount(), Ms(g0, g1));
    }
    return 0;
}
