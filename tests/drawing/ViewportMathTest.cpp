// The view maths of the viewports and the mouse actions of the view
// control, without OpenGL: volumes, grid steps, layout, hit testing,
// unprojection, drags and the zoom box.
#include "drawing/ViewportSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// count viewports laid out in a client area of w × h pixels.
void LayOut(TViewportSet& views, int count, int w, int h)
{
    // The viewports are made first, so that Resize has something to give rectangles to. A count
    // other than 1, 2 or 4 still ends as one view.
    views.InitViewports(count);
    views.Resize(w, h);
}

// One viewport of w × h pixels showing X -100..100, Y -50..50.
TViewport MakeView(int w, int h)
{
    // Built without a TViewportSet, so the rectangle is set by hand: left 0, top h, right w,
    // bottom 0, with y upwards as the set lays it out.
    TViewport vp(0);
    vp.SetRange(-100, 100, -50, 50, -1, 1);
    vp.SetRect({0, h, w, 0});
    return vp;
}

// A single top view of 400 × 200 pixels over X -100..100, Y -50..50.
struct SingleView : testing::Test {
    SingleView()
    {
        // vp is borrowed from views, so it is fetched only after LayOut has made the viewport. The
        // range replaces whatever the new viewport started with, and the expected numbers of the
        // fixture's tests rest on it.
        LayOut(views, 1, 400, 200);
        vp = views.Viewport(0);
        vp->SetRange(-100, 100, -50, 50, -1, 1);
    }
    // Leaves the button down: the caller arms an action before and then goes on with Move, Release
    // or CancelMouseAction. Without an armed action the same calls are a plain press and move.
    void Drag(int x0, int y0, int x1, int y1)
    {
        views.Press(x0, y0);
        views.Move(x1, y1);
    }
    TViewportSet views;
    TViewport* vp = nullptr;
};

} // namespace

