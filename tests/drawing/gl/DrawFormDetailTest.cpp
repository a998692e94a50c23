// Levels of detail of the layers' display lists: curves drawn with fewer
// chords where a view cannot show more, the same pixels lit, and the lists
// of each level kept while zooming back and forth; large layers cut into
// pieces, of which a view draws and compiles only those it can see.
#include "DrawFormFixture.h"

#include "geometry/ArcEntity.h"
#include "tests/support/Waits.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <utility>

using namespace drawformtest;

namespace {

constexpr std::uint32_t White = 0xFFFFFF;

struct Chord {
    double x1, y1, x2, y2;
};

class DrawFormDetail : public DrawFormTest {
protected:
    // The chords that DrawOutline emits, caught in feedback mode with window
    // coordinates equal to drawing coordinates.
    std::vector<Chord> Outline(TArcEntity& arc, double tolerance)
    {
        std::vector<GLfloat> buffer(1 << 20);
        std::vector<Chord> chords;
        if (!form->GLBox->MakeCurrent()) return chords;
        GLUquadric* quadric = gluNewQuadric();
        const int w = form->GLBox->DeviceWidth(), h = form->GLBox->DeviceHeight();
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, w, 0, h, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        arc.DrawOutline(quadric, tolerance);
        const GLint used = glRenderMode(GL_RENDER);
        gluDeleteQuadric(quadric);
        form->GLBox->MakeUncurrent();
        for (GLint i = 0; i + 4 < used;) {
            const GLfloat token = buffer[std::size_t(i)];
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                const GLfloat* v = &buffer[std::size_t(i) + 1];
                chords.push_back({v[0], v[1], v[2], v[3]});
                i += 5;
            } else {
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
        }
        return chords;
    }

    // Pixels of a colour in the whole image.
    static std::vector<QPoint> PixelsOf(const QImage& image, std::uint32_t colour)
    {
        std::vector<QPoint> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (Rgb(colour) & 0xFFFFFF)) found.emplace_back(x, y);
        return found;
    }

    void Zoom(float scale) { form->GLBox->SetScale(0, scale, 0, 0); }
};

} // namespace

// Every chord stays within the tolerance of the curve, the ends stay where
// they are, and no curve takes more chords than the full drawing gives it.
TEST_F(DrawFormDetail, ChordsStayWithinTheTolerance)
{
    struct Case {
        const char* name;
        TArcEntity arc;
    };
    const Case cases[] = {
        {"big circle", TArcEntity(TPointEx(200, 150, 0), 120, 3)},
        {"small circle", TArcEntity(TPointEx(60, 60, 0), 2.5, 3)},
        {"tiny circle", TArcEntity(TPointEx(30, 30, 0), 0.2, 3)},
        {"half arc", TArcEntity(200, 150, 0, 100, 0, 180, -1, 3, false, false)},
        {"clockwise arc", TArcEntity(200, 150, 0, 90, 10, 250, 1, 3, false, false)},
        {"sliver", TArcEntity(200, 150, 0, 100, 30, 31, -1, 3, false, false)},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        TArcEntity& arc = c.arc;
        const std::vector<Chord> full = Outline(arc, 0);
        ASSERT_FALSE(full.empty());
        const std::size_t wholeCircle = 256;
        EXPECT_LE(full.size(), wholeCircle);
        for (double tolerance : {0.05, 0.25, 1.0, 4.0}) {
            SCOPED_TRACE(tolerance);
            const std::vector<Chord> coarse = Outline(arc, tolerance);
            ASSERT_FALSE(coarse.empty());
            EXPECT_LE(coarse.size(), full.size());
            EXPECT_GE(coarse.size(), std::min<std::size_t>(full.size(), 3));
            // One strip from the same first point to the same last point
            // (feedback coordinates are floats).
            EXPECT_NEAR(coarse.front().x1, full.front().x1, 1e-3);
            EXPECT_NEAR(coarse.front().y1, full.front().y1, 1e-3);
            EXPECT_NEAR(coarse.back().x2, full.back().x2, 1e-3);
            EXPECT_NEAR(coarse.back().y2, full.back().y2, 1e-3);
            for (std::size_t i = 1; i < coarse.size(); ++i) {
                EXPECT_NEAR(coarse[i].x1, coarse[i - 1].x2, 1e-3);
                EXPECT_NEAR(coarse[i].y1, coarse[i - 1].y2, 1e-3);
            }
            const double r = arc.radius, cx = arc.centre.x, cy = arc.centre.y;
            for (const Chord& chord : coarse) {
                EXPECT_NEAR(std::hypot(chord.x1 - cx, chord.y1 - cy), r, 1e-3);
                // The chord's middle lies furthest from the curve.
                const double middle = std::hypot((chord.x1 + chord.x2) / 2 - cx, (chord.y1 + chord.y2) / 2 - cy);
                EXPECT_LE(r - middle, std::max(tolerance, r * (1 - std::cos(Pi / 256))) + 1e-3);
            }
        }
        // A big curve at a fine tolerance needs far fewer chords than 256 a
        // circle only when it is small on screen.
        if (full.size() > 16) {
            EXPECT_GT(Outline(arc, 0.05).size(), Outline(arc, 4.0).size());
        }
    }
}

