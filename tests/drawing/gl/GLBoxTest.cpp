// The OpenGL view control on a real (Xvfb) display: pixels read back from
// its frame buffer, display lists, picking through the selection buffer,
// unprojection, mouse events and the re-created context. With
// TORVANE_TEST_SHOTS naming a folder, the views are saved there as PNG.
#include "drawing/GLBox.h"
#include "drawing/GLStyle.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Colours keep red in the lowest byte and blue in the third, the reverse of Qt's order.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF;

// Swaps the byte order for Qt: 0x00402010 gives red 0x10, green 0x20 and blue 0x40.
QRgb Rgb(std::uint32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

// The top byte is masked off on both sides, because qRgb sets it to 0xFF while the frame buffer's
// alpha may differ. The point must lie inside the image; CountColour checks that before calling.
bool Is(const QImage& image, int x, int y, std::uint32_t colour)
{
    return (image.pixel(x, y) & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF);
}

// Pixels of the colour within a box of the image.
int CountColour(const QImage& image, const QRect& box, std::uint32_t colour)
{
    int count = 0;
    // QRect's bottom and right are the last row and column inside the box, hence the "<=". Parts
    // of the box outside the image are skipped.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && Is(image, x, y, colour)) ++count;
    return count;
}

// Mouse events go straight to the control: several test processes share one
// X server, so nothing here may depend on where the real pointer is.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers keys = {})
{
    // A move has no button of its own but reports the left one as held, so the control sees a
    // drag. A release is the opposite: it names the button and holds none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // sendEvent returns only after the control has handled the event, so signals and state can be
    // checked on the very next line.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {}) { SendMouse(w, QEvent::MouseButtonPress, p, keys); }
void Move(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p); }
void Release(QWidget* w, QPoint p, Qt::KeyboardModifiers keys = {})
{
    SendMouse(w, QEvent::MouseButtonRelease, p, keys);
}

void SaveShot(const QImage& image, const char* name)
{
    // Nothing is written unless the variable is set, and a failed save is ignored: the pictures
    // are for looking at and decide no test.
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) image.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

class GLBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<TGLBox>();
        box->resize(400, 200);
        box->show();
        // Without a window or a context the test is skipped, not failed, and its body does not
        // run.
        if (!testsupport::WaitExposed(*box) || !box->MakeCurrent()) GTEST_SKIP() << "no OpenGL window";
        box->MakeUncurrent();
        // The tests use widget positions as image pixels, which only holds at a ratio of 1.
        ASSERT_DOUBLE_EQ(box->devicePixelRatioF(), 1.0);
        box->InitViewports(1);
        box->SetRange(0, -100, 100, -50, 50, -1, 1);
        // The view is noted before the scene runs, so painting is recorded even in tests that set
        // no scene.
        QObject::connect(box.get(), &TGLBox::Paint, [this](int view) {
            painted.push_back(view);
            if (scene) scene(view);
        });
    }

    QImage Grab()
    {
        // Earlier frames, such as the one from showing the window, must not count. grabFramebuffer
        // then renders at once and fires Paint for each view that can be drawn.
        painted.clear();
        return box->grabFramebuffer();
    }

    std::unique_ptr<TGLBox> box;
    // Called during painting, with the control's context current. Several tests capture their
    // locals by reference, so such a scene is valid only while that test body runs.
    std::function<void(int)> scene;
    std::vector<int> painted;
};

} // namespace

// X -100..100 and Y -50..50 fill 80 % of a 400 × 200 view: 1.6 pixels a unit.
TEST_F(GLBoxTest, SceneLandsWhereTheViewMathsSay)
{
    box->SetBackgroundColor(0x00402010);
    scene = [](int) {
        GLSetColor(White);
        glBegin(GL_LINES);
        // 0.3 units is 0.48 pixels above the middle, which puts the line at 99.52, inside row 99.
        // At exactly 0 it would fall on the edge between two rows. Its ends at -50 and 50 land on
        // pixels 120 and 280.
        glVertex2d(-50, 0.3);
        glVertex2d(50, 0.3);
        glEnd();
        glBegin(GL_POINTS);
        glVertex2d(100, 50);  // the range's corner
        glEnd();
    };
    const QImage image = Grab();
    ASSERT_EQ(image.size(), QSize(400, 200));
    EXPECT_EQ(painted, std::vector<int>{0});
    EXPECT_TRUE(Is(image, 5, 5, 0x00402010));
    EXPECT_TRUE(Is(image, 200, 99, White));
    EXPECT_TRUE(Is(image, 121, 99, White));
    EXPECT_TRUE(Is(image, 279, 99, White));
    EXPECT_FALSE(Is(image, 110, 99, White));
    EXPECT_FALSE(Is(image, 290, 99, White));
    // 200 + 1.6 × 100 = 360 and 100 - 1.6 × 50 = 20. The box reaches two pixels to each side, so a
    // misplaced or doubled point shows up as a wrong count.
    EXPECT_EQ(CountColour(image, QRect(358, 18, 5, 5), White), 1);  // (360, 20)
}