// The range is widened by a quarter and then stretched along one axis to match the pixel shape.
// Half extents of 100 and 50 become 125 and 62.5, which fit 400 x 200 as they are. A square window
// stretches Y to 125, and 800 x 200 stretches X to 250, so a unit is equally long both ways and
// nothing is cut off.
TEST(ViewportMath, VolumeFollowsShapeScaleShiftAndViewType)
{
    struct Case {
        const char* what;
        int w, h;
        float scale;
        double shiftX, shiftY;
        TViewType type;
        double left, right, bottom, top;
    } cases[] = {
        {"400 x 200, k = 1", 400, 200, 1, 0, 0, vtTop, -125, 125, -62.5, 62.5},
        {"scale 2 halves it", 400, 200, 2, 0, 0, vtTop, -62.5, 62.5, -31.25, 31.25},
        {"400 x 400, k = 0.5", 400, 400, 1, 0, 0, vtTop, -125, 125, -125, 125},
        {"800 x 200, k = 2", 800, 200, 1, 0, 0, vtTop, -250, 250, -62.5, 62.5},
        {"shift moves the scene right and down", 400, 200, 1, 10, 5, vtTop, -135, 115, -57.5, 67.5},
        {"3D views add a half extent", 400, 200, 1, 0, 0, vtIsometric, -225, 225, -112.5, 112.5},
        {"front view is fitted like top", 400, 200, 1, 0, 0, vtFront, -125, 125, -62.5, 62.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TViewport vp = MakeView(c.w, c.h);
        vp.viewType = c.type;
        ASSERT_TRUE(vp.SetScale(c.scale, c.shiftX, c.shiftY));
        ASSERT_TRUE(vp.CanPrepare());
        // The scale divides the half extents, and the shift moves the volume against the scene.
        // Shift 10, 5 takes 10 from left and right (-125 becomes -135) but adds 5 to bottom and
        // top (-62.5 becomes -57.5), because a positive Y shift means down. The isometric view
        // adds the range's own halves: 125 + 100 = 225 and 62.5 + 50 = 112.5.
        const TOrthoVolume v = vp.CalcVolume();
        EXPECT_DOUBLE_EQ(v.left, c.left);
        EXPECT_DOUBLE_EQ(v.right, c.right);
        EXPECT_DOUBLE_EQ(v.bottom, c.bottom);
        EXPECT_DOUBLE_EQ(v.top, c.top);
        // Depth takes in three half extents around the centre.
        EXPECT_DOUBLE_EQ(v.nearZ, -300);
        EXPECT_DOUBLE_EQ(v.farZ, 300);
    }
}

TEST(ViewportMath, RangeInfoAndPixelWeight)
{
    TViewport vp(0);
    vp.SetRange(10, 30, -4, 0, 0, 5);
    double hx, cx, hy, cy;
    // Each pair is a half extent and a centre, not a minimum and a maximum: X 10..30 gives 10 and
    // 20, Y -4..0 gives 2 and -2.
    vp.GetRangeInfo(hx, cx, hy, cy);
    EXPECT_EQ(hx, 10);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(hy, 2);
    EXPECT_EQ(cy, -2);
    vp.SetRect({0, 100, 400, 0});
    // Range width over pixel width, 20 / 400, without the margin that CalcVolume adds.
    EXPECT_DOUBLE_EQ(vp.GetPixelWeight(), 0.05);
    vp.SetScale(4, 0, 0);  // the weight is taken at scale 1
    EXPECT_DOUBLE_EQ(vp.GetPixelWeight(), 0.05);
}

// Grid lines stand at least 10 pixels apart across the range width.
TEST(ViewportMath, GridStepAdaptsToPixels)
{
    struct Case {
        double rangeWidth;
        int pixels;
        double step, expected;
    } cases[] = {
        {1000, 500, 1, 20},    // 0.5 pixels per step: widened to 10 pixels
        {1000, 500, 19, 20},   // 9.5 pixels
        {1000, 500, 20, 20},   // exactly 10 pixels is kept
        {1000, 500, 50, 50},
        {10, 500, 1, 1},
        {1000, 500, 0, 20},    // no step at all
        {1000, 500, -5, 20},
        {1000, 500, std::numeric_limits<double>::quiet_NaN(), 20},
    };
    // 1000 units over 500 pixels make 2 units a pixel, so the narrowest step allowed is 20. A step
    // below that, zero, negative or NaN becomes 20, while a wider one is kept. In the 10 unit
    // range a step of 1 already takes 50 pixels.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rangeWidth << " wide, " << c.pixels << " px, step " << c.step);
        TViewport vp(0);
        vp.SetRange(0, c.rangeWidth, 0, c.rangeWidth, 0, 0);
        vp.SetRect({0, c.pixels, c.pixels, 0});
        vp.SetGrid(true, c.step, c.step);
        double sx, sy;
        vp.GridSteps(sx, sy);
        EXPECT_DOUBLE_EQ(sx, c.expected);
        EXPECT_DOUBLE_EQ(sy, c.expected);
    }
}

TEST(ViewportMath, ScaleOfZeroOrBelowIsRefused)
{
    TViewport vp = MakeView(400, 200);
    ASSERT_TRUE(vp.SetScale(2, 3, 4));
    // NaN and infinity are in the list because a plain test for "above zero" would let infinity
    // through. The shifts of 0 passed along would be valid alone, yet a refused call must change
    // nothing, so 2, 3 and 4 all have to survive.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(vp.SetScale(bad, 0, 0)) << bad;
        float s;
        double x, y;
        vp.GetScale(s, x, y);
        EXPECT_EQ(s, 2);
        EXPECT_EQ(x, 3);
        EXPECT_EQ(y, 4);
    }
}

