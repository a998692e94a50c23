// The drawing's dialogs from the workbench, each driven by its keys: layers,
// line types, display settings, drawing options and initial settings; the
// drawing saved and its file read back; the settings the main window keeps
// after closing; Initial Settings opening for new drawings while its switch
// is on.
#include "drawfiles/QrxParser.h"
#include "drawing/DisplaySettingsForm.h"
#include "drawing/DrawForm.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/DrawOptionsForm.h"
#include "drawing/EditLayersForm.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/GLBox.h"
#include "drawing/WorkpieceParamsForm.h"
#include "drawing/ColorGrid.h"
#include "geometry/GeomEntity.h"
#include "platform/StringTable.h"
#include "shell/MainForm.h"
#include "tests/shell/gl/SquareDrawing.h"
#include "tests/shell/gui/ShellFixture.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

using shell::ActionId;
using testsupport::MessageScript;
using testsupport::OnModal;
using Texts = std::vector<std::string>;

namespace {

// Drives the drawing's dialogs the way a user would and checks what each leaves in the document,
// in the view, in the saved file and in the stored settings. A test first registers a handler with
// OnModal, then triggers the command; the handler works the dialog through the key and mouse
// helpers below and has to end it, and the checks follow once the command has returned. The
// changes in one test build on each other in the same open document, so the order of the sections
// matters. Tests that draw the square are skipped where the view gets no OpenGL context.
class DrawingDialogCommandsTest : public WorkbenchTest {
protected:
    TMainForm& Main() { return workbench_->Main(); }
    // The action runs inside trigger(), its modal dialog included, so the handler for that dialog
    // has to be registered before this is called. Settle() comes after it so that the checks see
    // the finished state.
    void Trigger(ActionId id)
    {
        Main().Action(id)->trigger();
        Settle();
    }
    // A new drawing of the 40 by 30 square, shown; null without OpenGL.
    TDrawForm* SquareDrawing()
    {
        TMainForm& main = Start();
        main.resize(1200, 800);
        main.NewDrawingActionExecute();
        TDrawForm* form = main.ActiveDrawing();
        if (!form) return nullptr;
        // The drawing form sits inside an MDI subwindow, and that parent is what gets maximized.
        // This is done and settled before the context is tried below.
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->showMaximized();
        Settle();
        // Only a probe: the context is released again at once, before the square is drawn.
        if (!form->GLBox->MakeCurrent()) return nullptr;
        form->GLBox->MakeUncurrent();
        DrawSquare(*form);
        Settle();
        return form;
    }
    // Counts every MDI subwindow, whatever it holds, so it equals the number of drawings only
    // while no program window is open.
    int NewDrawingWindows() { return int(Main().MdiArea->subWindowList().size()); }
};

// The widget that would get a real key press, or the dialog itself while nothing has the focus, as
// keyClick needs a target. It is asked again for each key, because an Alt key may have moved the
// focus.
QWidget* Focused(QWidget& dialog) { return QApplication::focusWidget() ? QApplication::focusWidget() : &dialog; }

void Activate(QWidget& dialog)
{
    EXPECT_TRUE(testsupport::ActivateAndWait(dialog));
}

// Alt and the caption's letter, then the text typed over the field's.
void KeyIn(QWidget& dialog, Qt::Key key, const QString& text)
{
    // The Alt key moves the focus to the field that belongs to the caption, so the focus widget is
    // read again afterwards. If that is no line edit, the test fails here instead of typing into
    // the wrong widget.
    QTest::keyClick(Focused(dialog), key, Qt::AltModifier);
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    } else {
        ADD_FAILURE() << "Alt key reached no field";
    }
}

void ClickRow(QTreeWidget* list, int row)
{
    // visualItemRect() gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QRect at = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

// Called at the end of a handler, after the key that should have closed the dialog. A dialog left
// open would keep the command from returning and hang the test, so it is reported as a failure and
// then rejected.
void Close(QDialog& dialog)
{
    if (dialog.isVisible()) {
        ADD_FAILURE() << dialog.windowTitle().toStdString() << " stayed open";
        dialog.reject();
    }
}

} // namespace

