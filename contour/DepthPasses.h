#pragma once
// The depth passes of a contour, counted without walking them, so that the
// NC output and the drawing window agree on them whatever numbers a dialog
// or a file hands over. The body is cut at the work level first, then one
// depth per pass lower each time; the last pass lies exactly at the depth.

struct TDepthPasses {
    // The depth and the depth per pass are both numbers (not inf or nan).
    // Without them the contour has one pass, at its work level, and cannot
    // be translated.
    bool numbers = true;
    // How many passes: exact below 2^53, beyond that near enough (and far
    // more than any translation writes); never inf.
    double count = 1;
    double depth = 0;
    // The step between passes: the depth per pass, or the depth when that
    // is 0 or below.
    double step = 0;

    // How far below the work level the pass of that index lies: 0 for the
    // first, the depth for the last.
    double Level(double index) const;
};

// One pass for a depth of 0 or below; otherwise the first pass, one for
// every whole step that stays above the depth, and the one at the depth:
// depth 10 at 4 per pass gives 0, 4, 8, 10; depth 8 gives 0, 4, 8.
TDepthPasses CountDepthPasses(double depth, double depthPerPass);
