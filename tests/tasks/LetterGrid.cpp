#include "tests/tasks/LetterGrid.h"

#include <cmath>

namespace lettergrid {
namespace {

using planeshapes::Loop;
using testsupport::PlanePiece;
using testsupport::PlanePoint;

PlanePoint At(PlanePoint centre, double radius, double degrees)
{
    const double a = degrees * planeshapes::Pi / 180;
    return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

PlanePiece Arc(PlanePoint centre, double radius, double from, double to)
{
    return PlanePiece::Arc(At(centre, radius, from), At(centre, radius, to), centre, to < from);
}

// The pen's way for the letter, in a box of the height and six tenths of
// it wide, the pen's half width inside its edges; each piece goes on where
// the one before ends, in its direction.
Loop PenPath(char letter, double height, double half)
{
    const double x0 = half, x1 = 0.6 * height - half, y0 = half, y1 = height - half;
    const double cx = (x0 + x1) / 2, r = (x1 - x0) / 2;
    switch (letter) {
    case 'I': return {PlanePiece::Line({cx, y0}, {cx, y1})};
    case 'C':
        return {Arc({cx, y1 - r}, r, 30, 180), PlanePiece::Line({x0, y1 - r}, {x0, y0 + r}),
                Arc({cx, y0 + r}, r, 180, 330)};
    case 'U':
        return {PlanePiece::Line({x0, y1}, {x0, y0 + r}), Arc({cx, y0 + r}, r, 180, 360),
                PlanePiece::Line({x1, y0 + r}, {x1, y1})};
    case 'J': return {PlanePiece::Line({x1, y1}, {x1, y0 + r}), Arc({cx, y0 + r}, r, 0, -180)};
    default: {
        // S: two bows of a quarter of the height each, turning opposite ways.
        const double q = (y1 - y0) / 4;
        return {Arc({cx, y1 - q}, q, 20, 270), Arc({cx, y0 + q}, q, 90, -160)};
    }
    }
}

} // namespace

Sign Lettering(const Layout& layout)
{
    Sign sign;
    const double width = 2 * layout.margin + (layout.columns - 1) * layout.pitchX + 0.6 * layout.height;
    const double height = 2 * layout.margin + (layout.rows - 1) * layout.pitchY + layout.height;
    sign.outline = planeshapes::Polygon({{0, 0}, {width, 0}, {width, height}, {0, height}});
    const char letters[] = "ICUSJ";
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const char letter = letters[(row * layout.columns + column) % 5];
            const Loop outline = planeshapes::Chorded(
                planeshapes::Stroke(PenPath(letter, layout.height, layout.stroke / 2), layout.stroke / 2), layout.chord);
            sign.letters.push_back(planeshapes::Shifted(outline, layout.margin + column * layout.pitchX,
                                                        layout.margin + (layout.rows - 1 - row) * layout.pitchY));
        }
    }
    return sign;
}

Sign SmallSign(int columns, int rows)
{
    return Lettering({.columns = columns, .rows = rows, .pitchX = 16.5, .pitchY = 24, .height = 18, .stroke = 3,
                      .chord = 1, .margin = 6});
}

} // namespace lettergrid
