#pragma once
// The contour transformation command's work on the drawing: transformed
// copies of a contour's entities (rotated, scaled, offset, shifted or
// mirrored) join the drawing and widen its limits, and optionally form a new
// contour task. The window asks, deletes originals and shows; this does the
// rest, so that it can be checked without a window.
#include "contour/ContourTransform.h"

#include <memory>

class TContour;
class TDrawDocument;
class TLangDefFile;

struct TTransformResult {
    // The new contour asked for: its chain registered, its automatic
    // approach and escape computed; ready for the task list.
    std::unique_ptr<TContour> contour;
    // A new contour was asked for, but the copies do not form a connected
    // chain: there is none; the copies stay in the drawing.
    bool contourRefused = false;
    int copies = 0;  // entities added to the drawing
};

// Applies the settings to the source's chain, in chain order. The offset
// needs a connected chain (the caller tests it). With a new contour asked
// for, the drawing's contour counter goes up by one, whether or not the
// contour comes about; toolNumber is its tool. Copies go on their source
// entity's layer with the original layers, or when the named layer does not
// exist, else on that layer.
// Every copy the settings would make lies on an entity of the source's
// chain: a contour made of them would be cut twice with the original.
// Never for an offset, which lies beside its chain.
bool CopiesLieOnTheSource(const TContour& source, const TTransform& settings);

TTransformResult TransformContour(TContour& source, const TTransform& settings, TDrawDocument& drawing,
                                  const TLangDefFile* lang, int toolNumber);
