#pragma once
// A pocket's note on the walls beside floor its tool cannot reach, read
// back into the stretches it names, and held against the floor the program
// left standing (CutMeasure with Work::standing):
//
// - floor stands beside every stretch named, and near both of its ends:
//   the floor the tool cannot reach starts where it last touches the wall,
//   or within the tool's radius of it where the tool touches both walls of
//   a gap as wide as itself; a sliver too thin for the measure's grid
//   counts where the tool's edge, by the centre's cuts at the floor, stays
//   half a grain off the wall beside the stretch;
// - every spot of floor left standing that is longer than the spot a round
//   tool leaves in a square corner lies beside a stretch named (along it,
//   as it runs on the walls the floor on its left), but for the spots where
//   two walls meet at no angle (an island touching the wall or another
//   island), which a tool leaves as it leaves a corner;
// - or, held strictly, every spot of any size left standing lies beside a
//   stretch named, but those a round tool leaves where two elements of the
//   walls meet turning towards the floor (reaching no further from the
//   corner than where a tool touching both elements touches them) and
//   where walls touch.
#include "tests/tasks/CutMeasure.h"

#include <string>
#include <vector>

namespace unreachednote {

struct Stretch {
    testsupport::PlanePoint from, to;
};

// The stretches "from (x, y) to (x, y)" in a text, in its order. `written`
// is false where a point is written with more than three decimals.
std::vector<Stretch> Stretches(const std::string& text, bool* written = nullptr);

// Those of the note on the pocket among the messages; none where there is
// no such note.
std::vector<Stretch> Named(const std::vector<std::string>& messages, const std::string& pocket,
                           bool* written = nullptr);

// Whether the message is the note on floor the tool cannot reach.
bool IsTheNote(const std::string& message);

// The pocket as drawn: its outline and islands, and what the note and the
// measure are held to.
struct Pocket {
    std::vector<std::vector<testsupport::PlanePiece>> walls;  // the outline first, then each island
    double radius = 0;                                        // of the tool
    double cell = 0;                                          // of the measure's grid
    double grain = 0;  // spots no wider are the grid's and the program's digits' (PieceWidth)
    std::vector<testsupport::PlanePoint> contacts;  // where walls touch, whose spots are corners
    bool strictly = false;  // spots of any size but the corners' are named
    // The tool centre's cuts at the floor (Rs274PlaneAt), where the slivers
    // the grid cannot see are measured on them.
    std::vector<testsupport::PlanePiece> floorCuts;
};

// A corner of the walls: where two elements meet turning towards the floor,
// and how far from it a tool touching both touches them.
struct Corner {
    testsupport::PlanePoint at;
    double reach = 0;
};
std::vector<Corner> Corners(const Pocket& pocket);

// The faults of the named stretches against the spots standing; `more`:
// how many stretches the note counts without naming them, beside which as
// many spots may stand.
std::vector<std::string> Faults(const std::vector<Stretch>& named, const std::vector<cutmeasure::Spot>& standing,
                                const Pocket& pocket, int more = 0);

// How many stretches the note on the pocket counts without naming them.
int Unnamed(const std::vector<std::string>& messages, const std::string& pocket);

} // namespace unreachednote