TEST_F(GLBoxTest, EachViewportPaintsItsOwnQuarter)
{
    box->resize(400, 300);
    // Lets the resize be handled before the viewports are laid out in the new size.
    QApplication::processEvents();
    box->InitViewports(4);
    const std::uint32_t colours[4] = {Red, Green, Blue, White};
    for (int i = 0; i < 4; ++i) box->SetRange(i, -1, 1, -1, 1, -1, 1);
    scene = [&](int view) {
        GLSetColor(colours[view]);
        // The rectangle is twice the range in both directions, so it reaches well beyond what the
        // view must show. Colour spilling into a neighbour painted earlier would spoil that
        // neighbour's sample.
        glRectd(-2, -2, 2, 2);
    };
    const QImage image = Grab();
    EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 3}));
    // The samples are the centres of the 200 × 150 quarters: views 0 and 1 on top, 2 and 3 below.
    EXPECT_TRUE(Is(image, 100, 75, Red));
    EXPECT_TRUE(Is(image, 300, 75, Green));
    EXPECT_TRUE(Is(image, 100, 225, Blue));
    EXPECT_TRUE(Is(image, 300, 225, White));

    // Two views stand side by side over the full height, so the samples move to row 150. The
    // ranges are set again for the new layout.
    box->InitViewports(2);
    for (int i = 0; i < 2; ++i) box->SetRange(i, -1, 1, -1, 1, -1, 1);
    const QImage two = Grab();
    EXPECT_TRUE(Is(two, 100, 150, Red));
    EXPECT_TRUE(Is(two, 300, 150, Green));
}

// A view that cannot be set up is left out instead of drawing garbage.
TEST_F(GLBoxTest, DegenerateViewIsNotPainted)
{
    box->InitViewports(2);
    box->SetRange(0, -1, 1, -1, 1, -1, 1);
    // X runs from 3 to 3, a width of zero that no scale can fit to the view.
    box->SetRange(1, 3, 3, -1, 1, -1, 1);
    Grab();
    EXPECT_EQ(painted, std::vector<int>{0});
}

TEST_F(GLBoxTest, AxesGridAndLegendInTheirColours)
{
    const std::uint32_t axes = 0x00C0C0C0, grid = 0x00008080;
    box->SetAxes(0, atLong, false, axes, ltSolid);
    box->SetGrid(0, true, 25, 25, grid, ltSolid);
    QImage image = Grab();
    // Axes to 0.9 of the range: X from -90 to 90 is pixels 56 .. 344.
    EXPECT_TRUE(Is(image, 100, 100, axes) || Is(image, 100, 99, axes));
    // The axes run along the middle of the view, on the edge between pixels 199 and 200 (99 and
    // 100 for rows). Either side is a correct result, so both are accepted.
    EXPECT_TRUE(Is(image, 200, 60, axes) || Is(image, 199, 60, axes));
    EXPECT_FALSE(Is(image, 30, 100, axes) || Is(image, 30, 99, axes));
    // The letter X right of the axis end, Y above the other; no Z in a top view.
    EXPECT_GT(CountColour(image, QRect(344, 85, 20, 16), axes), 5);
    EXPECT_GT(CountColour(image, QRect(195, 5, 20, 20), axes), 5);
    // Grid lines every 25 units (40 pixels), over the range only.
    EXPECT_TRUE(Is(image, 240, 30, grid) || Is(image, 239, 30, grid));
    EXPECT_FALSE(Is(image, 20, 30, grid) || Is(image, 19, 30, grid));
    SaveShot(image, "glbox-axes-grid");

    // Legend alone: a small cross in the lower-left corner, no main axes.
    box->SetAxes(0, atNone, true, axes, ltSolid);
    box->SetGrid(0, false, 25, 25, grid, ltSolid);
    image = Grab();
    // Only a minimum number of pixels is asked for, which leaves the exact shape of the cross and
    // its letters open.
    EXPECT_GT(CountColour(image, QRect(0, 170, 30, 30), axes), 10);
    // This box takes in everything right of column 60 and above row 170, so a main axis through
    // the middle would be counted.
    EXPECT_EQ(CountColour(image, QRect(60, 0, 340, 170), axes), 0);
}