// The window draws its layers at a level of detail of its own: the circle
// lights the pixels that the full drawing of the same circle lights.
TEST_F(DrawFormDetail, CoarseCirclesLightTheSamePixels)
{
    Doc().ShowZero = Doc().ShowInitialPoint = false;
    Doc().DisplaySettings.Views[0].Axes = false;
    form->ApplyViewSettings();
    std::vector<TGeomEntity*> circles;
    for (double r : {70.0, 30.0, 8.0, 1.5})
        circles.push_back(Doc().AddEntity(std::make_unique<TArcEntity>(TPointEx(r - 20, 0, 0), r, 3), DefaultLayer(),
                                          true));
    for (float scale : {1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Zoom(scale);
        DefaultLayer()->visible = true;
        const QImage listed = Grab();
        const std::vector<QPoint> fromList = PixelsOf(listed, White);
        ASSERT_GT(fromList.size(), 200u);
        // The same circles drawn one by one at full detail, in the selection
        // colour, with the layer hidden.
        DefaultLayer()->visible = false;
        const std::uint32_t selected = shell.settings.Colors.DrawingColors[deSelectedEntities];
        std::vector<QPoint> full;
        for (TGeomEntity* circle : circles) {
            Doc().CandidateEntity = circle;
            const std::vector<QPoint> one = PixelsOf(Grab(), selected);
            full.insert(full.end(), one.begin(), one.end());
        }
        Doc().CandidateEntity = nullptr;
        const auto before = [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); };
        std::sort(full.begin(), full.end(), before);
        full.erase(std::unique(full.begin(), full.end()), full.end());
        const std::size_t drawn = full.size();
        // Chords a quarter pixel from the curve move a pixel here and there
        // along it to its neighbour, never further.
        const auto nearOne = [&](QPoint p, const std::vector<QPoint>& sorted) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (std::binary_search(sorted.begin(), sorted.end(), p + QPoint(dx, dy), before)) return true;
            return false;
        };
        std::vector<QPoint> listedSorted = fromList;
        std::sort(listedSorted.begin(), listedSorted.end(), before);
        int moved = 0, strayed = 0;
        for (const QPoint p : fromList) {
            if (!std::binary_search(full.begin(), full.end(), p, before)) ++moved;
            if (!nearOne(p, full)) ++strayed;
        }
        for (const QPoint p : full)
            if (!nearOne(p, listedSorted)) ++strayed;
        EXPECT_EQ(strayed, 0);
        EXPECT_LT(moved, int(drawn / 5));
        EXPECT_NEAR(double(fromList.size()), double(drawn), drawn * 0.05);
    }
    DefaultLayer()->visible = true;
}