// One drawing goes through all the dialogs in turn. The file read back near the end must hold the
// sum of their changes: layer Outline, scale 3, four views, no workpiece zero, inches and the
// upper Y limit of 70.
TEST_F(DrawingDialogCommandsTest, EachDialogByItsKeysAndTheFileThatIsSaved)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    for (ActionId id : {ActionId::EditLayersAction, ActionId::EditLinetypeAction, ActionId::DisplaySettingsAction})
        EXPECT_TRUE(Main().Action(id)->isEnabled()) << shell::ActionDef(id).name;

    // Layers: the first layer renamed; its entities follow.
    const auto answer = OnModal<TEditLayersForm>([](TEditLayersForm& d) {
        Activate(d);
        QTest::keyClick(Focused(d), Qt::Key_L, Qt::AltModifier);   // &Layers
        EXPECT_EQ(QApplication::focusWidget(), d.LayersListView);
        ClickRow(d.LayersListView, 0);
        KeyIn(d, Qt::Key_N, "Outline");                            // &Name
        QTest::keyClick(Focused(d), Qt::Key_Return);
        Close(d);
    });
    // Cleared first, so that the modified flag checked after the command can only come from this
    // dialog.
    doc.SetModified(false);
    EXPECT_EQ(Main().Action(ActionId::EditLayersAction)->shortcut(), QKeySequence("Ctrl+5"));
    Trigger(ActionId::EditLayersAction);
    ASSERT_EQ(doc.Layers.size(), 1u);
    EXPECT_EQ(doc.Layers[0]->name, "Outline");
    EXPECT_EQ(doc.Entity(0)->layer, doc.Layers[0].get());
    // The four sides of the square.
    EXPECT_EQ(doc.Layers[0]->entities.Count(), 4);
    EXPECT_NE(doc.Layers[0]->displayList, 0u);   // built anew
    EXPECT_TRUE(doc.IsModified());

    // Line types: the used one keeps its name, its scale changes.
    MessageScript messages;
    const auto answer2 = OnModal<TEditLinetypesForm>([](TEditLinetypesForm& d) {
        Activate(d);
        QTest::keyClick(Focused(d), Qt::Key_L, Qt::AltModifier);   // &Line Types
        EXPECT_EQ(QApplication::focusWidget(), d.LinetypeListView);
        ClickRow(d.LinetypeListView, 0);
        KeyIn(d, Qt::Key_N, "Dashes");                             // &Name
        // Tab leaves the name field. The typed Dashes is refused because the layer uses this line
        // type, so the field shows Default again.
        QTest::keyClick(Focused(d), Qt::Key_Tab);
        EXPECT_EQ(d.LineTypeNameEdit->text(), "Default");
        KeyIn(d, Qt::Key_S, "3");                                  // &Scale
        QTest::keyClick(Focused(d), Qt::Key_Return);
        Close(d);
    });
    EXPECT_EQ(Main().Action(ActionId::EditLinetypeAction)->shortcut(), QKeySequence("Ctrl+4"));
    Trigger(ActionId::EditLinetypeAction);
    // The whole list is compared, so a missing message fails as well as a second one.
    EXPECT_EQ(messages.Texts(), Texts{"Cannot delete or rename this linetype because it is used by layer."});
    ASSERT_EQ(doc.LineTypes.size(), 1u);
    EXPECT_EQ(doc.LineTypes[0]->name, "Default");
    EXPECT_EQ(doc.LineTypes[0]->scale, 3);
    // The layer holds a scale of its own, which has to follow that of its line type.
    EXPECT_EQ(doc.Layers[0]->stippleScale, 3);

    // Display Settings (its command; Alt+0 is its key): four views.
    const auto answer3 = OnModal<TDisplaySettingsForm>([](TDisplaySettingsForm& d) {
        Activate(d);
        EXPECT_TRUE(d.RangeBtn->isVisible());
        QTest::keyClick(Focused(d), Qt::Key_V, Qt::AltModifier);   // Number of &views
        // End selects the last entry of the box, which is four views.
        QTest::keyClick(d.NumOfViewsComboBox, Qt::Key_End);
        QTest::keyClick(Focused(d), Qt::Key_Return);
        Close(d);
    });
    doc.SetModified(false);
    EXPECT_EQ(Main().Action(ActionId::DisplaySettingsAction)->shortcut(), QKeySequence("Alt+0"));
    Trigger(ActionId::DisplaySettingsAction);
    EXPECT_EQ(doc.DisplaySettings.ViewCount, 4);
    EXPECT_EQ(form->GLBox->ViewportCount(), 4);
    EXPECT_TRUE(doc.IsModified());
    // Unchanged and confirmed: not modified.
    const auto answer4 = OnModal<TDisplaySettingsForm>([](TDisplaySettingsForm& d) { d.OkBtn->click(); });
    doc.SetModified(false);
    Trigger(ActionId::DisplaySettingsAction);
    EXPECT_FALSE(doc.IsModified());

    // Drawing Options: workpiece zero off, a red background.
    const auto answer5 = OnModal<TDrawOptionsForm>([](TDrawOptionsForm& d) {
        Activate(d);
        QTest::keyClick(Focused(d), Qt::Key_W, Qt::AltModifier);   // Display &workpiece zero
        // Qt answers a button's Alt key with an animated click, which changes the state a moment
        // later. Without the wait, Return could confirm the dialog while the box is still checked.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return !d.ShowWorkZeroCheckBox->isChecked(); }));
        d.ColorGrid->Cell(9)->click();                             // background (element 0)
        QTest::keyClick(Focused(d), Qt::Key_Return);
        Close(d);
    });
    Trigger(ActionId::DrawingOptionsAction);
    EXPECT_FALSE(doc.ShowZero);
    // The cell number is the colour index: cell 9 was clicked, so the background is colour 9.
    EXPECT_EQ(form->GLBox->BackgroundColor(), platform::ColorIndexToColor(9));

    // Initial Settings: a point beyond the limits widens them; inches.
    const auto answer6 = OnModal<TWorkpieceParamsForm>([](TWorkpieceParamsForm& d) {
        Activate(d);
        KeyIn(d, Qt::Key_Y, "70");                                 // &Y
        QTest::keyClick(Focused(d), Qt::Key_I, Qt::AltModifier);   // &inch
        EXPECT_TRUE(testsupport::WaitUntil([&] { return d.InchRadioButton->isChecked(); }));
        QTest::keyClick(Focused(d), Qt::Key_Return);
        Close(d);
    });
    Trigger(ActionId::WorkParamsAction);
    EXPECT_EQ(doc.InitialPoint.y, 70);
    // The upper Y limit has grown just far enough to take in the point at 70.
    EXPECT_EQ(doc.Limits.MaxY, 70);
    EXPECT_EQ(doc.Units, 1);

    // Saved and read back.
    const std::string file = dir_.File("Plate.qrx");
    {
        // The drawing has no file name yet, so Save asks for one, and the script answers with this
        // path.
        testsupport::FileDialogScript dialogs({{file}});
        Trigger(ActionId::SaveAction);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(testsupport::TempDir::Read(file).find("inches"), std::string::npos);
    // Parsed into a fresh document, so that nothing checked below can come from the open drawing.
    TDrawDocument back;
    TQrxParser parser(back, file, nullptr);
    ASSERT_TRUE(parser.Parse());
    ASSERT_EQ(back.Layers.size(), 1u);
    EXPECT_EQ(back.Layers[0]->name, "Outline");
    ASSERT_EQ(back.EntityCount(), 4);
    // The entity must point to the layer object of the document just read, not merely to one of
    // the same name.
    EXPECT_EQ(back.Entity(0)->layer, back.Layers[0].get());
    ASSERT_EQ(back.LineTypes.size(), 1u);
    EXPECT_EQ(back.LineTypes[0]->name, "Default");
    EXPECT_EQ(back.LineTypes[0]->scale, 3);
    EXPECT_EQ(back.DisplaySettings.ViewCount, 4);
    EXPECT_FALSE(back.ShowZero);
    EXPECT_EQ(back.Units, 1);
    EXPECT_EQ(back.Limits.MaxY, 70);

    // The main window keeps the colours after closing.
    Finish();
    // Key 0 is the background, the element whose colour was changed above. The setting is read as
    // a signed number, hence the cast.
    EXPECT_EQ(ReadInt("Drawing Colors\\0", "Color"), std::int32_t(platform::ColorIndexToColor(9)));
    EXPECT_EQ(ReadInt("Drawing Options", "Show Workpiece Zero"), 1);   // the drawing's, not the defaults
}

