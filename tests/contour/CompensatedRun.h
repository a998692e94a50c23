#pragma once
// What the tests of compensated contours share: the bundled tools database
// and dialect, contours translated as the workbench translates them and
// framed for the interpreter, and where the interpreter's tool centre runs
// against the drawn chain (tests/support/CentreGouge.h).
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "langdef/LangDefFile.h"
#include "machdata/ParamsDataModule.h"
#include "tests/support/CentreGouge.h"
#include "tests/support/MessageScript.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace comprun {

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

// How the contour's chain is to be cut (tests/support/CentreGouge.h): on
// the contour's side, at its depth, by a tool of the radius, sampled at
// `step`; an open chain's square leads leave their corners.
testsupport::ChainCut CutOf(const TContour& contour, double radius, double step, double tolerance);
// The drawn point furthest from every cut at the contour's depth, beyond
// what a tool on its side leaves there.
testsupport::Uncut FarthestUncut(const testsupport::Rs274Result& run, const TContour& contour, double radius,
                                 double step, double tolerance);

} // namespace comprun