// Zooming in compiles the lists of a finer level once; zooming back shows
// the lists kept from before and compiles nothing. A layer keeps a few
// levels only.
TEST_F(DrawFormDetail, ZoomingBackReusesTheLists)
{
    Doc().AddEntity(std::make_unique<TArcEntity>(TPointEx(0, 0, 0), 60, 3), DefaultLayer(), true);
    Grab();
    const unsigned overview = DefaultLayer()->displayList;
    ASSERT_NE(overview, 0u);
    const int listsBefore = form->GLBox->ListCount();

    Zoom(16);
    Grab();
    const unsigned close = DefaultLayer()->displayList;
    EXPECT_NE(close, overview);
    const int listsZoomed = form->GLBox->ListCount();
    EXPECT_EQ(listsZoomed, listsBefore + 1);

    Zoom(1);
    Grab();
    EXPECT_EQ(DefaultLayer()->displayList, overview);
    Zoom(16);
    Grab();
    EXPECT_EQ(DefaultLayer()->displayList, close);
    EXPECT_EQ(form->GLBox->ListCount(), listsZoomed);

    // Many levels: the layer's lists stay few.
    for (float scale = 1; scale < 5000; scale *= 2) {
        Zoom(scale);
        Grab();
    }
    EXPECT_LE(DefaultLayer()->pieces.front().lists.size(), 5u);
    EXPECT_LE(form->GLBox->ListCount(), listsBefore + 4);

    // A change to the layer drops the lists of every level.
    Doc().AddEntity(std::make_unique<TArcEntity>(TPointEx(10, 0, 0), 5, 3), DefaultLayer(), true);
    form->RebuildDisplayLists(false);
    EXPECT_EQ(DefaultLayer()->pieces.front().lists.size(), 1u);
}

// A large layer is cut into pieces by place. Zoomed into a corner, the view
// compiles the lists of the pieces it sees only, and still shows every
// entity there; zoomed out again, every piece shows from its kept list.
TEST_F(DrawFormDetail, ViewsDrawThePiecesTheySee)
{
    Doc().ShowZero = Doc().ShowInitialPoint = false;
    Doc().DisplaySettings.Views[0].Axes = false;
    form->ApplyViewSettings();
    // Short vertical strokes on a grid over the whole range: 120 x 90.
    std::vector<std::unique_ptr<TGeomEntity>> made;
    for (int i = 0; i < 120; ++i)
        for (int j = 0; j < 90; ++j) {
            const double x = -99 + i * 1.65, y = -74 + j * 1.64;
            Doc().AddEntity(std::make_unique<TLineEntity>(x, y, 0, x, y + 0.8, 0), DefaultLayer(), true);
        }
    const QImage overview = Grab();
    const auto& pieces = DefaultLayer()->pieces;
    ASSERT_GT(pieces.size(), 1u);
    std::size_t inPieces = 0;
    for (const TLayerPiece& piece : pieces) {
        inPieces += piece.entities.size();
        EXPECT_NE(piece.shown, 0u);
    }
    EXPECT_EQ(inPieces, std::size_t(DefaultLayer()->entities.Count()));
    const int listsOverview = form->GLBox->ListCount();
    EXPECT_GT(CountNear(overview, Pixel(0, -99, -73.6), White), 0);
    EXPECT_GT(CountNear(overview, Pixel(0, 97.35, 72.36), White), 0);

    // Eight times closer, the lower left corner in the middle of the view.
    form->GLBox->SetScale(0, 8, 80, -60);
    const QImage corner = Grab();
    std::size_t shown = 0;
    for (const TLayerPiece& piece : pieces) shown += piece.shown != 0;
    EXPECT_LT(shown, pieces.size());
    EXPECT_GT(shown, 0u);
    EXPECT_EQ(form->GLBox->ListCount(), listsOverview + int(shown));
    // Every stroke within the view shows.
    int inView = 0;
    for (int i = 0; i < 120; ++i)
        for (int j = 0; j < 90; ++j) {
            const double x = -99 + i * 1.65, y = -74 + j * 1.64;
            const QPoint at = Pixel(0, x, y + 0.4);
            if (!QRect(2, 2, corner.width() - 4, corner.height() - 4).contains(at)) continue;
            ++inView;
            EXPECT_GT(CountNear(corner, at, White, 1), 0) << x << ", " << y;
        }
    EXPECT_GT(inView, 100);
    form->GLBox->SetScale(0, 1, 0, 0);
    const QImage again = Grab();
    EXPECT_EQ(form->GLBox->ListCount(), listsOverview + int(shown));
    EXPECT_EQ(again, overview);
}

