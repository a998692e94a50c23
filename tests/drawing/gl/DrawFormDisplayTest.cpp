// The drawing display: one display list per layer, rebuilt only when the
// layer changed; hidden layers; the highlights in their colours.
#include "DrawFormFixture.h"

#include "drawing/DrawingPainter.h"
#include "drawing/MouseModes.h"
#include "geometry/ArcEntity.h"
#include "tests/support/Waits.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using namespace drawformtest;

namespace {

constexpr std::uint32_t White = 0xFFFFFF, Red = 0x0000FF;

class DrawFormDisplay : public DrawFormTest {
protected:
    const TDrawingColors& Colours() const { return shell.settings.Colors; }
    std::uint32_t Element(TDrawingElement e) const { return Colours().DrawingColors[e]; }
    // A line from -60 to 60 along X, seen from the front (screen x is X,
    // screen up is Z) without axes and markers.
    TGeomEntity* LineSeenFromTheFront()
    {
        TGeomEntity* line = AddLine(-60, 0, 60, 0);
        SetRange(-100, 100, -20, 20);
        Doc().DisplaySettings.Range.MinZ = -20;
        Doc().DisplaySettings.Range.MaxZ = 20;
        TViewSettings& front = Doc().DisplaySettings.Views[0];
        front.ViewType = vtFront;
        GetViewTypeRotation(vtFront, front.RotationX, front.RotationY, front.RotationZ);
        front.Axes = false;
        form->ApplyViewSettings();
        Doc().ShowZero = Doc().ShowInitialPoint = Doc().ShowContourDirection = false;
        return line;
    }
    // The screen rows in the selected contour's colour at X = 0, top down.
    std::vector<int> RowsWithContour()
    {
        std::vector<int> rows;
        const QImage shot = Grab();
        const int x = Pixel(0, 0, 0).x();
        for (int y = 0; y < shot.height(); ++y)
            if ((shot.pixel(x, y) & 0xFFFFFF) == (Rgb(Element(deSelectedContour)) & 0xFFFFFF)) rows.push_back(y);
        return rows;
    }
    // The heights (below or above the work level) at which the painter
    // draws lines in the selected contour's colour, caught in feedback mode
    // seen from the front: drawing Z is the window's height less 100.
    std::set<float> LevelsPainted()
    {
        std::set<float> levels;
        if (!form->GLBox->MakeCurrent()) return levels;
        GLUquadric* quadric = gluNewQuadric();
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-100, 100, -100, 100, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(-90, 1, 0, 0);
        std::vector<GLfloat> buffer(1 << 20);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        TDrawingPainter(*form->GLBox, Doc(), Colours(), quadric).Paint(mmReady);
        const GLint used = glRenderMode(GL_RENDER);
        gluDeleteQuadric(quadric);
        form->GLBox->MakeUncurrent();
        EXPECT_GE(used, 0) << "the feedback buffer overflowed";

        const QColor contour(Rgb(Element(deSelectedContour)));
        constexpr std::size_t vertex = 7;  // x, y, z, red, green, blue, alpha
        const auto inContourColour = [&](const GLfloat* v) {
            return std::abs(v[3] - contour.redF()) < 0.002 && std::abs(v[4] - contour.greenF()) < 0.002 &&
                   std::abs(v[5] - contour.blueF()) < 0.002;
        };
        for (std::size_t i = 0; i < std::size_t(std::max(used, 0));) {
            const GLfloat token = buffer[i++];
            if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                for (const GLfloat* v : {&buffer[i], &buffer[i + vertex]})
                    if (inContourColour(v)) levels.insert(v[1] - 100);
                i += 2 * vertex;
            } else if (token == GL_POLYGON_TOKEN) {
                i += 1 + std::size_t(buffer[i]) * vertex;
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                ++i;
            } else {
                // Points, bitmaps and pixels: one vertex.
                i += vertex;
            }
        }
        return levels;
    }
};

// However many passes a contour has, its levels drawn are at most these.
constexpr std::size_t MostLevelsDrawn = 100;

} // namespace

