// Entities drawing themselves into an OpenGL 1.1 context: the pixels read
// back show where the lines, arcs, arrows and face outlines went.
#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int Size = 400;  // pixels; the scene spans 0..100 drawing units

// One context, surface, framebuffer and quadric serve all the tests, as they are static and made
// once for the suite. Render sets up the view, colour and modes anew before each drawing, so the
// tests don't depend on their order.
class EntityDraw : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        // Render uses the matrix stack and glColor, which a core profile no longer has.
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setVersion(2, 1);
        context_ = new QOpenGLContext;
        context_->setFormat(format);
        surface_ = new QOffscreenSurface;
        surface_->setFormat(format);
        surface_->create();
        // On failure fbo_ stays null, and that is what SetUp looks at to skip each test. A machine
        // without OpenGL thus reports skips, not failures.
        if (!context_->create() || !context_->makeCurrent(surface_)) return;
        fbo_ = new QOpenGLFramebufferObject(Size, Size);
        quadric_ = gluNewQuadric();
    }

    static void TearDownTestSuite()
    {
        // The quadric and the framebuffer go while the context is still current, since the
        // framebuffer owns objects in it. Only then is the context released and deleted, and the
        // surface it was current on goes last.
        if (quadric_) gluDeleteQuadric(quadric_);
        delete fbo_;
        if (context_) context_->doneCurrent();
        delete context_;
        delete surface_;
        // The pointers are cleared because the suite can be set up again in the same process, for
        // instance when the tests are repeated. If that setup failed, an old fbo_ would keep SetUp
        // from skipping.
        quadric_ = nullptr;
        fbo_ = nullptr;
        context_ = nullptr;
        surface_ = nullptr;
    }

    void SetUp() override
    {
        if (!fbo_) GTEST_SKIP() << "no OpenGL context";
    }

    // Clears to black, sets a 0..100 view and draws in white.
    QImage Render(const std::function<void()>& draw, const char* shotName = nullptr)
    {
        context_->makeCurrent(surface_);
        fbo_->bind();
        glViewport(0, 0, Size, Size);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Without depth test and lighting, whatever is drawn shows in plain white, which the
        // brightness test in Lit relies on.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One drawing unit is 4 pixels, with y pointing up. Anything with z between -100 and 100
        // is visible.
        glOrtho(0, 100, 0, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1, 1, 1);
        draw();
        glFinish();
        // An error raised by the drawing code fails the test here, even if the pixels happen to
        // look right.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        QImage image = fbo_->toImage();
        fbo_->release();
        // A picture is saved only if the variable is set and the test passed a name.
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"); dir && shotName)
            image.save(QString::fromUtf8(dir) + "/" + shotName + ".png");
        return image;
    }

    // Any lit pixel within `radius` pixels of the drawing point (x, y).
    static bool Lit(const QImage& image, double x, double y, int radius = 1)
    {
        // Image rows count from the top while y counts from the bottom, hence the flip. The point
        // (84, 52.5) becomes column 336 and row 399 - 210 = 189.
        const int px = int(x * Size / 100), py = Size - 1 - int(y * Size / 100);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int ix = px + dx, iy = py + dy;
                // Pixels outside the image are passed over, so points near the border can be asked
                // for. A radius of 1 allows for rounding on thin lines, 0 asks for one exact pixel
                // inside a solid shape, and larger ones make a check for darkness stricter.
                if (ix >= 0 && iy >= 0 && ix < Size && iy < Size && qGray(image.pixel(ix, iy)) > 128) return true;
            }
        return false;
    }

    static QOpenGLContext* context_;
    static QOffscreenSurface* surface_;
    static QOpenGLFramebufferObject* fbo_;
    static GLUquadric* quadric_;
};

QOpenGLContext* EntityDraw::context_ = nullptr;
QOffscreenSurface* EntityDraw::surface_ = nullptr;
QOpenGLFramebufferObject* EntityDraw::fbo_ = nullptr;
GLUquadric* EntityDraw::quadric_ = nullptr;

} // namespace

