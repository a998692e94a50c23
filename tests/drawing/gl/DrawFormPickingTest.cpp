// Picking, selection and mouse modes of the drawing window, through mouse
// events sent to its view.
#include "DrawFormFixture.h"

#include "contour/ContourTransform.h"
#include "contour/ContourTransformForm.h"
#include "drawing/AddEntityForm.h"
#include "drawing/MouseModes.h"
#include "geometry/FaceEntity.h"
#include "platform/NumberFormat.h"
#include "platform/ScreenCursors.h"
#include "tasks/Mesh.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"

#include <QCursor>
#include <QPushButton>

using namespace drawformtest;
using Entities = std::vector<TGeomEntity*>;

namespace {

class DrawFormPicking : public DrawFormTest {
protected:
    void SetUp() override
    {
        DrawFormTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // lines would still be added after it.
        if (IsSkipped()) return;
        // Three separate horizontal lines and one vertical line.
        a = AddLine(-80, 40, -20, 40);
        // The order of adding matters: the tests expect selections and document indexes to run a,
        // b, c, d.
        b = AddLine(20, 40, 80, 40);
        c = AddLine(-80, -40, -20, -40);
        d = AddLine(50, -60, 50, -10);
    }
    // The document owns the lines. Once a test has deleted some of them, their pointers here must
    // not be followed.
    TGeomEntity *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

} // namespace

TEST_F(DrawFormPicking, ClickSelectsAndShiftOrCtrlToggle)
{
    // The midpoint of a line is clicked, far from its ends and from the other lines.
    Click(Pixel(0, -50, 40));
    EXPECT_EQ(Selected(), Entities{a});
    ASSERT_FALSE(shell.inspected.empty());
    EXPECT_EQ(shell.inspected.back(), a);
    EXPECT_GE(shell.assistantUpdates, 1);

    Click(Pixel(0, 50, 40), Qt::ShiftModifier);
    // The comparison includes order: b was added to a selection that held a, so it comes second.
    // The next click, with Ctrl on the already selected a, takes it out and leaves b.
    EXPECT_EQ(Selected(), (Entities{a, b}));
    Click(Pixel(0, -50, 40), Qt::ControlModifier);
    EXPECT_EQ(Selected(), Entities{b});
    Click(Pixel(0, -50, -40), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (Entities{b, c}));

    // Without a key a click replaces the selection.
    Click(Pixel(0, 50, -30));
    EXPECT_EQ(Selected(), Entities{d});
    // Empty space clears it, with a key held too, and clears the inspector.
    Click(Pixel(0, 0, 0), Qt::ShiftModifier);
    EXPECT_TRUE(Selected().empty());
    // The clearing reaches the shell as a call with a null entity, not as the absence of a call.
    EXPECT_EQ(shell.inspected.back(), nullptr);
}

// The line is horizontal, so a vertical offset is the distance to it: 2 pixels away still hits and
// 6 pixels away misses. The miss has no key held and therefore also clears the selection that the
// first click made.
TEST_F(DrawFormPicking, ClickPicksWithinFivePixelsOnly)
{
    const QPoint on = Pixel(0, -50, 40);
    Click(on + QPoint(0, 2));
    EXPECT_EQ(Selected(), Entities{a});
    Click(on + QPoint(0, 6));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(DrawFormPicking, RectangleSelectsWhatItTakesIn)
{
    Click(Pixel(0, 50, -30));
    ASSERT_EQ(Selected(), Entities{d});
    // Around the two upper lines: the selection becomes those two.
    Drag(Pixel(0, -90, 50), Pixel(0, 90, 30));
    // The rectangle spans y from 30 to 50. Line d reaches up to -10 and lies outside, so it drops
    // out of the selection, while a and b at y = 40 come in.
    EXPECT_EQ(Selected(), (Entities{a, b}));
    // With Shift a rectangle toggles what it takes in.
    Drag(Pixel(0, -90, 50), Pixel(0, -10, -50), Qt::ShiftModifier);
    // This rectangle covers the left half and takes in a and c. a was selected and goes out, c was
    // not and comes in, and b outside it stays, which gives b and c.
    EXPECT_EQ(Selected(), (Entities{b, c}));
    // A rectangle over nothing clears the selection.
    Drag(Pixel(0, -10, 20), Pixel(0, 10, -20));
    EXPECT_TRUE(Selected().empty());
}

// Each viewport picks through its own view: the views are scaled and
// shifted differently, so a pick through another view's projection misses.
TEST_F(DrawFormPicking, EachViewportOfOneTwoAndFourViewsPicks)
{
    form->resize(600, 440);
    // The resize has to be handled before Pixel reads the viewport rectangles, or the clicks would
    // be computed for the old size.
    QApplication::processEvents();
    for (int count : {1, 2, 4}) {
        // All four records are set whatever the count, then SetViews applies them. View 3, for
        // example, gets scale 1 + 0.25 * 3 = 1.75 and shifts of 15 and -9, while view 0 stays at
        // scale 1 without a shift.
        for (int i = 0; i < 4; ++i) {
            TViewSettings& view = Doc().DisplaySettings.Views[std::size_t(i)];
            view.Scale = 1.0f + 0.25f * float(i);
            view.ShiftX = 5.0 * i;
            view.ShiftY = -3.0 * i;
        }
        SetViews(count);
        for (int view = 0; view < count; ++view) {
            SCOPED_TRACE(testing::Message() << count << " views, view " << view);
            // A plain click replaces the selection, so each view starts afresh even though the one
            // before it ended with d selected. The Shift rectangle then lies around c alone and
            // adds it to a.
            Click(Pixel(view, -40, 40));
            EXPECT_EQ(Selected(), Entities{a});
            Drag(Pixel(view, -85, -35), Pixel(view, -15, -45), Qt::ShiftModifier);
            EXPECT_EQ(Selected(), (Entities{a, c}));
            Click(Pixel(view, 50, -35));
            EXPECT_EQ(Selected(), Entities{d});
        }
    }
}

TEST_F(DrawFormPicking, HiddenLayersAndEntitiesWithoutLayerCannotBePicked)
{
    TLayer* hidden = AddLayer("Hidden", 0x0000FF, false);
    TGeomEntity* e = AddLine(-80, 0, -20, 0, hidden);
    // This goes to the document directly because AddLine would turn the null layer into the
    // default one.
    Doc().AddEntity(std::make_unique<TLineEntity>(20, 0, 0, 80, 0, 0), nullptr, false);
    Click(Pixel(0, -50, 0));
    EXPECT_TRUE(Selected().empty());
    Click(Pixel(0, 50, 0));
    EXPECT_TRUE(Selected().empty());
    // Setting the flag is enough for the next click to find the line; the view is not told
    // separately.
    hidden->visible = true;
    Click(Pixel(0, -50, 0));
    EXPECT_EQ(Selected(), Entities{e});
}

TEST_F(DrawFormPicking, PickingAFaceSelectsItsWholeMesh)
{
    auto mesh = std::make_unique<TMesh>();
    std::vector<TGeomEntity*> faces;
    for (int i = 0; i < 3; ++i) {
        // The faces are 15 wide and start 20 apart, at x = -90, -70 and -50, so gaps of 5 keep
        // them separate. The click below lands on the lower left corner of the third, and all
        // three must be selected.
        const double x = -90 + 20 * i;
        auto face = std::make_unique<TFaceEntity>(TPointEx(x, -20, 0), TPointEx(x + 15, -20, 0),
                                                  TPointEx(x + 15, -5, 0), TPointEx(x, -5, 0));
        // The link runs both ways: the face points to its mesh and the mesh lists the face. The
        // document owns the faces, and it takes over the mesh after the loop.
        face->mesh = mesh.get();
        faces.push_back(Doc().AddEntity(std::move(face), DefaultLayer(), true));
        mesh->faces.Add(faces.back());
    }
    // The address is taken before the move, which leaves the local pointer null. The mesh itself
    // stays where it is, so the pointers in the faces remain good.
    TMesh* picked = mesh.get();
    Doc().Meshes.push_back(std::move(mesh));
    Click(Pixel(0, -50, -20));
    EXPECT_EQ(Selected(), faces);
    EXPECT_EQ(Doc().SelectedMesh, picked);
}

TEST_F(DrawFormPicking, ContourModeAddsPickedEntitiesToTheContour)
{
    // This line starts at (-20, 40), where a ends, so the two picks form a connected chain. Its
    // index 1 in the contour shows that elements keep the order of picking.
    TGeomEntity* next = AddLine(-20, 40, -20, 0);
    Doc().Contour = std::make_unique<TContour>("Contour1", "", nullptr, &Doc());
    form->SetMouseMode(mmContour);
    Click(Pixel(0, -50, 40));
    Click(Pixel(0, -20, 20));
    EXPECT_EQ(Doc().Contour->GetElementCount(), 2);
    EXPECT_EQ(Doc().Contour->GetElement(1), next);
    // In this mode a pick goes to the contour and leaves the selection as it was, here empty.
    EXPECT_TRUE(Selected().empty());
    Doc().Contour.reset();
}

TEST_F(DrawFormPicking, MouseModesSetCursorStatusTextAndCommands)
{
    // The two cursor numbers get different shapes, so the checks can tell which one a mode asked
    // for: zooming shows number 2 and rotating number 3. Ready mode shows the plain arrow.
    platform::SetScreenCursor(2, QCursor(Qt::CrossCursor));
    platform::SetScreenCursor(3, QCursor(Qt::ClosedHandCursor));
    int changes = 0;
    QObject::connect(form.data(), &TDrawForm::MouseModeChanged, [&] { ++changes; });
    form->SetMouseMode(mmZoomWindow);
    EXPECT_EQ(form->GetMouseMode(), mmZoomWindow);
    EXPECT_EQ(form->GLBox->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(shell.panels[3], "Zooming");
    form->SetMouseMode(mmRotate);
    EXPECT_EQ(form->GLBox->cursor().shape(), Qt::ClosedHandCursor);
    form->SetMouseMode(mmReady);
    EXPECT_EQ(form->GLBox->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(shell.panels[3], "Ready");
    // Three calls, each to a mode other than the present one, make three signals.
    EXPECT_EQ(changes, 3);
}

// The end of a rotate, scale, shift or zoom drag writes the view back into
// the drawing's view record, releases the command's check mark and returns
// to mode 0.
TEST_F(DrawFormPicking, ViewActionsEndInTheViewRecord)
{
    SetViews(4);
    QAction* rotate = shell.CommandAction("DrawingViewRotateAction");
    // The check mark is set by hand as if the command had been chosen. The window gets the same
    // action from the shell by name, so its release shows up here.
    rotate->setChecked(true);
    form->SetMouseMode(mmRotate);
    form->GLBox->StartRotation();
    Drag(Pixel(3, 0, 0), Pixel(3, 0, 0) + QPoint(40, 20));
    const TViewSettings& fourth = Doc().DisplaySettings.Views[3];
    // The drag goes 40 pixels right and 20 down. The expected angles amount to a quarter of a
    // degree per pixel: 20 / 4 = 5 about X and -(40 / 4) = -10 about Z.
    EXPECT_FLOAT_EQ(fourth.RotationX, 5);
    EXPECT_FLOAT_EQ(fourth.RotationZ, -10);
    EXPECT_EQ(Doc().DisplaySettings.Views[0].RotationX, 0);
    EXPECT_FALSE(rotate->isChecked());
    EXPECT_EQ(form->GetMouseMode(), mmReady);

    QAction* zoom = shell.CommandAction("ZoomWindowAction");
    zoom->setChecked(true);
    form->SetMouseMode(mmZoomWindow);
    form->GLBox->StartZooming();
    Drag(Pixel(1, -50, 50), Pixel(1, 0, 0));
    const TViewSettings& second = Doc().DisplaySettings.Views[1];
    EXPECT_GT(second.Scale, 2.0f);
    // The dragged window runs from x = -50 to 0, so its centre is at -25 and the drawing has to
    // move by +25 to bring it to the middle. Corners fall on whole pixels, hence the tolerance of
    // 1.
    EXPECT_NEAR(second.ShiftX, 25, 1.0);
    EXPECT_FALSE(zoom->isChecked());
    EXPECT_EQ(form->GetMouseMode(), mmReady);
    // No selection came of the drags.
    EXPECT_TRUE(Selected().empty());
}

// In mode 6 a press locates the point under the pointer (the one panel 0
// shows, zoom and shift included) and the release picks nothing.
TEST_F(DrawFormPicking, LocatingAPointReturnsToModeZeroAndPicksNothing)
{
    Doc().DisplaySettings.Views[0].Scale = 2.0f;
    Doc().DisplaySettings.Views[0].ShiftX = 10.0;
    form->ApplyViewSettings();
    Click(Pixel(0, 50, -30));
    ASSERT_EQ(Selected(), Entities{d});

    const QPoint at = Pixel(0, -40, 40);  // on line a
    double x = 0, y = 0;
    // This is the way back from Pixel: the pixel of (-40, 40) must give that point again, to
    // within the rounding to whole pixels.
    ASSERT_TRUE(form->LocatedPoint(at.x(), at.y(), x, y));
    EXPECT_NEAR(x, -40, 0.5);
    EXPECT_NEAR(y, 40, 0.5);
    SendMouse(form->GLBox, QEvent::MouseMove, at);
    // The expected text is built from the located x and y, not from -40 and 40, because the
    // pixel's own point differs slightly from the one asked for.
    EXPECT_EQ(shell.panels[0].toStdString(),
              platform::FormatFloat("#####0.000", x) + ";" + platform::FormatFloat("#####0.000", y) + ";0.000");

    form->SetMouseMode(mmLocateEntityPoint);
    Click(at);
    EXPECT_EQ(form->GetMouseMode(), mmReady);
    // The click was on line a, which ready mode would have selected. That d is still selected
    // shows that the release was not taken as a pick.
    EXPECT_EQ(Selected(), Entities{d});
}

TEST_F(DrawFormPicking, DeletingKeepsEntitiesThatContoursUse)
{
    // The contour lives on the stack and refers to the document, so it has to go first: it ends
    // with the test body, before TearDown deletes the window.
    TContour contour("Contour1", "", nullptr, &Doc());
    ASSERT_TRUE(contour.AddEntity(b, false, true, false));
    // Being in the contour raises the use count of b, and this is what the delete has to respect.
    ASSERT_EQ(b->useCount, 1);
    Drag(Pixel(0, -90, 50), Pixel(0, 90, -50));
    form->SetModified(false);
    ASSERT_EQ(Selected().size(), 4u);
    Click(Pixel(0, 50, -30), Qt::ShiftModifier);  // a, b, c stay selected
    ASSERT_EQ(Selected(), (Entities{a, b, c}));

    {
        // The script answers the message boxes and keeps their texts. Its block ends before the
        // next script starts, so the answers of the two do not mix.
        testsupport::MessageScript no({platform::IDNO});
        form->DeleteSelectedEntities(nullptr, false);
        ASSERT_EQ(no.Texts().size(), 1u);
        EXPECT_EQ(no.Texts()[0], "Are you sure you want to delete these 3 entities?");
    }
    EXPECT_EQ(Doc().EntityCount(), 4);

    testsupport::MessageScript yes({platform::IDYES});
    form->DeleteSelectedEntities(nullptr, false);
    // The first text is the question answered with yes, the second the notice that b was kept.
    ASSERT_EQ(yes.Texts().size(), 2u);
    EXPECT_EQ(yes.Texts()[1],
              "Some of the selected entities cannot be deleted since they are used by one or more contours.");
    EXPECT_EQ(yes.Requests()[1].flags & platform::MB_ICONMASK, unsigned(platform::MB_ICONINFORMATION));
    // Of the selected a, b and c, the contour holds b, so a and c go. With the unselected d that
    // leaves two entities, which close up to indexes 0 and 1.
    EXPECT_EQ(Doc().EntityCount(), 2);
    EXPECT_EQ(Doc().Entity(0), b);
    EXPECT_EQ(Doc().Entity(1), d);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(shell.panels[2], "Modified");
    EXPECT_EQ(DefaultLayer()->entities.Count(), 2);
    // The view shows what is left and picks it.
    Click(Pixel(0, -50, 40));
    EXPECT_TRUE(Selected().empty());
    Click(Pixel(0, 50, 40));
    EXPECT_EQ(Selected(), Entities{b});
}

// Select All, then a layer hidden: the commands on the selection act on
// what is still shown, and the hidden entities leave the selection as they
// did unseen.
TEST_F(DrawFormPicking, CommandsOnTheSelectionLeaveWhatWasHiddenAlone)
{
    TLayer* later = AddLayer("Later", 0x00FF00);
    TGeomEntity* e = AddLine(-80, 0, -20, 0, later);
    TGeomEntity* f = AddLine(20, 0, 80, 0, later);
    // The layer is shown first so that Select All takes in its entities, then hidden by its flag
    // alone. The command that follows therefore meets a selection made while they were still
    // visible.
    const auto selectAllThenHide = [&] {
        later->visible = true;
        form->SelectAllEntities();
        ASSERT_EQ(Selected().size(), std::size_t(Doc().EntityCount()));
        later->visible = false;
    };

    selectAllThenHide();
    {
        testsupport::MessageScript yes({platform::IDYES});
        form->DeleteSelectedEntities(nullptr, false);
        // Six entities were selected, and the question counts the four that are still shown.
        EXPECT_EQ(yes.Texts(), std::vector<std::string>{"Are you sure you want to delete these 4 entities?"});
    }
    ASSERT_EQ(Doc().EntityCount(), 2);
    EXPECT_EQ(Doc().Entity(0), e);
    EXPECT_EQ(Doc().Entity(1), f);
    EXPECT_EQ(later->entities.Count(), 2);
    EXPECT_TRUE(Selected().empty());

    // Transformed copies: of the shown entities only.
    TGeomEntity* g = AddLine(-80, 40, -20, 40);
    selectAllThenHide();
    TTransform shift;
    shift.Type = 3;
    shift.DeltaY = -20;
    // The handler has to be in place before TransformContour opens the dialog, because a modal
    // dialog does not return to the test until it is closed.
    const auto ok = testsupport::OnModal<TContourTransformForm>([](TContourTransformForm& dialog) {
        dialog.OkBtn->click();
    });
    form->TransformContour(shift);
    // The document held e, f and g, and one copy of g makes four. Copies of the hidden e and f as
    // well would have made six.
    ASSERT_EQ(Doc().EntityCount(), 4);
    EXPECT_EQ(Doc().Entity(2), g);
    EXPECT_EQ(later->entities.Count(), 2);
    EXPECT_EQ(Selected(), Entities{g});
}

// A delete that keeps every selected entity, as contours use them all,
// changes nothing and leaves the drawing unmodified; one that deletes an
// entity beside them marks it modified.
TEST_F(DrawFormPicking, ADeleteThatContoursRefuseWhollyLeavesTheDrawingUnmodified)
{
    TContour contour("Contour1", "", nullptr, &Doc());
    ASSERT_TRUE(contour.AddEntity(b, false, true, false));
    form->SetModified(false);
    // Any text left in this panel from earlier is removed, so the check below sees just what the
    // delete writes. If it writes nothing, reading the panel gives an empty string.
    shell.panels.erase(2);
    Click(Pixel(0, 50, 40));
    ASSERT_EQ(Selected(), Entities{b});
    {
        testsupport::MessageScript yes({platform::IDYES});
        form->DeleteSelectedEntities(nullptr, false);
        ASSERT_EQ(yes.Texts().size(), 2u);
        EXPECT_EQ(yes.Texts()[1],
                  "Some of the selected entities cannot be deleted since they are used by one or more contours.");
    }
    EXPECT_EQ(Doc().EntityCount(), 4);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_NE(shell.panels[2], "Modified");

    Click(Pixel(0, 50, 40));
    Click(Pixel(0, 50, -30), Qt::ShiftModifier);
    // b survived the first delete and can be picked again; adding d gives the second delete one
    // entity it must keep and one it can remove.
    ASSERT_EQ(Selected(), (Entities{b, d}));
    {
        testsupport::MessageScript yes({platform::IDYES});
        form->DeleteSelectedEntities(nullptr, false);
    }
    EXPECT_EQ(Doc().EntityCount(), 3);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DrawFormPicking, SelectAllZoomAllAndViewDirections)
{
    form->SelectAllEntities();
    EXPECT_EQ(Selected(), (Entities{a, b, c, d}));

    SetViews(2);
    // The loop changes every view record, including those that two viewports do not show, and
    // ZoomAll is expected to reset them all.
    for (TViewSettings& view : Doc().DisplaySettings.Views) {
        view.Scale = 3.0f;
        view.ShiftX = 7.0;
        view.ShiftY = -2.0;
    }
    form->ZoomAll();
    for (const TViewSettings& view : Doc().DisplaySettings.Views) {
        EXPECT_EQ(view.Scale, 1.0f);
        EXPECT_EQ(view.ShiftX, 0.0);
        EXPECT_EQ(view.ShiftY, 0.0);
    }

    // The direction goes to the view under the pointer.
    SendMouse(form->GLBox, QEvent::MouseMove, Pixel(1, 0, 0));
    form->SetViewDirection(vtIsometric);
    // The move before this put the pointer over view 1, so that view turns and view 0 keeps its
    // top direction. Going back to top must also return both angles to 0.
    EXPECT_EQ(Doc().DisplaySettings.Views[1].ViewType, vtIsometric);
    EXPECT_FLOAT_EQ(Doc().DisplaySettings.Views[1].RotationX, -45);
    EXPECT_FLOAT_EQ(Doc().DisplaySettings.Views[1].RotationZ, -45);
    EXPECT_EQ(Doc().DisplaySettings.Views[0].ViewType, vtTop);
    form->SetViewDirection(vtTop);
    EXPECT_EQ(Doc().DisplaySettings.Views[1].ViewType, vtTop);
    EXPECT_FLOAT_EQ(Doc().DisplaySettings.Views[1].RotationX, 0);
    EXPECT_FLOAT_EQ(Doc().DisplaySettings.Views[1].RotationZ, 0);
}