TEST_F(DrawFormDisplay, LayersAreCompiledOnceAndRebuiltWhenChanged)
{
    TLayer* red = AddLayer("Red", Red);
    AddLine(-80, 40, -20, 40);
    AddLine(20, 40, 80, 40, red);
    Doc().ShowZero = Doc().ShowInitialPoint = false;
    QImage image = Grab();
    EXPECT_GT(CountNear(image, Pixel(0, -50, 40), White), 0);
    EXPECT_GT(CountNear(image, Pixel(0, 50, 40), Red), 0);
    const unsigned defaultList = DefaultLayer()->displayList, redList = red->displayList;
    EXPECT_NE(defaultList, 0u);
    EXPECT_NE(redList, 0u);
    EXPECT_FALSE(red->dirty);
    const int lists = form->GLBox->ListCount();

    // Painting again compiles nothing.
    Grab();
    EXPECT_EQ(DefaultLayer()->displayList, defaultList);
    EXPECT_EQ(red->displayList, redList);
    EXPECT_EQ(form->GLBox->ListCount(), lists);

    // A new entity on the red layer rebuilds only that layer's list.
    AddLine(20, -40, 80, -40, red);
    ASSERT_TRUE(red->dirty);
    form->RebuildDisplayLists(false);
    EXPECT_FALSE(red->dirty);
    EXPECT_EQ(DefaultLayer()->displayList, defaultList);
    EXPECT_EQ(form->GLBox->ListCount(), lists);
    image = Grab();
    EXPECT_GT(CountNear(image, Pixel(0, 50, -40), Red), 0);

    // A hidden layer is not drawn, but keeps its list.
    red->visible = false;
    image = Grab();
    EXPECT_EQ(CountNear(image, Pixel(0, 50, 40), Red), 0);
    EXPECT_EQ(CountNear(image, Pixel(0, 50, -40), Red), 0);
    EXPECT_GT(CountNear(image, Pixel(0, -50, 40), White), 0);
    EXPECT_NE(red->displayList, 0u);
}

TEST_F(DrawFormDisplay, ChangesAreShownWithoutAnExplicitRebuild)
{
    AddLine(-80, 40, -20, 40);
    Grab();
    // An editing command that only marks its layer dirty is still shown.
    TGeomEntity* added = AddLine(20, -40, 80, -40);
    EXPECT_GT(CountNear(Grab(), Pixel(0, 50, -40), White), 0);
    // Entities on no layer are not drawn and break nothing.
    Doc().AddEntity(std::make_unique<TLineEntity>(-80, -40, 0, -20, -40, 0), nullptr, false);
    EXPECT_EQ(CountNear(Grab(), Pixel(0, -50, -40), White), 0);
    Doc().DeleteEntity(added);
    EXPECT_EQ(CountNear(Grab(), Pixel(0, 50, -40), White), 0);
}

TEST_F(DrawFormDisplay, SelectionInItsColourAndMarkers)
{
    TGeomEntity* a = AddLine(-80, 40, -20, 40);
    AddLine(20, 40, 80, 40);
    Doc().InitialPoint = TPointEx(50, -40, 0);
    Click(Pixel(0, -50, 40));
    ASSERT_EQ(Selected(), std::vector<TGeomEntity*>{a});
    const QImage image = Grab();
    SaveShot(image, "DrawFormSelection");
    EXPECT_GT(CountNear(image, Pixel(0, -50, 40), Element(deSelectedEntities)), 0);
    EXPECT_GT(CountNear(image, Pixel(0, 50, 40), White), 0);
    EXPECT_EQ(CountNear(image, Pixel(0, 50, 40), Element(deSelectedEntities)), 0);
    // The workpiece zero and the initial point: circles with the upper left
    // and lower right quarters filled.
    const double weight = form->GLBox->GetPixelWeight(0);
    const double q = 3 * weight;
    EXPECT_GT(CountNear(image, Pixel(0, -q, q), Element(deWorkpieceZero), 1), 0);
    EXPECT_GT(CountNear(image, Pixel(0, q, -q), Element(deWorkpieceZero), 1), 0);
    EXPECT_GT(CountNear(image, Pixel(0, 50 - q, -40 + q), Element(deInitialPoint), 1), 0);
    EXPECT_EQ(CountNear(image, Pixel(0, 50 + q, -40 + q), Element(deInitialPoint), 0), 0);
    EXPECT_EQ(CountNear(image, Pixel(0, 50 - q, -40 - q), Element(deInitialPoint), 0), 0);

    // While a contour is being formed the selection is not shown; the
    // contour is, in its own colour.
    TGeomEntity* b = Doc().Entity(1);
    Doc().Contour = std::make_unique<TContour>("", "", nullptr, &Doc());
    Doc().Contour->AppendEntity(b);
    form->SetMouseMode(mmContour);
    const QImage forming = Grab();
    EXPECT_EQ(CountNear(forming, Pixel(0, -50, 40), Element(deSelectedEntities)), 0);
    EXPECT_GT(CountNear(forming, Pixel(0, 50, 40), Element(deSelectedContour)), 0);
    form->SetMouseMode(mmReady);
    Doc().Contour.reset();
}

