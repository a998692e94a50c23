// Pockets in the native drawing file: written with their boundary and
// islands as contour elements, read back into the same pocket with the same
// path, and a pocket without a boundary.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "tasks/Pocket.h"

using namespace qrxtest;
using testsupport::TempDir;

namespace {

// A contour of the drawing's own lines, each registered for it.
std::unique_ptr<TContour> Box(TDrawDocument& d, double x0, double y0, double x1, double y1)
{
    // The four corners go round the rectangle in order, all at z 0, so that each line can start
    // where the one before it ends.
    auto c = std::make_unique<TContour>("", "", nullptr, &d);
    const TPointEx p[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    // The modulo closes the loop: for i = 3 the line runs from p[3] to p[0], that is from (x0, y1)
    // back to (x0, y0). The drawing takes ownership of each line, and the contour is handed what
    // AddEntity returns.
    for (int i = 0; i < 4; ++i)
        c->AppendEntity(d.AddEntity(std::make_unique<TLineEntity>(p[i], p[(i + 1) % 4]), nullptr, false));
    return c;
}

// The numbers given to the params differ from one another, so two fields swapped in writing or
// reading would show. The expected params text in the first test repeats them and has to change
// with them.
std::unique_ptr<TPocket> Pocket(TDrawDocument& d, bool withBoundary)
{
    auto p = std::make_unique<TPocket>("Pocket1", "a <pocket>", nullptr, &d);
    p->state = TTask::StateMarked;
    p->tool_num = 3;
    p->tool_diam = 8;
    p->cut_width = 45;
    p->cut_feed = 250.5;
    p->z_feed = 80;
    p->fin_all = 0.25;
    p->safe_level = 4;
    p->depth = 7;
    p->top = 1.5;
    p->fin_bot = 0.5;
    p->dpp = 2;
    p->uni_dir = false;
    p->cutCond.spindle = -900;
    if (withBoundary) p->boundary = Box(d, 0, 0, 100, 60);
    // Both islands lie inside the 100 by 60 boundary and clear of each other. The narrowest gap,
    // 15 above and below the second one, is wider than the tool diameter of 8.
    p->islands.push_back(Box(d, 20, 20, 35, 40));
    p->islands.push_back(Box(d, 60, 15, 80, 45));
    return p;
}

} // namespace

TEST(QrxPocket, SavedReopenedAndSavedAgainGivesTheSameBytesAndPath)
{
    TempDir dir;
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.Tasks.push_back(Pocket(drawing, true));
    IdentifyTasks(drawing);
    const std::string first = FormatQrxDrawing(drawing);
    // The match fixes the attribute order and the number format: 8 without decimals, false as 0.
    // Pocket() never sets low, so low="1" is the value a new pocket starts with.
    EXPECT_NE(first.find("<params tool_diam=\"8\" tool_num=\"3\" cut_width=\"45\" cut_feed=\"250.5\" z_feed=\"80\" "
                         "fin_all=\"0.25\" safe_level=\"4\" depth=\"7\" top=\"1.5\" fin_bot=\"0.5\" dpp=\"2\" "
                         "uni_dir=\"0\" low=\"1\"/>"),
              std::string::npos)
        << first;
    const std::string path = dir.Write("pocket.qrx", first);

    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, path), "");
    // Both drawings carry the same file name before the second save is compared byte for byte.
    again.FileName = drawing.FileName;
    ASSERT_EQ(again.Tasks.size(), 1u);
    auto& read = dynamic_cast<TPocket&>(*again.Tasks[0]);
    EXPECT_EQ(read.name, "Pocket1");
    EXPECT_EQ(read.description, "a <pocket>");
    EXPECT_EQ(read.state, TTask::StateMarked);
    ASSERT_TRUE(read.boundary);
    EXPECT_EQ(read.boundary->GetElementCount(), 4);
    ASSERT_EQ(read.islands.size(), 2u);
    EXPECT_FALSE(read.uni_dir);
    EXPECT_TRUE(read.low);
    EXPECT_EQ(read.cutCond.spindle, -900);
    EXPECT_FALSE(read.pathBuilt);  // built when needed
    EXPECT_EQ(FormatQrxDrawing(again), first);

    auto& original = dynamic_cast<TPocket&>(*drawing.Tasks[0]);
    // Each pocket computes its path from its own contours and params, so equal paths show that the
    // file kept what the path depends on.
    original.BuildPath();
    read.BuildPath();
    // Without this, two empty paths would agree and the loop below would compare nothing.
    ASSERT_GT(original.GetElementCount(), 0);
    ASSERT_EQ(read.GetElementCount(), original.GetElementCount());
    for (int i = 0; i < read.GetElementCount(); ++i) {
        auto* a = dynamic_cast<const TGeomObject*>(original.GetElement(i));
        auto* b = dynamic_cast<const TGeomObject*>(read.GetElement(i));
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(PointsEqual(a->end, b->end) && a->end.z == b->end.z) << "element " << i;
    }
}

TEST(QrxPocket, WithoutBoundaryNoExternalButAnEmptyInternalPair)
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    auto p = std::make_unique<TPocket>("Pocket2", "", nullptr, &drawing);
    drawing.Tasks.push_back(std::move(p));
    const std::string text = FormatQrxDrawing(drawing);
    EXPECT_EQ(text.find("<external>"), std::string::npos);
    // The match runs on to the pocket's closing tag, so it shows that the pair is empty and comes
    // last in the pocket, with CRLF line ends.
    EXPECT_NE(text.find("    <internal>\r\n    </internal>\r\n  </pocket>"), std::string::npos) << text;
    TempDir dir;
    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, dir.Write("empty.qrx", text)), "");
    ASSERT_EQ(again.Tasks.size(), 1u);
    EXPECT_FALSE(dynamic_cast<TPocket&>(*again.Tasks[0]).boundary);
}