TEST_F(GLBoxTest, DisplayListsAreMadeAndFreedInPairs)
{
    // Display lists belong to a context, so making, testing and deleting them all need it to be
    // current.
    ASSERT_TRUE(box->MakeCurrent());
    // Whatever is drawn from here to EndList is recorded under the returned number.
    const unsigned a = box->StartList(false);
    GLSetColor(Green);
    glRectd(-10, -10, 10, 10);
    box->EndList();
    // An empty list still gets a number of its own and counts as one.
    const unsigned b = box->StartList(false);
    box->EndList();
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(box->ListCount(), 2);
    box->DeleteList(b);
    box->DeleteList(b);        // once only
    box->DeleteList(987654);   // never made
    // The glyph lists are not among those handed out by StartList, so this call must leave them
    // alone. The check for 'X' below proves it, as each glyph is found at the base plus its
    // character code.
    box->DeleteList(box->FontListBase());  // not the control's to free this way
    // Four delete calls take the count from 2 to 1: only the first names a list that StartList
    // made and that still exists.
    EXPECT_EQ(box->ListCount(), 1);
    EXPECT_EQ(glIsList(b), GL_FALSE);
    EXPECT_EQ(glIsList(a), GL_TRUE);
    EXPECT_EQ(glIsList(box->FontListBase() + 'X'), GL_TRUE);
    box->MakeUncurrent();

    scene = [&](int) { box->DisplayList(a); };
    const QImage image = Grab();
    // The recorded square of 10 units each way covers 16 pixels around the centre.
    EXPECT_TRUE(Is(image, 200, 100, Green));

    ASSERT_TRUE(box->MakeCurrent());
    box->DeleteList(a);
    box->MakeUncurrent();
    EXPECT_EQ(box->ListCount(), 0);
}

