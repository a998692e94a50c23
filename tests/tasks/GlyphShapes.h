#pragma once
// Drawings like those a plasma user brings: a glyph traced as one closed
// chain of thousands of short lines, with smaller closed chains of a few
// hundred lines in and round it, all inside a rectangle. Made from a seed,
// with what such tracings hold: digitising noise, runs of points on one
// line, lines a ten-thousandth long, a chain whose last line ends within
// the drawing's tolerance of its first point only, a slit where the chain
// all but touches itself, inlets exactly as wide as a tool, small chains
// inside the glyph, crossing its outline and a tool's width off it.
#include "tests/support/PlaneChain.h"

#include <string>
#include <vector>

namespace glyphshapes {

using Loop = std::vector<testsupport::PlanePiece>;

struct GlyphDrawing {
    Loop outline;               // the rectangle round it all
    Loop glyph;                 // about 3000 lines
    std::vector<Loop> marks;    // nine chains of 116 to 224 lines
    std::string what;           // what the seed made, for a failure's text
};

// Inlets of the glyph take their widths from `widths` (tool diameters),
// and so do the gaps between the glyph and the marks placed off it.
GlyphDrawing Glyph(unsigned seed, const std::vector<double>& widths);

} // namespace glyphshapes
