// Holes that a drawing brings as blocks placed mirrored, as panels are
// often drawn: a new contour on one, with the side and the tool a new
// contour has, cuts the hole on its inside, as it cuts a hole drawn as a
// plain circle, and a tool too large for the hole is refused with the same
// words.
#include "drawfiles/DxfParser.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/PlaneChain.h"
#include "tests/support/Rs274Path.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace comprun;

// Each hole twice at the same place: from a block inserted with Y scale -1
// and turned by 180, and as a circle of the ENTITIES section. A hole of 12
// at (24.7, 30) takes the 10 mm tool; one of 1.9 at (24.7, 7.6) does not.
const char* const kPanel =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n2\nHole12\n0\nCIRCLE\n10\n0\n20\n0\n40\n6\n0\nENDBLK\n"
    "0\nBLOCK\n2\nHole19\n0\nCIRCLE\n10\n0\n20\n0\n40\n0.95\n0\nENDBLK\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n2\nHole12\n10\n24.7\n20\n30\n41\n1\n42\n-1\n50\n180\n"
    "0\nCIRCLE\n10\n24.7\n20\n30\n40\n6\n"
    "0\nINSERT\n2\nHole19\n10\n24.7\n20\n7.6\n41\n1\n42\n-1\n50\n180\n"
    "0\nCIRCLE\n10\n24.7\n20\n7.6\n40\n0.95\n"
    "0\nENDSEC\n0\nEOF\n";

class MirroredHole : public CompensatedContours {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ReadDxf(folder.Write("panel.dxf", kPanel), doc, {}, error)) << error;
        ASSERT_EQ(doc.EntityCount(), 4);
    }

    testsupport::TempDir folder;
};

} // namespace

TEST_F(MirroredHole, ANewContourCutsItsInsideAndATooLargeToolIsRefusedAlike)
{
    // The 10 mm tool in the hole of 12: its centre runs on a circle of 1
    // round the hole's centre, never further out.
    struct Cut {
        const char* what;
        int entity;
    };
    for (const Cut& k : {Cut{"hole of 12 from the mirrored block", 0}, Cut{"hole of 12 drawn as a circle", 1}}) {
        SCOPED_TRACE(k.what);
        contours.clear();
        TContour& c = Finish({doc.Entity(k.entity)}, 1, Left, {}, {});
        messages.Clear();
        EXPECT_TRUE(c.CheckTranslation());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
        const auto run = Run(c);
        ASSERT_TRUE(run.ok) << run;
        const auto cuts = testsupport::Rs274PlaneAt(testsupport::Rs274CentrePath(run), 0);
        ASSERT_FALSE(cuts.empty());
        double farthest = 0;
        for (const testsupport::PlanePiece& piece : cuts)
            for (const testsupport::PlanePoint& p : testsupport::PointsAlong(piece, 0.05))
                farthest = std::max(farthest, testsupport::Distance(p, {24.7, 30}));
        EXPECT_NEAR(farthest, 1, 0.05);
        EXPECT_GE(testsupport::NearestCut(run, Drawn(c), 0.25), 5 - 5e-3);
        ExpectCutWhole(run, c, 5);
    }

    // The same tool in the hole of 1.9: refused, in the words it has for
    // the circle drawn as it is.
    contours.clear();
    const std::string plain = Refusal(Finish({doc.Entity(3)}, 1, Left, {}, {}));
    EXPECT_NE(plain, "");
    contours.clear();
    TContour& mirrored = Finish({doc.Entity(2)}, 1, Left, {}, {});
    EXPECT_EQ(Refusal(mirrored), plain);
    EXPECT_FALSE(Run(mirrored).ok);
}
