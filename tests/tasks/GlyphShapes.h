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
// and so do the gaps between the glyph and the marks placed off it. With
// `loose`, each line of every chain starts up to 0.0009 off the end of the
// line before (within the drawing's tolerance of it, not on it).
GlyphDrawing Glyph(unsigned seed, const std::vector<double>& widths, bool loose = false);

// A closed chain traced in `lines` short lines round a flower of the
// radius about the centre, its lobes `depth` deep, its points off it by
// digitising noise.
Loop Flower(unsigned seed, testsupport::PlanePoint centre, double radius, int lobes, double depth, int lines);
// A rectangle from (x0, y0) to (x1, y1) traced in lines no longer than
// `step`, from its corner (x0, y0).
Loop TracedRectangle(double x0, double y0, double x1, double y1, double step);
// The chain with each line's start moved off the end of the line before by
// up to 0.0009 (within the drawing's tolerance of it).
Loop Loosened(Loop loop, unsigned seed);

} // namespace glyphshapes