TEST_F(DrawingDialogCommandsTest, LimitsStayTheViewsRange)
{
    TDrawForm* form = SquareDrawing();
    if (!form) GTEST_SKIP() << "no OpenGL";
    TDrawDocument& doc = form->Document;
    const auto answer = OnModal<TDrawLimitForm>([](TDrawLimitForm& d) {
        d.MinXEdit->setText("-8");
        d.MaxXEdit->setText("40");
        d.MinYEdit->setText("-5");
        d.MaxYEdit->setText("35");
        d.OKBtn->click();
    });
    Trigger(ActionId::DrawingLimitsAction);
    // The first four values are those typed into the dialog; the last pair, -1 and 1, is not
    // entered by this test. The same range must appear in the document's limits, in the view and
    // in the display settings.
    const TViewportRange limits{-8, 40, -5, 35, -1, 1};
    EXPECT_EQ(doc.Limits, limits);
    EXPECT_EQ(form->GLBox->Viewport(0)->range, limits);
    EXPECT_EQ(doc.DisplaySettings.Range, limits);
    // Laid out again (two views), the views keep showing the limits.
    Trigger(ActionId::TwoViewsAction);
    // An assertion, because Viewport(1) below needs the second view to exist.
    ASSERT_EQ(form->GLBox->ViewportCount(), 2);
    EXPECT_EQ(form->GLBox->Viewport(0)->range, limits);
    EXPECT_EQ(form->GLBox->Viewport(1)->range, limits);

    const std::string file = dir_.File("Limits.qrx");
    {
        testsupport::FileDialogScript dialogs({{file}});
        Trigger(ActionId::SaveAction);
    }
    TDrawDocument back;
    TQrxParser parser(back, file, nullptr);
    ASSERT_TRUE(parser.Parse());
    // The file keeps the limits; an opened drawing shows them.
    EXPECT_EQ(back.Limits, limits);
}

