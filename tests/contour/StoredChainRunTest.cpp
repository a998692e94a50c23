// Contours as drawing files of earlier versions hold them: their chains may
// hold an element of no length (a line whose ends are one point, listed
// before or after a circle), which picking no longer takes. Read from such
// a file, the drawing keeps every element it holds, the chain runs without
// the element of no length, keeping its commands, and the interpreter cuts
// the circle whole without cutting into it.
#include "contour/Contour.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "geometry/TechCommand.h"
#include "tests/contour/CompensatedContours.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace comprun;

class StoredChains : public CompensatedContours {
protected:
    // The drawing read from the bytes, with the dialect.
    std::unique_ptr<TDrawDocument> Read(const std::string& bytes)
    {
        auto read = std::make_unique<TDrawDocument>();
        TQrxParser parser(*read, dir.Write("stored.qrx", bytes), &bench.iso);
        EXPECT_TRUE(parser.Parse());
        return read;
    }

    testsupport::TempDir dir;
};

} // namespace

// The drawing: a circle of radius 5 round the origin and a line of
// no length at (5, 0), tool 2 (6 mm), the chain stored as an earlier
// version stored it. A command on the line of no length stays in the program.
TEST_F(StoredChains, AStoredChainRunsWithoutItsElementOfNoLengthAndCutsTheCircleWhole)
{
    struct Stored {
        const char* what;
        bool lineFirst;  // the line of no length listed before the circle
        int8_t side;
    };
    const Stored cases[] = {
        {"line before the circle, outside", true, Right},
        {"line before the circle, inside", true, Left},
        {"line after the circle, outside", false, Right},
    };
    for (const Stored& k : cases) {
        SCOPED_TRACE(k.what);
        doc.Tasks.clear();
        TGeomEntity* point = Line(5, 0, 5, 0);
        TGeomEntity* circle = Add(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 5.0, TArcObject::PlaneXY));
        auto stored = std::make_unique<TContour>("Hole", "", &bench.iso, &doc);
        for (TGeomEntity* e : k.lineFirst ? std::vector{point, circle} : std::vector{circle, point})
            stored->AppendEntity(e);
        stored->RegisterEntities();
        Set(*stored, 2, k.side, {}, {});
        TTechCommand remark(stored->defaultFeed);
        remark.type = TTechCommand::Custom;
        remark.text = "(KEPT)";
        remark.nf = 1;
        point->GetTechCommands(stored.get())->push_back(std::make_unique<TTechCommand>(remark));
        doc.Tasks.push_back(std::move(stored));

        const std::unique_ptr<TDrawDocument> read = Read(FormatQrxDrawing(doc));
        ASSERT_EQ(read->EntityCount(), doc.EntityCount());
        ASSERT_EQ(read->Tasks.size(), 1u);
        auto& contour = dynamic_cast<TContour&>(*read->Tasks.front());
        EXPECT_EQ(contour.GetElementCount(), 1);
        EXPECT_EQ(contour.GetElement(0)->GetType(), TGeomEntity::TypeCircle) << "the chain starts with a line";
        ExpectCutsClean(contour, 3, true);  // tool 2: 6 mm
        EXPECT_NE(Program(contour, bench.iso).find("(KEPT)"), std::string::npos) << Program(contour, bench.iso);

        // Saved and read again: the same elements, the same chain.
        const std::unique_ptr<TDrawDocument> again = Read(FormatQrxDrawing(*read));
        EXPECT_EQ(again->EntityCount(), doc.EntityCount());
        EXPECT_EQ(FormatQrxDrawing(*again), FormatQrxDrawing(*read));
    }
}