TEST(ViewportMath, DegenerateViewsAreNotSetUp)
{
    // Each view lacks just one extent: range width, range height, pixel width or pixel height.
    // CanPrepare has to catch each by itself, since the volume's shape comes from ratios of these.
    TViewport flatX = MakeView(400, 200);
    flatX.SetRange(5, 5, -1, 1, 0, 0);
    EXPECT_FALSE(flatX.CanPrepare());
    TViewport flatY = MakeView(400, 200);
    flatY.SetRange(-1, 1, 7, 7, 0, 0);
    EXPECT_FALSE(flatY.CanPrepare());
    TViewport noPixels = MakeView(0, 200);
    EXPECT_FALSE(noPixels.CanPrepare());
    TViewport noHeight = MakeView(400, 0);
    EXPECT_FALSE(noHeight.CanPrepare());

    TViewportSet views;
    LayOut(views, 1, 400, 200);
    views.Viewport(0)->SetRange(5, 5, -1, 1, 0, 0);
    // The marks 7, 8 and 9 show that a failed ScreenToPoint leaves its outputs as they were, so a
    // caller must look at the result before using the coordinates.
    double x = 7, y = 8, z = 9;
    EXPECT_FALSE(views.ScreenToPoint(10, 10, x, y, z));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 9);
}

TEST(ViewportMath, StandardViewRotations)
{
    struct Case {
        TViewType type;
        float x, y, z;
    } cases[] = {
        {vtTop, 0, 0, 0},      {vtBottom, -180, 0, 0}, {vtLeft, -90, 0, -90},       {vtRight, -90, 0, 90},
        {vtFront, -90, 0, 0},  {vtBack, -90, 0, -180}, {vtIsometric, -45, 0, -45}, {vtCustom3D, -45, 0, -45},
        {TViewType(42), 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from 1 proves that zeros are really written, also for the unknown type 42,
        // which falls back to the top view's rotation. The custom 3D type gets the isometric
        // angles here, whatever a drag has made of the viewport's own.
        float x = 1, y = 1, z = 1;
        GetViewTypeRotation(c.type, x, y, z);
        EXPECT_EQ(x, c.x) << int(c.type);
        EXPECT_EQ(y, c.y) << int(c.type);
        EXPECT_EQ(z, c.z) << int(c.type);
    }
}

TEST(ViewportMath, LineTypeStipples)
{
    struct Case {
        int type, factor;
        std::uint16_t pattern;
    } cases[] = {{ltSolid, 1, 0xFFFF}, {ltDash, 2, 0x3333},    {ltLongDash, 4, 0x3333},
                 {ltDot, 1, 0x3333},   {ltDashDot, 1, 0x2727}, {ltLongDashDot, 2, 0x2727}};
    for (const Case& c : cases) {
        int factor = 0;
        std::uint16_t pattern = 0;
        ASSERT_TRUE(LineTypeStipple(c.type, factor, pattern));
        EXPECT_EQ(factor, c.factor);
        EXPECT_EQ(pattern, c.pattern);
    }
    // Types outside 0 to 5 are refused on both sides, and the factor the caller passed in stays in
    // place.
    int factor = 7;
    std::uint16_t pattern = 7;
    EXPECT_FALSE(LineTypeStipple(6, factor, pattern));
    EXPECT_FALSE(LineTypeStipple(-1, factor, pattern));
    EXPECT_EQ(factor, 7);
}

// Rectangles {left, top, right, bottom} with y upwards.
TEST(ViewportLayout, OneTwoAndFourViewsTileTheClientArea)
{
    struct Case {
        int count;
        std::vector<TRect> rects;
    } cases[] = {
        {1, {{0, 300, 400, 0}}},
        {2, {{0, 300, 199, 0}, {200, 300, 400, 0}}},
        {4, {{0, 300, 199, 150}, {200, 300, 400, 150}, {0, 149, 199, 0}, {200, 149, 400, 0}}},
        {3, {{0, 300, 400, 0}}},  // not a layout: one view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TViewportSet views;
        LayOut(views, c.count, 400, 300);
        ASSERT_EQ(views.Count(), int(c.rects.size()));
        // Rectangle edges are inclusive, so neighbours must not share one: the left view ends at
        // 199 and the right one starts at 200. In height the upper row ends at 150 and the lower
        // starts at 149.
        for (int i = 0; i < views.Count(); ++i) {
            EXPECT_EQ(views.Viewport(i)->rect, c.rects[i]) << "viewport " << i;
            EXPECT_EQ(views.Viewport(i)->index, i);
        }
        // Every client pixel lies in exactly one viewport.
        int misses = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                int hits = 0;
                // Contains wants y upwards, hence 300 - y for client row y. Summing the hits finds
                // overlaps as well as gaps: a pixel on a shared edge would count 2, one in a gap
                // 0.
                for (int i = 0; i < views.Count(); ++i) hits += views.Viewport(i)->Contains(x, 300 - y);
                misses += hits != 1;
            }
        EXPECT_EQ(misses, 0);
    }
}