// Picking renders into the selection buffer through the viewport's own
// projection after a pick matrix.
TEST_F(GLBoxTest, PickingThroughTheSelectionBuffer)
{
    TLineEntity horizontal(-80, 0, 0, 80, 0, 0);
    TArcEntity circle(TPointEx(50, 20, 0), 10, 3);
    GLUquadric* quadric = nullptr;
    // Returns the names of the entities that touch a box of 5 × 5 pixels around the given point.
    // An empty result means no hit, or no context.
    auto pick = [&](int x, int y) {
        std::vector<GLuint> hits;
        if (!box->MakeCurrent()) return hits;
        // Made on the first call, when a context is sure to be current, then shared by later calls
        // and freed at the end of the test.
        if (!quadric) {
            quadric = gluNewQuadric();
            gluQuadricDrawStyle(quadric, GLU_LINE);
        }
        TViewport* vp = box->GetViewport(x, y);
        GLuint buffer[64];
        // OpenGL wants the buffer before it enters selection mode; the other order is an error.
        glSelectBuffer(64, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        // glLoadName replaces the top of the name stack and fails on an empty one, so a
        // placeholder goes in first.
        glPushName(0);
        // This has to come before the viewport is read, since the pick matrix needs the rectangle
        // of this view.
        vp->Prepare(true);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The pick matrix must be multiplied in ahead of the view's projection, so SetProjection
        // follows without another glLoadIdentity. The height minus y is needed because OpenGL
        // counts rows from the bottom.
        gluPickMatrix(x, box->DeviceHeight() - y, 5, 5, viewport);
        vp->SetProjection();
        vp->ApplyRotation();
        glLoadName(1);
        horizontal.Draw(quadric, 0, false, 1, nullptr);
        glLoadName(2);
        circle.Draw(quadric, 0, false, 1, nullptr);
        // Leaving selection mode returns the number of hit records. An overflowing buffer gives
        // -1, and the loop below then does nothing.
        const GLint count = glRenderMode(GL_RENDER);
        for (GLint i = 0, at = 0; i < count; ++i) {
            // A record holds the number of names, the nearest and farthest depth, then the names.
            // With one name each, a record takes 4 entries: the name is at offset 3, and the next
            // record starts at 3 + 1.
            hits.push_back(buffer[at + 3]);
            at += 3 + buffer[at];
        }
        box->MakeUncurrent();
        return hits;
    };
    // Pixels: x = 200 + 1.6 X, y = 100 - 1.6 Y.
    EXPECT_EQ(pick(150, 100), std::vector<GLuint>{1});
    // 200 + 1.6 × 60 = 296 and 100 - 1.6 × 20 = 68.
    EXPECT_EQ(pick(296, 68), std::vector<GLuint>{2});  // (60, 20) on the circle
    // The outline is 16 pixels away from the centre, far outside the pick box; the inside of a
    // circle does not count as a hit.
    EXPECT_EQ(pick(280, 68), std::vector<GLuint>{});   // its centre
    EXPECT_EQ(pick(20, 20), std::vector<GLuint>{});
    if (quadric) {
        box->MakeCurrent();
        gluDeleteQuadric(quadric);
        box->MakeUncurrent();
    }
}

// The control's own unprojection is what gluUnProject gives at mid depth.
TEST_F(GLBoxTest, UnprojectionAgreesWithGlu)
{
    for (TViewType type : {vtTop, vtIsometric, vtFront}) {
        SCOPED_TRACE(int(type));
        TViewport* vp = box->Viewport(0);
        vp->viewType = type;
        float rx, ry, rz;
        GetViewTypeRotation(type, rx, ry, rz);
        // The extra 10 degrees keep the view off its standard position, where a swapped or missing
        // rotation could go unnoticed.
        box->SetRotation(0, rx, ry, rz + 10);
        // The scale and the two unequal shifts make sure these are undone as well.
        box->SetScale(0, 1.5f, 12, -7);
        for (QPoint p : {QPoint(0, 0), QPoint(123, 45), QPoint(399, 199)}) {
            ASSERT_TRUE(box->MakeCurrent());
            // Loads the view's matrices into OpenGL, from where they are read back for
            // gluUnProject.
            vp->Prepare(true);
            GLint viewport[4];
            GLdouble model[16], projection[16], x, y, z;
            glGetIntegerv(GL_VIEWPORT, viewport);
            glGetDoublev(GL_MODELVIEW_MATRIX, model);
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            // Adding 0.5 aims at the middle of the pixel, and y is flipped to count from the
            // bottom. The third 0.5 is the window depth halfway between the near and far planes.
            ASSERT_TRUE(gluUnProject(p.x() + 0.5, box->DeviceHeight() - p.y() - 0.5, 0.5, model, projection,
                                     viewport, &x, &y, &z));
            box->MakeUncurrent();
            // Runs after the context was released, so it has to work from the viewport's own data.
            const TPointEx own = vp->Unproject(p.x() + 0.5, box->DeviceHeight() - p.y() - 0.5);
            EXPECT_NEAR(own.x, x, 1e-3);
            EXPECT_NEAR(own.y, y, 1e-3);
            EXPECT_NEAR(own.z, z, 1e-3);
        }
    }
}

TEST_F(GLBoxTest, MouseDragsReachTheViewAndTheOwner)
{
    QSignalSpy finished(box.get(), &TGLBox::MouseActionFinished);
    QSignalSpy down(box.get(), &TGLBox::MouseDown);
    QSignalSpy up(box.get(), &TGLBox::MouseUp);
    QSignalSpy position(box.get(), &TGLBox::MousePosChange);

    box->StartRotation();
    Press(box.get(), QPoint(100, 100));
    Move(box.get(), QPoint(140, 120));
    Release(box.get(), QPoint(140, 120));
    float x, y, z;
    box->GetRotation(0, x, y, z);
    // A quarter of a degree per pixel: 20 pixels down give 5 about X, and 40 pixels to the right
    // give -10 about Z.
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(z, -10);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toInt(), 0);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down[0][1].toInt(), 100);
    ASSERT_GE(position.count(), 1);

    // The pointer's drawing coordinates in a top view.
    box->Viewport(0)->viewType = vtTop;
    box->SetRotation(0, 0, 0, 0);
    position.clear();
    Move(box.get(), QPoint(40, 180));
    ASSERT_EQ(position.count(), 1);
    // Taken at the pixel's middle: (40.5 - 200) / 1.6 = -99.6875 and (100 - 180.5) / 1.6 =
    // -50.3125.
    EXPECT_NEAR(position[0][0].toDouble(), -99.6875, 1e-9);
    EXPECT_NEAR(position[0][1].toDouble(), -50.3125, 1e-9);
    EXPECT_EQ(position[0][2].toDouble(), 0.0);

    // The zoom box.
    box->StartZooming();
    Press(box.get(), QPoint(100, 100));
    Move(box.get(), QPoint(150, 120));
    EXPECT_TRUE(box->findChild<QRubberBand*>()->isVisible());
    Release(box.get(), QPoint(150, 120));
    EXPECT_FALSE(box->findChild<QRubberBand*>()->isVisible());
    float scale;
    double sx, sy;
    box->GetScale(0, scale, sx, sy);
    // The box is 50 × 20 pixels in a view of 400 × 200. The width allows 400 / 50 = 8 and the
    // height 200 / 20 = 10; the smaller factor wins, so the whole box stays visible.
    EXPECT_FLOAT_EQ(scale, 8);
    // One for the rotation and one for the zoom; the plain move between them ends no action.
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(GLBoxTest, SelectionRectangle)
{
    QSignalSpy selected(box.get(), &TGLBox::SelectFinished);
    box->SetAllowSelection(true);
    Press(box.get(), QPoint(30, 40), Qt::ShiftModifier);
    EXPECT_TRUE(box->Selecting());
    Move(box.get(), QPoint(90, 70));
    const QRubberBand* band = box->findChild<QRubberBand*>();
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(band->geometry().topLeft(), QPoint(30, 40));
    Release(box.get(), QPoint(90, 70), Qt::ShiftModifier);
    ASSERT_EQ(selected.count(), 1);
    // The state may hold other bits, such as the mouse button, so only the shift bit is compared.
    EXPECT_EQ(selected[0][0].value<TShiftState>() & ssShift, ssShift);
    EXPECT_EQ(selected[0][1].toInt(), 0);
    const TRect rect = selected[0][2].value<TRect>();
    EXPECT_EQ(rect, (TRect{30, 40, 90, 70}));
    EXPECT_FALSE(band->isVisible());

    // The owner may drop the rectangle while handling the press.
    auto drop = QObject::connect(box.get(), &TGLBox::MouseDown, [this] { box->SetSelecting(false); });
    Press(box.get(), QPoint(30, 40));
    Move(box.get(), QPoint(90, 70));
    Release(box.get(), QPoint(90, 70));
    // Still the one from the first drag: a dropped rectangle is not reported on release.
    EXPECT_EQ(selected.count(), 1);
    QObject::disconnect(drop);
}

