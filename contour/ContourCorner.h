#pragma once
// Rounding or bevelling a corner of a working contour: the first two lines
// of the chain that meet, belong to no other contour, and so may be
// shortened; the fillet arc or chamfer line that replaces their corner joins
// the drawing and the chain between them.
#include <cstdint>

class TContour;
class TDrawDocument;
class TGeomEntity;
class TLayer;

// The index of the first element of the first pair of consecutive lines of
// the chain that meet and that no contour but this one uses (use count at
// most useLimit), or else of the closing pair (last, first); -1 when none.
// Only the pair found is turned so that the first line ends where the second
// starts.
int FindCornerPair(TContour& working, int useLimit);

enum class TCornerOutcome { Built, ChamferTooLong, FilletTooLarge };

// Replaces the corner of the pair found at `first` by a fillet of radius
// `value` or a chamfer at distance `value` on the target layer (null: the
// first line's layer), inserted into the chain between the two lines.
// Nothing changes unless it is Built; `made` is the new entity then.
TCornerOutcome BuildCorner(TDrawDocument& drawing, TContour& working, int first, bool fillet, double value,
                           TLayer* target, TGeomEntity** made = nullptr);