// Entities picked, then their layer hidden: hidden means not drawn, in the
// selection's colour neither, from the next paint on; shown again, they are
// drawn as selected, as they still are.
TEST_F(DrawFormDisplay, ASelectionOnAHiddenLayerIsNotDrawn)
{
    TLayer* red = AddLayer("Red", Red);
    TGeomEntity* a = AddLine(-80, 40, -20, 40, red);
    TGeomEntity* b = AddLine(20, 40, 80, 40);
    form->SelectAllEntities();
    ASSERT_EQ(Selected(), (std::vector<TGeomEntity*>{a, b}));
    const std::uint32_t selected = Element(deSelectedEntities);
    EXPECT_GT(CountNear(Grab(), Pixel(0, -50, 40), selected), 0);

    red->visible = false;
    QImage image = Grab();
    SaveShot(image, "DrawFormHiddenSelection");
    EXPECT_EQ(CountNear(image, Pixel(0, -50, 40), selected), 0);
    EXPECT_EQ(CountNear(image, Pixel(0, -50, 40), Red), 0);
    EXPECT_GT(CountNear(image, Pixel(0, 50, 40), selected), 0);

    red->visible = true;
    image = Grab();
    EXPECT_GT(CountNear(image, Pixel(0, -50, 40), selected), 0);
}

// The selected contour is drawn at every depth pass, seen from the front:
// depth 10 and 3 a pass gives the levels 0, 3, 6, 9 and 10 below its work
// level.
TEST_F(DrawFormDisplay, CurrentContourAtEachDepthPass)
{
    TGeomEntity* line = LineSeenFromTheFront();
    TContour contour("Contour1", "", nullptr, &Doc());
    contour.AppendEntity(line);
    contour.depth = 10;
    contour.depthPerPass = 3;
    contour.autoApproach.z_work = 5;
    Doc().CurrentContour = &contour;
    const QImage image = Grab();
    SaveShot(image, "DrawFormDepthPasses");
    EXPECT_EQ(RowsWithContour().size(), 5u);
    const std::set<float> levels = LevelsPainted();
    const std::vector<float> drawn(levels.rbegin(), levels.rend()), expected = {5, 2, -1, -4, -5};
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i], expected[i], 1e-4);
    contour.depthPerPass = 0;
    EXPECT_EQ(RowsWithContour().size(), 2u);
    contour.depth = 0;
    EXPECT_EQ(RowsWithContour().size(), 1u);
    Doc().CurrentContour = nullptr;
}

// However thin the depth per pass, a repaint ends: the contour is drawn at
// its first and last pass and at evenly spaced ones between, never at more
// than a bounded number of levels. Seen from the front, the rows it fills
// run from its work level to its depth without a gap.
TEST_F(DrawFormDisplay, ThinPassesAreDrawnAtABoundedNumberOfLevels)
{
    TGeomEntity* line = LineSeenFromTheFront();
    TContour contour("Contour1", "", nullptr, &Doc());
    contour.AppendEntity(line);
    contour.autoApproach.z_work = 5;
    Doc().CurrentContour = &contour;
    // The work level and the depth alone.
    contour.depth = 10;
    contour.depthPerPass = 10;
    const std::vector<int> ends = RowsWithContour();
    ASSERT_EQ(ends.size(), 2u);

    for (double perPass : {0.05, 1e-6, 1e-9, 1e-17}) {
        SCOPED_TRACE(perPass);
        contour.depthPerPass = perPass;
        const std::vector<int> rows = RowsWithContour();
        EXPECT_EQ(rows.front(), ends.front());
        EXPECT_EQ(rows.back(), ends.back());
        EXPECT_EQ(int(rows.size()), ends.back() - ends.front() + 1);
        // The painter's own lines: the first and the last pass and evenly
        // spaced ones between, each at a level of its own.
        const std::set<float> levels = LevelsPainted();
        EXPECT_EQ(levels.size(), MostLevelsDrawn);
        ASSERT_FALSE(levels.empty());
        EXPECT_NEAR(*levels.rbegin(), 5, 1e-4);
        EXPECT_NEAR(*levels.begin(), -5, 1e-4);
    }
    SaveShot(Grab(), "DrawFormThinPasses");
    // A negative depth and depths that are no number: the work level only.
    for (const auto& [depth, perPass] : {std::pair(-3.0, 1e-17), std::pair(std::nan(""), 1.0),
                                         std::pair(std::numeric_limits<double>::infinity(), 1.0),
                                         std::pair(10.0, std::numeric_limits<double>::infinity())}) {
        SCOPED_TRACE(testing::Message() << depth << " at " << perPass);
        contour.depth = depth;
        contour.depthPerPass = perPass;
        EXPECT_EQ(RowsWithContour(), std::vector<int>{ends.front()});
    }
    Doc().CurrentContour = nullptr;
}

// A view control whose context is made anew (moved to another window)
// rebuilds every layer's list.
TEST_F(DrawFormDisplay, NewContextRebuildsTheLayerLists)
{
    AddLine(-80, 40, -20, 40);
    Grab();
    ASSERT_NE(DefaultLayer()->displayList, 0u);
    QWidget other;
    other.resize(420, 320);
    form->setParent(&other);
    other.show();
    form->show();
    ASSERT_TRUE(testsupport::WaitExposed(other));
    const QImage image = Grab();
    EXPECT_NE(DefaultLayer()->displayList, 0u);
    EXPECT_GT(CountNear(image, Pixel(0, -50, 40), White), 0);
    form->setParent(nullptr);
}