// Moving the control to another window re-creates its context: the owner is
// told to rebuild its lists, and the control's own glyphs come back.
TEST_F(GLBoxTest, RecreatedContextAsksForNewLists)
{
    QSignalSpy reset(box.get(), &TGLBox::ContextReset);
    ASSERT_TRUE(box->MakeCurrent());
    // The list exists only to be lost, so that the count has something to fall from.
    box->StartList(false);
    box->EndList();
    box->MakeUncurrent();
    EXPECT_EQ(box->ListCount(), 1);

    QMainWindow window;
    window.resize(500, 300);
    // The window takes ownership of its central widget, so the fixture has to let go or the
    // control would be deleted twice. From here on box is null, and the control is reached through
    // the window.
    window.setCentralWidget(box.release());
    window.show();
    ASSERT_TRUE(testsupport::WaitExposed(window));
    TGLBox* moved = static_cast<TGLBox*>(window.centralWidget());
    // Forces a frame, so the new context is certain to be set up before the checks.
    moved->grabFramebuffer();
    EXPECT_GE(reset.count(), 1);
    // The old list went with the old context, and its number must no longer be counted or freed.
    EXPECT_EQ(moved->ListCount(), 0);
    EXPECT_NE(moved->FontListBase(), 0u);
}

// One, two and four views of a few entities with axes, grid and legend.
TEST_F(GLBoxTest, ViewLayoutsShot)
{
    box->resize(600, 400);
    QApplication::processEvents();
    TLineEntity l1(-60, -30, 0, 40, -30, 0), l2(40, -30, 0, 40, 20, 0), l3(40, 20, 0, -60, 20, 0);
    // The arc closes the outline on the left: it runs from the end of l3 at (-60, 20) to the start
    // of l1 at (-60, -30), around a centre 25 units from both.
    TArcEntity arc(TPointEx(-60, 20, 0), TPointEx(-60, -30, 0), TPointEx(-60, -5, 0), -1, 3);
    TArcEntity circle(TPointEx(70, 30, 0), 12, 3);
    GLUquadric* quadric = nullptr;
    scene = [&](int) {
        // The quadric is made inside the scene because the context is current while painting; all
        // layouts share it.
        if (!quadric) {
            quadric = gluNewQuadric();
            gluQuadricDrawStyle(quadric, GLU_LINE);
        }
        GLSetColor(0x0000FFFF);  // yellow
        for (TGeomEntity* e : std::initializer_list<TGeomEntity*>{&l1, &l2, &l3, &arc, &circle})
            e->Draw(quadric, 0, true, 0.5, nullptr);
    };
    const TViewType types[4] = {vtTop, vtFront, vtRight, vtIsometric};
    for (int count : {1, 2, 4}) {
        SCOPED_TRACE(count);
        box->InitViewports(count);
        for (int i = 0; i < count; ++i) {
            box->SetRange(i, -100, 100, -50, 50, -20, 20);
            box->SetViewportType(i, types[i]);
            float rx, ry, rz;
            GetViewTypeRotation(types[i], rx, ry, rz);
            box->SetRotation(i, rx, ry, rz);
            box->SetAxes(i, atLong, true, 0x00C0C0C0, ltSolid);
            // Only the first view, the top view, gets a grid.
            box->SetGrid(i, i == 0, 10, 10, 0x00606060, ltDot);
        }
        const QImage image = Grab();
        EXPECT_EQ(int(painted.size()), count);
        SaveShot(image, count == 1 ? "glbox-one-view" : count == 2 ? "glbox-two-views" : "glbox-four-views");
        // The scene's yellow shows in every view.
        for (int i = 0; i < count; ++i) {
            const TViewport* vp = box->Viewport(i);
            // The viewport's rectangle counts rows from the bottom and the image from the top, so
            // the upper edge becomes the device height minus top.
            const QRect area(vp->rect.left, box->DeviceHeight() - vp->rect.top, vp->PixelWidth(),
                             vp->PixelHeight());
            EXPECT_GT(CountColour(image, area, 0x0000FFFF), 20) << "view " << i;
        }
    }
    if (quadric) {
        box->MakeCurrent();
        gluDeleteQuadric(quadric);
        box->MakeUncurrent();
    }
}