TEST(ViewportLayout, ViewportUnderAClientPixel)
{
    TViewportSet views;
    LayOut(views, 4, 400, 300);
    struct Case {
        int x, y, view;
    } cases[] = {
        {0, 0, 0},   {199, 0, 0}, {200, 0, 1}, {399, 0, 1},   {0, 150, 0},
        {0, 151, 2}, {199, 299, 2}, {200, 151, 3}, {399, 299, 3}, {-1, 10, -1},
    };
    // GetViewport takes client pixels with y downwards and turns them over itself. Row 150 becomes
    // 150, still in the upper view, and row 151 becomes 149, in the lower one. A point outside all
    // views gives null, shown here as -1.
    for (const Case& c : cases) {
        const TViewport* vp = views.GetViewport(c.x, c.y);
        EXPECT_EQ(vp ? vp->index : -1, c.view) << c.x << ", " << c.y;
    }
    // With no action armed and selection not allowed, the current viewport follows the pointer, on
    // a press and on a move alike. Pixel 250, 200 lies right of 200 and below the middle, so it is
    // view 3.
    views.Press(250, 200);
    EXPECT_EQ(views.GetViewportIndex(), 3);
    views.Move(20, 20);
    EXPECT_EQ(views.GetViewportIndex(), 0);
}

