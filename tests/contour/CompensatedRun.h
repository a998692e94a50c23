#pragma once
// What the tests of compensated contours share: the bundled tools database
// and dialect, contours translated as the workbench translates them and
// framed for the interpreter, and where the interpreter's tool centre runs
// against the drawn chain.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "tests/support/MessageScript.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace comprun {

// The end mills of the bundled tools database, each with its own number as
// its offset: T1 10 mm, T2 6, T3 3, T4 16, T5 20.
const std::vector<testsupport::Rs274Tool>& EndMills();

// The bundled tools database in a folder of its own (current while it
// lives) and the bundled dialect.
class Bench {
public:
    Bench();
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    testsupport::TempDir install;
    std::unique_ptr<TParamsDataModule> tools;
    TLangDefFile iso;
};

// A drawing set up as the plate of the samples: no safety level or initial
// point of its own, so the tool starts above the origin, 5 above the top;
// its contours, and the messages they show.
class PlateDrawing : public testing::Test {
protected:
    PlateDrawing();
    TGeomEntity* Add(std::unique_ptr<TGeomEntity> entity);

    Bench bench;
    TDrawDocument doc;
    std::vector<std::unique_ptr<TContour>> contours;
    testsupport::MessageScript messages;
};

// The contour's program in the dialect, framed for the interpreter: units,
// plane, compensation off, absolute; the program end.
std::string Program(TContour& contour, const TLangDefFile& lang, bool inch = false);

// The chain as the contour runs it, as pieces in the plane.
std::vector<testsupport::PlanePiece> Drawn(const TContour& contour);

// How near the tool centre comes to the drawn pieces where it cuts: on the
// feed moves at or below the level (the work's top), sampled every `step`.
// The interpreter starts at the origin, where the program never put the
// tool: of the first move only its end counts, here and below.
double NearestCut(const testsupport::Rs274Result& run, const std::vector<testsupport::PlanePiece>& drawn, double step,
                  double level = 0);

// How far the tool centre comes nearer the drawn pieces than the radius, at
// its deepest: by how much (negative when it never does), where, and against
// which piece (-1 when no move runs at or below the level).
struct Gouge {
    double depth = -1e300;
    testsupport::PlanePoint at;
    double z = 0;
    int piece = -1;
};

// Which moves run through the work: a rapid that runs at or below its top
// cuts as much as a feed does.
enum class CutMoves { Feeds, FeedsAndRapids };

// The deepest gouge of the moves at or below the level: every point of them
// that comes nearer than the radius lies within step / 2 of a sampled one,
// so the depth found falls short of the true one by step / 2 at most.
Gouge DeepestGouge(const testsupport::Rs274Result& run, const std::vector<testsupport::PlanePiece>& drawn,
                   double radius, double step, CutMoves moves, double level = 0);

} // namespace comprun