// Zoom All of the control: each viewport zoomed to the rectangle of its
// range's extremes read as client pixels.
TEST_F(GLBoxTest, ZoomAllZoomsEachViewportToItsRange)
{
    // X -100..100, Y -50..50: a 200 × 100 rectangle in a 400 × 200 view.
    box->ZoomAll();
    float scale;
    double sx, sy;
    box->GetScale(0, scale, sx, sy);
    // 400 / 200 and 200 / 100 both give 2.
    EXPECT_FLOAT_EQ(scale, 2);

    // Four viewports of about 200 × 100, each with a 100 × 50 rectangle.
    box->InitViewports(4);
    for (int view = 0; view < 4; ++view) box->SetRange(view, -50, 50, -25, 25, -1, 1);
    box->ZoomAll();
    for (int view = 0; view < 4; ++view) {
        const TRect& r = box->Viewport(view)->rect;
        // The smaller of the two factors keeps the whole rectangle in view. The absolute values
        // make the sizes independent of which edge has the larger number.
        const double expected = std::min(std::abs(r.right - r.left) / 100.0, std::abs(r.top - r.bottom) / 50.0);
        box->GetScale(view, scale, sx, sy);
        EXPECT_NEAR(scale, expected, 1e-5) << view;
        // The expected value comes from the control's own rectangles. This separate bound catches
        // viewports that were laid out too small, which the comparison above would accept.
        EXPECT_GT(scale, 1.9) << view;
    }
}
