// The safety level and initial point height of a drawing file: as stored,
// 0 included; where the file leaves them out, 5 mm above the top of the
// workpiece, or 0.2 in for an inch drawing.
#include "drawing/DrawDocument.h"
#include "tests/drawfiles/QrxTestDrawing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace qrxtest;

TEST(QrxWorkpiece, StoredLevelsStayAndMissingOnesClearTheStock)
{
    struct Case {
        const char* name;
        const char* workpiece;
        double safety, initialZ;
    } cases[] = {
        {"stored, 0 included", "<init_point><z>0</z></init_point><safety_level>0</safety_level><units>metric</units>",
         0, 0},
        {"stored in inches", "<init_point><z>1.5</z></init_point><safety_level>0.5</safety_level><units>inches</units>",
         0.5, 1.5},
        {"left out, metric", "<units>metric</units>", 5, 5},
        {"left out, inches", "<units>inches</units>", 0.2, 0.2},
        {"only the level stored, inches", "<units>inches</units><safety_level>1</safety_level>", 1, 0.2},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDrawDocument drawing;
        const std::string text =
            std::string("<?xml version=\"1.0\"?>\n<body>\n<workpiece>") + c.workpiece + "</workpiece>\n</body>\n";
        ASSERT_EQ(ReadInto(drawing, dir.Write("w.qrx", text)), "");
        EXPECT_EQ(drawing.SafetyLevel, c.safety);
        EXPECT_EQ(drawing.InitialPoint.z, c.initialZ);
    }
    // A file without a workpiece keeps the new drawing's.
    TDrawDocument drawing;
    ASSERT_EQ(ReadInto(drawing, dir.Write("n.qrx", "<?xml version=\"1.0\"?>\n<body>\n</body>\n")), "");
    EXPECT_EQ(drawing.SafetyLevel, 5);
}