TEST_F(DrawingDialogCommandsTest, InitialSettingsOpensForNewDrawingsWhileItsBoxIsChecked)
{
    // Written before Start(), so that the main window finds the switch on when it comes up.
    Put("Drawing Options", [](platform::Registry& r) { r.WriteBool("AutoDisplayInitSettings", true); });
    TMainForm& main = Start();
    int opened = 0;
    // The new drawing's own dialog: unchecking the box by its key.
    const auto answer = OnModal<TWorkpieceParamsForm>([&opened](TWorkpieceParamsForm& d) {
        // The counter is shared by all the handlers of this test, so it has to stay at 1 to the
        // end.
        ++opened;
        EXPECT_TRUE(d.AutoOpenCheckBox->isChecked());
        Activate(d);
        QTest::keyClick(Focused(d), Qt::Key_O, Qt::AltModifier);   // Automatically &open ...
        EXPECT_TRUE(testsupport::WaitUntil([&] { return !d.AutoOpenCheckBox->isChecked(); }));
        d.OkBtn->click();
    });
    main.NewDrawingActionExecute();
    Settle();
    EXPECT_EQ(opened, 1);
    ASSERT_NE(main.ActiveDrawing(), nullptr);
    EXPECT_EQ(main.ActiveDrawing()->windowTitle(), "Drawing - Drawing1.qrx");

    // The next new drawing opens without it (a dialog, if one came, is
    // cancelled and counted).
    auto countAndCancel = [&opened](TWorkpieceParamsForm& d) {
        ++opened;
        d.reject();
    };
    // Registered although no dialog is expected: one that did open would be closed and raise the
    // count to 2, instead of blocking the test.
    const auto answer2 = OnModal<TWorkpieceParamsForm>(countAndCancel);
    main.NewDrawingActionExecute();
    Settle();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(NewDrawingWindows(), 2);

    // Also after a restart.
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        if (auto* drawing = qobject_cast<TDrawForm*>(sub->widget())) drawing->SetModified(false);
    // Both drawings were marked unmodified just above, so closing does not stop to ask about
    // saving them.
    Finish();
    EXPECT_EQ(ReadInt("Drawing Options", "AutoDisplayInitSettings"), 0);
    // A new main window, which has only the stored settings to go by. The count still at 1 after
    // its first new drawing shows that it read the switch as off.
    TMainForm& again = Start();
    const auto answer3 = OnModal<TWorkpieceParamsForm>(countAndCancel);
    again.NewDrawingActionExecute();
    Settle();
    EXPECT_EQ(opened, 1);
}