TEST_F(SingleView, ScreenToPointFlattensByViewType)
{
    // Pixel centres: 0.625 units a pixel in both directions.
    double x, y, z;
    // The fitted volume is 250 units over 400 pixels. Pixel 200 has its centre at 200.5, so x =
    // -125 + 200.5 * 0.625 = 0.3125. Y counts down from the top: 62.5 - 100.5 * 0.625 = -0.3125.
    ASSERT_TRUE(views.ScreenToPoint(200, 100, x, y, z));
    EXPECT_DOUBLE_EQ(x, 0.3125);
    EXPECT_DOUBLE_EQ(y, -0.3125);
    EXPECT_EQ(z, 0);
    ASSERT_TRUE(views.ScreenToPoint(0, 0, x, y, z));
    EXPECT_DOUBLE_EQ(x, -124.6875);
    EXPECT_DOUBLE_EQ(y, 62.1875);

    struct Case {
        TViewType type;
        bool xZero, yZero, zZero;
    } cases[] = {
        {vtTop, false, false, true},    {vtBottom, false, false, true}, {vtLeft, true, false, false},
        {vtRight, true, false, false},  {vtFront, false, true, false},  {vtBack, false, true, false},
        {vtIsometric, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Setting viewType does not turn the view, so the matching rotation is set as well. The
        // type alone decides which coordinate is flattened to 0. Pixel 300, 30 is off centre, so
        // that the other two cannot be 0 by chance.
        vp->viewType = c.type;
        float rx, ry, rz;
        GetViewTypeRotation(c.type, rx, ry, rz);
        vp->SetRotation(rx, ry, rz);
        ASSERT_TRUE(views.ScreenToPoint(300, 30, x, y, z));
        EXPECT_EQ(x == 0, c.xZero);
        EXPECT_EQ(y == 0, c.yZero);
        EXPECT_EQ(z == 0, c.zZero);
    }
    // In the front view the screen's up is the drawing's +Z.
    vp->viewType = vtFront;
    vp->SetRotation(-90, 0, 0);
    ASSERT_TRUE(views.ScreenToPoint(300, 30, x, y, z));
    EXPECT_GT(z, 0);
    EXPECT_GT(x, 0);
}

TEST_F(SingleView, RotateDragTurnsXAndZ)
{
    struct Case {
        int dx, dy;
        float startX, startZ, endX, endZ;
    } cases[] = {
        {40, 20, 0, 0, 5, -10},
        {-40, -20, 0, 0, -5, 10},
        {0, 40, 355, 0, 5, 0},     // above 360 wraps by one turn
        {40, 0, 0, -355, 0, -5},   // below -360 likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // A pixel turns a quarter of a degree: 20 down adds 5 to X, 40 right takes 10 from Z. At
        // 355, 40 down gives 365, which wraps to 5. The 7 shows that a drag leaves Y alone.
        vp->SetRotation(c.startX, 7, c.startZ);
        vp->viewType = vtTop;
        views.Arm(TViewportSet::maRotate);
        Drag(100, 100, 100 + c.dx, 100 + c.dy);
        EXPECT_FLOAT_EQ(vp->rotationX, c.endX);
        EXPECT_FLOAT_EQ(vp->rotationY, 7);
        EXPECT_FLOAT_EQ(vp->rotationZ, c.endZ);
        // A turned view no longer matches its standard type, so the drag makes it custom. The type
        // is therefore set back to top for each case.
        EXPECT_EQ(vp->viewType, vtCustom3D);
        // Release also disarms, so each drag needs its own Arm.
        const auto out = views.Release(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(out.actionFinished, 0);
        EXPECT_EQ(views.Armed(), TViewportSet::maNone);
    }
}

TEST_F(SingleView, CancelRestoresWhatThePressSaved)
{
    views.Arm(TViewportSet::maRotate);
    Drag(100, 100, 140, 120);
    views.CancelMouseAction();
    EXPECT_EQ(vp->rotationX, 0);
    EXPECT_EQ(vp->rotationZ, 0);
    EXPECT_EQ(vp->viewType, vtCustom3D);  // the view type stays
    EXPECT_FALSE(views.InProgress());
    // After a cancel the button may still be down; the release that follows then reports -1, no
    // finished action, instead of ending the drag a second time.
    EXPECT_EQ(views.Release(140, 120).actionFinished, -1);

    views.Arm(TViewportSet::maShift);
    Drag(100, 100, 140, 120);
    views.CancelMouseAction();
    EXPECT_EQ(vp->shiftX, 0);
    EXPECT_EQ(vp->shiftY, 0);

    // The 80 pixel drag up has already raised the scale, so 1 can only come from the value saved
    // at the press.
    views.Arm(TViewportSet::maScale);
    Drag(100, 100, 100, 20);
    views.CancelMouseAction();
    EXPECT_EQ(vp->scale, 1);
}

TEST_F(SingleView, ShiftAndScaleDrags)
{
    views.Arm(TViewportSet::maShift);
    // The drag uses the pixel weight, 200 / 400 = 0.5, not the 0.625 of the fitted volume. Ten
    // right and 20 down give 5 and 10, with down positive as CalcVolume takes it.
    Drag(100, 100, 110, 120);  // 0.5 units a pixel
    EXPECT_DOUBLE_EQ(vp->shiftX, 5);
    EXPECT_DOUBLE_EQ(vp->shiftY, 10);
    views.Release(110, 120);

    views.Arm(TViewportSet::maScale);
    // A pixel changes the scale by 0.0025, so 100 up add 0.25. The moves that follow leave the 200
    // pixel view, and the drag still goes on. A scale that is refused keeps the last accepted one.
    Drag(100, 150, 100, 50);  // 100 pixels up
    EXPECT_FLOAT_EQ(vp->scale, 1.25f);
    views.Move(100, 450);  // 400 down would reach 0.25
    EXPECT_FLOAT_EQ(vp->scale, 0.25f);
    views.Move(100, 550);  // and then below 0: refused
    EXPECT_FLOAT_EQ(vp->scale, 0.25f);
    EXPECT_GT(vp->scale, 0);
}

TEST(ViewportZoom, BoxScalesByTheTighterSideAndCentresIt)
{
    struct Case {
        int w, h;
        float factor;
    } cases[] = {{400, 300, 8}, {400, 200, 8}, {400, 130, 6.5f}};
    // The box is 50 x 20 pixels. The width allows 400 / 50 = 8 and the height 300 / 20 = 15, 200 /
    // 20 = 10 or 130 / 20 = 6.5. The smaller factor wins, so the whole box stays in view; only the
    // lowest window is bound by its height.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TViewportSet views;
        LayOut(views, 1, c.w, c.h);
        TViewport* vp = views.Viewport(0);
        vp->SetRange(-100, 100, -50, 50, -1, 1);
        // The box's centre in window coordinates (y up).
        const TPointEx before = vp->Unproject(125, c.h - 110);

        views.Arm(TViewportSet::maZoom);
        views.Press(100, 100);
        views.Move(150, 120);
        EXPECT_EQ(views.RubberBand(), (TRect{100, 100, 150, 120}));
        const auto out = views.Release(150, 120);
        EXPECT_TRUE(out.redraw);
        EXPECT_EQ(out.actionFinished, 0);
        EXPECT_FLOAT_EQ(vp->scale, c.factor);
        // What was under the box's centre is now under the view's centre.
        const TPointEx after = vp->Unproject(c.w / 2.0, c.h / 2.0);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
}

TEST(ViewportZoom, ZeroSizeBoxIsRefused)
{
    TViewportSet views;
    LayOut(views, 1, 400, 300);
    TViewport* vp = views.Viewport(0);
    struct Case {
        int x1, y1;
    } cases[] = {{100, 100}, {150, 100}, {100, 130}};
    // A side of zero would make the scale a division by zero. A click, a flat box and a narrow box
    // must all leave scale and shift alone, so that one loop can go on to the next case without a
    // new viewport.
    for (const Case& c : cases) {
        views.Arm(TViewportSet::maZoom);
        views.Press(100, 100);
        views.Move(c.x1, c.y1);
        const auto out = views.Release(c.x1, c.y1);
        EXPECT_FALSE(out.redraw);
        EXPECT_EQ(out.actionFinished, 0);  // the action still ends
        EXPECT_EQ(vp->scale, 1);
        EXPECT_EQ(vp->shiftX, 0);
        EXPECT_EQ(vp->shiftY, 0);
    }
    // ZoomToRect makes the same checks when called directly, and takes a null viewport as a
    // refusal.
    EXPECT_FALSE(views.ZoomToRect(vp, {10, 10, 10, 50}));
    EXPECT_FALSE(views.ZoomToRect(nullptr, {10, 10, 20, 50}));
}

// Shifts lie in the screen plane: a zoom box centres what it framed in a
// rotated view as well.
TEST(ViewportZoom, BoxCentresItsContentInRotatedViews)
{
    for (TViewType type : {vtFront, vtRight, vtIsometric}) {
        SCOPED_TRACE(int(type));
        TViewportSet views;
        LayOut(views, 1, 400, 300);
        TViewport* vp = views.Viewport(0);
        vp->SetRange(-100, 100, -50, 50, -20, 20);
        vp->viewType = type;
        float rx, ry, rz;
        GetViewTypeRotation(type, rx, ry, rz);
        vp->SetRotation(rx, ry, rz);
        // Taken before the zoom, since Unproject depends on the current scale and shift. The box's
        // centre is 275, 75 in client pixels, so y is turned over. All three coordinates are
        // compared, because the screen plane cuts across the drawing's axes here.
        const TPointEx before = vp->Unproject(275, 300 - 75);
        ASSERT_TRUE(views.ZoomToRect(vp, {250, 60, 300, 90}));
        const TPointEx after = vp->Unproject(200, 150);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
        EXPECT_NEAR(after.z, before.z, 1e-9);
    }
}

TEST(ViewportSelection, RubberBandFollowsThePointer)
{
    TViewportSet views;
    LayOut(views, 1, 400, 300);
    views.AllowSelection = true;
    views.Press(100, 100);
    EXPECT_TRUE(views.Selecting);
    views.Move(150, 120);
    EXPECT_EQ(views.RubberBand(), (TRect{100, 100, 150, 120}));
    // Moving back shrinks from the far edge; the press point is no anchor.
    views.Move(130, 110);
    EXPECT_EQ(views.RubberBand(), (TRect{100, 100, 130, 110}));
    // Only the left and top edges move out to the pointer; right and bottom stay at 130 and 110. A
    // band anchored at the press would be 90, 95, 100, 100 instead.
    views.Move(90, 95);
    EXPECT_EQ(views.RubberBand(), (TRect{90, 95, 130, 110}));
    const auto out = views.Release(90, 95);
    EXPECT_TRUE(out.selectFinished);
    EXPECT_EQ(out.selectViewport, 0);
    EXPECT_EQ(out.selectRect, (TRect{90, 95, 130, 110}));
    EXPECT_FALSE(views.Selecting);

    // A click gives a rectangle of one point.
    views.Press(10, 20);
    const auto click = views.Release(10, 20);
    EXPECT_TRUE(click.selectFinished);
    EXPECT_EQ(click.selectRect, (TRect{10, 20, 10, 20}));
}

TEST(ViewportSelection, OnlyTopViewsSelectAndOnlyWithViewports)
{
    // Resize without InitViewports leaves the set empty. Presses must then start neither a
    // selection nor an armed action, as there is no viewport to act on.
    TViewportSet none;
    none.AllowSelection = true;
    none.Resize(400, 300);
    none.Press(10, 10);
    EXPECT_FALSE(none.Selecting);
    none.Arm(TViewportSet::maRotate);
    none.Press(10, 10);
    EXPECT_FALSE(none.InProgress());

    TViewportSet views;
    LayOut(views, 2, 400, 300);
    views.AllowSelection = true;
    // Two views side by side split at x = 200, so the press at 300 lands in the front view and the
    // one at 100 in the top view. The view under the press decides, not the set as a whole.
    views.Viewport(1)->viewType = vtFront;
    views.Press(300, 10);
    EXPECT_FALSE(views.Selecting);
    EXPECT_FALSE(views.Release(300, 10).selectFinished);
    views.Press(100, 10);
    EXPECT_TRUE(views.Selecting);

    TViewportSet closed;
    LayOut(closed, 1, 400, 300);
    closed.Press(10, 10);  // selection not allowed
    EXPECT_FALSE(closed.Selecting);
}

// The owner may drop the rectangle that a press just started.
TEST(ViewportSelection, ClearedSelectionReportsNothing)
{
    TViewportSet views;
    LayOut(views, 1, 400, 300);
    views.AllowSelection = true;
    views.Press(10, 10);
    // Selecting is open to the owner, so Move and Release have to look at it each time: the move
    // must not start the rectangle again, and the release must not hand over a stale one.
    views.Selecting = false;
    views.Move(50, 50);
    EXPECT_FALSE(views.Release(50, 50).selectFinished);
}