// A window that shows for the first time gets a new frame buffer; its
// drawing is drawn into it once, by the paint that showing queues.
TEST_F(DrawFormDetail, AWindowShownDrawsItsDrawingOnce)
{
    std::unique_ptr<TDrawForm> other = std::make_unique<TDrawForm>(&shell);
    other->resize(400, 300);
    other->NewDrawing(2);
    other->Document.ShowZero = other->Document.ShowInitialPoint = false;
    other->Document.DisplaySettings.Views[0].Axes = false;
    other->ApplyViewSettings();
    other->Document.AddEntity(std::make_unique<TLineEntity>(-60, 0, 0, 60, 0, 0), other->Document.Layers.front().get(),
                              true);
    int paints = 0;
    bool swapped = false;
    QObject::connect(other->GLBox, &TGLBox::Paint, other.get(), [&](int) { ++paints; });
    QObject::connect(other->GLBox, &QOpenGLWidget::frameSwapped, other.get(), [&] { swapped = true; });
    other->show();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return swapped; }));
    // What the first frame left to do runs now: no second paint among it.
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 1);

    // What the frame buffer holds, read without painting again: the line.
    TGLBox& box = *other->GLBox;
    ASSERT_TRUE(box.MakeCurrent());
    const TViewport* view = box.Viewport(0);
    const TOrthoVolume v = view->CalcVolume();
    const int x = view->rect.left + int((0 - v.left) / (v.right - v.left) * view->PixelWidth());
    const int y = view->rect.bottom + int((0 - v.bottom) / (v.top - v.bottom) * view->PixelHeight());
    std::vector<GLubyte> rgba(7 * 7 * 4);
    glReadPixels(x - 3, y - 3, 7, 7, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    box.MakeUncurrent();
    int lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255;
    EXPECT_GT(lit, 0);
}

// A dashed layer: every line starts the dashes anew, however the layer's
// list puts its lines together, with arcs between them in the layer.
TEST_F(DrawFormDetail, EveryDashedLineStartsItsOwnDashes)
{
    Doc().ShowZero = Doc().ShowInitialPoint = false;
    Doc().DisplaySettings.Views[0].Axes = false;
    form->ApplyViewSettings();
    DefaultLayer()->stipplePattern = 0x00FF;  // eight pixels on, eight off
    DefaultLayer()->stippleScale = 1;
    // Lengths that are no multiple of the pattern, so that dashes running on
    // from one line into the next would start it part way.
    const double lengths[] = {37, 45, 29, 53, 41};
    std::vector<double> rows;
    for (int i = 0; i < 5; ++i) {
        const double y = 60 - 25 * i;
        rows.push_back(y);
        AddLine(-80, y, -80 + lengths[i], y);
        Doc().AddEntity(std::make_unique<TArcEntity>(TPointEx(60, y, 0), 6, 3), DefaultLayer(), true);
    }
    const QImage frame = Grab();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const QPoint from = Pixel(0, -80, rows[i]), to = Pixel(0, -80 + lengths[i], rows[i]);
        ASSERT_GT(to.x() - from.x(), 24);
        // The row of the line (a line between two rows may take either).
        int row = from.y();
        for (int dy : {-1, 1})
            if (CountNear(frame, from + QPoint(4, dy), White, 0) > CountNear(frame, from + QPoint(4, 0), White, 0))
                row = from.y() + dy;
        std::vector<bool> on;
        for (int x = from.x() - 2; x <= to.x() + 2; ++x) on.push_back((frame.pixel(x, row) & 0xFFFFFF) == 0xFFFFFF);
        const auto first = std::find(on.begin(), on.end(), true);
        ASSERT_NE(first, on.end());
        // The first dash starts where the line does, the scan two pixels before.
        EXPECT_LE(std::abs(int(first - on.begin()) - 2), 1);
        const auto gap = std::find(first, on.end(), false);
        const auto next = std::find(gap, on.end(), true);
        EXPECT_EQ(gap - first, 8);
        EXPECT_EQ(next - gap, 8);
    }
}