TEST_F(EntityDraw, LineAndItsArrowAtTheEndOfTravel)
{
    // An arrow of size 1 reaches 8 units back from its tip and 4 to each side.
    TLineEntity line(10, 50, 0, 90, 50, 0);
    const QImage plain = Render([&] { line.Draw(quadric_, 0, false, 1, nullptr); });
    EXPECT_TRUE(Lit(plain, 50, 50));
    EXPECT_TRUE(Lit(plain, 12, 50));
    EXPECT_FALSE(Lit(plain, 50, 55, 2));
    // This point is 2.5 units off the line, where only an arrow can light it. It must be dark
    // here, or the check with the arrow would prove nothing.
    EXPECT_FALSE(Lit(plain, 84, 52.5, 0));

    // The arrow's tip sits at the end, its body behind it along the line.
    const QImage arrow = Render([&] { line.Draw(quadric_, 0, true, 1, nullptr); });
    // With the tip at x = 90, x = 84 is 6 units behind it and within the arrow's length of 8. One
    // point on each side of the line shows that the arrow covers both.
    EXPECT_TRUE(Lit(arrow, 84, 52.5, 0));
    EXPECT_TRUE(Lit(arrow, 84, 47.5, 0));
    // x = 94 is past the tip, and x = 16 is where an arrow at the wrong end would be.
    EXPECT_FALSE(Lit(arrow, 94, 52.5, 0));
    EXPECT_FALSE(Lit(arrow, 16, 52.5, 0));

    // Run backwards by the task: the arrow moves to the start, pointing back.
    TContour contour("Contour1", "");
    // The direction is kept for an owner, so the line first gets the contour as owner, and the
    // drawing below names the same contour.
    line.AddOwner(&contour, true, 100);
    line.SetSwap(&contour, 1);
    const QImage back = Render([&] { line.Draw(quadric_, 0, true, 1, &contour); });
    EXPECT_TRUE(Lit(back, 16, 52.5, 0));
    EXPECT_FALSE(Lit(back, 84, 52.5, 0));
    EXPECT_FALSE(Lit(back, 6, 52.5, 0));
}

TEST_F(EntityDraw, VerticalLineArrowPointsUp)
{
    // A line without any extent in x has no slope dy/dx, so the arrow's direction can't come from
    // that quotient alone.
    TLineEntity line(50, 10, 0, 50, 90, 0);
    const QImage image = Render([&] { line.Draw(quadric_, 0, true, 1, nullptr); });
    EXPECT_TRUE(Lit(image, 52.5, 84, 0));
    EXPECT_FALSE(Lit(image, 52.5, 94, 0));
    EXPECT_FALSE(Lit(image, 52.5, 16, 0));
}

// GLU measures clockwise from +y; the arc must still run the way dir says.
TEST_F(EntityDraw, ArcsRunTheirDirection)
{
    const double r = 30;
    // Angles here are in degrees, counterclockwise from +x, about the centre (50, 50) that all the
    // cases share.
    auto at = [&](double deg) { return std::pair{50 + r * std::cos(deg * Pi / 180), 50 + r * std::sin(deg * Pi / 180)}; };
    // litDeg lies in the middle of the expected arc and darkDeg opposite it, so an arc run the
    // wrong way fails both checks. Clockwise from 0 to 90 covers the long way of 270 degrees, with
    // its middle at 225. The chords are 60 long, twice the radius, so they give half circles:
    // clockwise over the top, counterclockwise underneath.
    struct Case {
        const char* what;
        TArcEntity arc;
        double litDeg, darkDeg;
    } cases[] = {
        {"counterclockwise quarter", TArcEntity(50, 50, 0, r, 0, 90, -1, 3, false, false), 45, 225},
        {"clockwise from 0 to 90", TArcEntity(50, 50, 0, r, 0, 90, 1, 3, false, false), 225, 45},
        {"DXF arc 0 to 270, made clockwise", TArcEntity(50, 50, 0, r, 0, 270, -1, 3, true, false), 135, 315},
        {"DXF arc 0 to 90", TArcEntity(50, 50, 0, r, 0, 90, -1, 3, true, false), 45, 225},
        {"from a chord", TArcEntity(TPointEx(20, 50, 0), TPointEx(80, 50, 0), r, 1, 3, false), 90, 270},
        {"from a chord, counterclockwise", TArcEntity(TPointEx(20, 50, 0), TPointEx(80, 50, 0), r, -1, 3, false), 270,
         90},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = Render([&] { c.arc.Draw(quadric_, 0, false, 1, nullptr); });
        const auto [lx, ly] = at(c.litDeg);
        const auto [dx, dy] = at(c.darkDeg);
        EXPECT_TRUE(Lit(image, lx, ly));
        EXPECT_FALSE(Lit(image, dx, dy, 2));
        EXPECT_FALSE(Lit(image, 50, 50, 2));  // an outline, not a disk
    }

    TArcEntity circle(TPointEx(50, 50, 0), r, 3);
    const QImage image = Render([&] { circle.Draw(quadric_, 0, false, 1, nullptr); });
    // The angles are spread round the whole circle, so a circle drawn only in part is noticed.
    for (double deg : {0, 90, 135, 225, 300}) {
        const auto [x, y] = at(deg);
        EXPECT_TRUE(Lit(image, x, y)) << deg;
    }
}

