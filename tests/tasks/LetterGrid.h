#pragma once
// Lettering as a sign maker's router file holds it: rows of letters inside
// a rectangle, each letter one closed outline round a pen stroke (I, C, U,
// S, J), traced in short lines as a font exported point by point is. A
// pocket in the rectangle round them clears the sign's field and leaves
// the letters standing as its islands.
#include "tests/tasks/PlaneShapes.h"

#include <vector>

namespace lettergrid {

struct Layout {
    int columns = 1, rows = 1;
    double pitchX = 0, pitchY = 0;  // from one letter's corner to the next one's
    double height = 0;              // of a letter; its width is six tenths of it
    double stroke = 0;              // the pen's width
    double chord = 0;               // the longest line of a traced outline
    double margin = 0;              // from the rectangle to the letters
};

struct Sign {
    planeshapes::Loop outline;               // the rectangle, from (0, 0)
    std::vector<planeshapes::Loop> letters;  // row by row, counter-clockwise
};

Sign Lettering(const Layout& layout);

// Letters 18 high at a pitch of 16.5 by 24, their pen 3 wide, traced in lines
// of at most 1, 6 from the rectangle: islands 5.5 apart, wider than the
// tools the tests cut round them with.
Sign SmallSign(int columns, int rows);

} // namespace lettergrid