TEST_F(EntityDraw, ArcArrowAlongTheTangentWhereTravelEnds)
{
    // Counterclockwise from 0 to 90 about (50, 50): travel ends at the top,
    // heading towards -x, so the arrow's body lies to the right of (50, 80).
    TArcEntity arc(50, 50, 0, 30, 0, 90, -1, 3, false, false);
    const QImage plain = Render([&] { arc.Draw(quadric_, 0, false, 1, nullptr); });
    // The point (56, 82.5) is about 33 units from the centre, 3 outside the curve, so the bare arc
    // leaves it dark.
    EXPECT_FALSE(Lit(plain, 56, 82.5, 0));
    const QImage image = Render([&] { arc.Draw(quadric_, 0, true, 1, nullptr); });
    EXPECT_TRUE(Lit(image, 56, 82.5, 0));
    // This point lies ahead of the tip at (50, 80); it would be lit if the arrow pointed the other
    // way.
    EXPECT_FALSE(Lit(image, 44, 82.5, 0));

    TContour contour("Contour1", "");
    arc.AddOwner(&contour, true, 100);
    arc.SetSwap(&contour, 1);  // now travel ends at (80, 50) heading down
    const QImage back = Render([&] { arc.Draw(quadric_, 0, true, 1, &contour); });
    EXPECT_TRUE(Lit(back, 82.5, 56, 0));
    EXPECT_FALSE(Lit(back, 82.5, 44, 0));
    // The arrow has to move, not double: its former place at the top is dark again.
    EXPECT_FALSE(Lit(back, 56, 82.5, 0));
}

TEST_F(EntityDraw, FaceOutline)
{
    TFaceEntity face(TPointEx(20, 20, 0), TPointEx(80, 20, 0), TPointEx(80, 80, 0), TPointEx(20, 80, 0));
    const QImage image = Render([&] { face.Draw(quadric_, 0, false, 1, nullptr); });
    EXPECT_TRUE(Lit(image, 50, 20));
    EXPECT_TRUE(Lit(image, 80, 50));
    // Render sets filled polygons, so a face drawn as a plain polygon would light its middle. The
    // outline has to come from the face itself.
    EXPECT_FALSE(Lit(image, 50, 50, 3));
}

TEST_F(EntityDraw, ArcWithoutQuadricDrawsNothing)
{
    TArcEntity arc(50, 50, 0, 30, 0, 90, -1, 3, false, false);
    // Arcs are drawn through the quadric. Without one the call has to return quietly, and the
    // middle of the arc, at 45 degrees, stays dark.
    const QImage image = Render([&] { arc.Draw(nullptr, 0, false, 1, nullptr); });
    EXPECT_FALSE(Lit(image, 50 + 30 * std::cos(Pi / 4), 50 + 30 * std::sin(Pi / 4), 2));
}

// A few entities together, saved when TORVANE_TEST_SHOTS names a folder.
TEST_F(EntityDraw, Scene)
{
    TContour contour("Contour1", "");
    TLineEntity l1(10, 10, 0, 60, 10, 0), l2(60, 10, 0, 60, 40, 0);
    TArcEntity a1(TPointEx(60, 40, 0), TPointEx(40, 60, 0), TPointEx(40, 40, 0), -1, 3);
    TLineEntity l3(40, 60, 0, 10, 60, 0);
    TArcEntity circle(TPointEx(80, 80, 0), 12, 3);
    TArcEntity dxfArc(25, 35, 0, 10, 0, 270, -1, 3, true, false);
    TFaceEntity face(TPointEx(70, 20, 0), TPointEx(95, 25, 0), TPointEx(90, 50, 0), TPointEx(72, 45, 0));
    const QImage image = Render(
        [&] {
            // The entities are drawn through their common base, as a mixed list would be. The
            // contour owns none of them here.
            for (TGeomEntity* e : std::initializer_list<TGeomEntity*>{&l1, &l2, &a1, &l3, &circle, &dxfArc, &face})
                e->Draw(quadric_, 0, true, 0.6, &contour);
        },
        "entities");
    EXPECT_TRUE(Lit(image, 35, 10));
    // The arc about (40, 40) has radius 20 and runs counterclockwise from (60, 40) to (40, 60), so
    // its middle is at 45 degrees.
    EXPECT_TRUE(Lit(image, 40 + 20 * std::cos(Pi / 4), 40 + 20 * std::sin(Pi / 4)));
    EXPECT_TRUE(Lit(image, 92, 80));
}
