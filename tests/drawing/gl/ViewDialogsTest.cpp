// The display set-up dialogs: Display Settings with its views, View
// Settings with its three pages and turning preview, and Display Range.
// With TORVANE_TEST_SHOTS naming a folder, each dialog is saved there.
#include "drawing/DisplayRangeForm.h"
#include "drawing/DisplaySettingsForm.h"
#include "drawing/GLBox.h"
#include "drawing/RotationUpDown.h"
#include "drawing/ViewSettingsForm.h"
#include "tests/support/MessageScript.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

using testsupport::MessageScript;
using testsupport::OnModal;
using Texts = std::vector<std::string>;

namespace {

// One pass may handle an event that posts another, such as a show that leads to a layout and then
// a paint, so five passes are made. The count is fixed: the function returns even if something is
// still to come, and it does not wait for timers.
void Settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Does nothing unless the variable is set, so an ordinary run writes no files. Settle runs first
// so that the picture shows the dialog after its pending layout. The result of save is not tested,
// so a folder that cannot be written to does not fail a test.
void Shot(QWidget& widget, const char* name)
{
    if (const char* dir = std::getenv("TORVANE_TEST_SHOTS")) {
        Settle();
        widget.grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
}

// The field holds the dialog's focus (an angle edit through its arrows).
bool Focused(QWidget& dialog, QLineEdit* edit)
{
    return dialog.focusWidget() == edit || dialog.focusWidget() == edit->parentWidget();
}

// The message quotes the field's text as typed, so this constant fits just the cases that type
// abc; those that type inf, nan or 1e39 spell out their own.
const char* const kNotANumber = "'abc' is not a valid floating point value";

// A record with the given angles and the defaults for the rest. The type is Custom 3D whatever the
// angles are, so a caller who wants a predefined view sets ViewType afterwards.
TViewSettings Turned(float x, float y, float z)
{
    TViewSettings view;
    view.ViewType = vtCustom3D;
    view.RotationX = x;
    view.RotationY = y;
    view.RotationZ = z;
    return view;
}

} // namespace

// The dialog keeps the pointer given to SetSettings and writes through it on OK, so the record has
// to outlive it. The refused cases come first, against an unchanged record, and the one accepted
// OK comes last because it closes the dialog.
TEST(ViewSettingsDialog, ShowsTheRecordAndWritesItBackOnlyWhenEveryFieldConverts)
{
    // 29.6 is no whole degree on purpose: the field shows 30, and after OK the record holds 30
    // too, which proves that the angle is read back from the text.
    TViewSettings record = Turned(29.6f, 0, -45);
    // The record holds a factor and the field a percentage: 2.5 is shown as 250.000.
    record.Scale = 2.5f;
    record.ShiftX = -2.5;
    record.Grid = true;
    record.GridX = 2.5;
    // The second argument decides whether the solid check box is offered: with false it is hidden
    // here, with true it is visible in the next test.
    TViewSettingsForm dialog(nullptr, false);
    dialog.SetSettings(&record);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle(), "View Settings");
    EXPECT_FALSE(dialog.SolidCheckBox->isVisible());
    EXPECT_EQ(dialog.XRotationEdit->text(), "30");   // to the nearest degree
    EXPECT_EQ(dialog.ZRotationEdit->text(), "-45");
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Custom 3D");
    EXPECT_EQ(dialog.ScaleFactorEdit->text(), "250.000");
    EXPECT_EQ(dialog.XOffsetEdit->text(), "-2.500");
    EXPECT_EQ(dialog.GridSizeXEdit->text(), "2.5");
    EXPECT_TRUE(dialog.GridSizeXEdit->isEnabled());
    dialog.PageControl->setCurrentIndex(1);
    Shot(dialog, "view-settings-rotation");
    dialog.PageControl->setCurrentIndex(0);
    Shot(dialog, "view-settings-display");

    // Refused: letters anywhere, a scale of 0 or below; the record stays.
    struct Case {
        const char* name;
        QLineEdit* edit;
        const char* text;
        Texts messages;
    };
    // A copy, since the dialog writes into record itself; each refused OK is compared with it.
    const TViewSettings before = record;
    const Case refused[] = {
        {"letters in grid X", dialog.GridSizeXEdit, "abc", {kNotANumber}},
        {"letters in an angle", dialog.YRotationEdit, "abc", {kNotANumber}},
        {"an infinite grid", dialog.GridSizeYEdit, "inf", {"'inf' is not a valid floating point value"}},
        {"an angle that is nan", dialog.ZRotationEdit, "nan", {"'nan' is not a valid floating point value"}},
        // Angles and the scale are floats: beyond their range is no number.
        {"an angle beyond a float", dialog.XRotationEdit, "1e39", {"'1e39' is not a valid floating point value"}},
        {"a scale beyond a float", dialog.ScaleFactorEdit, "-1e39", {"'-1e39' is not a valid floating point value"}},
        {"scale 0", dialog.ScaleFactorEdit, "0", {"The scale factor must be greater than 0."}},
        {"scale below 0", dialog.ScaleFactorEdit, "-50", {"The scale factor must be greater than 0."}},
    };
    // Each case spoils one field and puts its old text back at the end. Without that, the wrong
    // text would still be there in the next case and could be reported in place of the new one.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const QString old = c.edit->text();
        c.edit->setText(c.text);
        // Has to exist before the click, because the message comes up while OK is being handled
        // and is read from here afterwards.
        MessageScript messages;
        dialog.OkBtn->click();
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(messages.Requests().at(0).caption, "View Settings");
        EXPECT_TRUE(dialog.isVisible());
        // The focus shows the user which field was refused, so it must be on the spoilt one and
        // not merely somewhere in the dialog.
        EXPECT_TRUE(Focused(dialog, c.edit));
        EXPECT_EQ(c.edit->text(), c.text);   // the text stays
        EXPECT_EQ(record, before);
        c.edit->setText(old);
    }

    // 250 % stores 2.5; the type follows the list.
    dialog.ScaleFactorEdit->setText("250");
    // The offset is the value that really changes, from -2.5 to 7. The scale returns to what it
    // was, 250 / 100 = 2.5.
    dialog.XOffsetEdit->setText("7");
    dialog.OkBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FLOAT_EQ(record.Scale, 2.5f);
    EXPECT_EQ(record.ShiftX, 7.0);
    EXPECT_EQ(record.RotationX, 30.0f);   // the edit's text, as shown
    EXPECT_EQ(record.ViewType, vtCustom3D);
}

// The steps build on one another in a single dialog: the angles that Front fills in are the start
// for the arrows further down, so a step cannot be moved without working out the later numbers
// again.
TEST(ViewSettingsDialog, PredefinedViewsAnglesAndArrows)
{
    TViewSettings record;   // isometric
    TViewSettingsForm dialog(nullptr, true);
    dialog.SetSettings(&record);
    dialog.show();
    Settle();
    EXPECT_TRUE(dialog.SolidCheckBox->isVisible());
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Isometric");

    // Choosing "Front" by the keys fills its angles and stays "Front".
    dialog.PageControl->setCurrentIndex(1);
    dialog.ViewComboBox->setFocus();
    // Real keys are used because a QComboBox emits activated for a user's choice, not for
    // setCurrentIndex.
    QTest::keyClick(dialog.ViewComboBox, Qt::Key_Home);
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Top");
    EXPECT_EQ(dialog.XRotationEdit->text(), "0");
    // Home has gone to Top, the first entry, and four steps down reach Front, so this count
    // depends on the order of the list.
    for (int i = 0; i < 4; ++i) QTest::keyClick(dialog.ViewComboBox, Qt::Key_Down);
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Front");
    EXPECT_EQ(dialog.XRotationEdit->text(), "-90");
    EXPECT_EQ(dialog.YRotationEdit->text(), "0");
    EXPECT_EQ(dialog.ZRotationEdit->text(), "0");
    float x = 0, y = 0, z = 0;
    // Reads the angles of the preview's first view, to show that the choice reached the picture as
    // well as the fields.
    dialog.PreviewBox->GetRotation(0, x, y, z);
    EXPECT_EQ(x, -90.0f);
    EXPECT_EQ(dialog.PreviewBox->Viewport(0)->viewType, vtFront);

    // Typing into an angle makes it a view of its own.
    dialog.ZRotationEdit->setFocus();
    // Typed as a key, since setText would not emit textEdited and so would not stand for a user's
    // typing.
    QTest::keyClick(dialog.ZRotationEdit, Qt::Key_5);
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Custom 3D");

    // The arrows step by 5 from what is shown and wrap round at 360.
    dialog.ZRotationEdit->setText("358");
    // 358 + 5 = 363 is past 360, so the field goes to the other end, -360, and not to 3. One step
    // back gives -365, past the lower end, and so 360.
    dialog.ZRotationUpDown->stepBy(1);
    EXPECT_EQ(dialog.ZRotationEdit->text(), "-360");
    dialog.ZRotationUpDown->stepBy(-1);
    EXPECT_EQ(dialog.ZRotationEdit->text(), "360");
    // X still holds the -90 of Front: -90 + 5 = -85.
    dialog.XRotationUpDown->stepBy(1);
    EXPECT_EQ(dialog.XRotationEdit->text(), "-85");
    dialog.PreviewBox->GetRotation(0, x, y, z);
    EXPECT_EQ(x, -85.0f);   // the preview follows the arrow
    // The full turn stays 360 in the preview too; it is not reduced to 0.
    EXPECT_EQ(z, 360.0f);

    // An arrow over text that is no number is reported as the fields
    // report it, and does not step.
    dialog.YRotationEdit->setText("abc");
    {
        // The inner block gives each step a script of its own, so the list compared holds just the
        // messages of that one arrow.
        MessageScript messages;
        dialog.YRotationUpDown->stepBy(1);
        EXPECT_EQ(messages.Texts(), Texts{kNotANumber});
    }
    EXPECT_EQ(dialog.YRotationEdit->text(), "abc");
    dialog.YRotationEdit->setText("0");
    // "inf" is no number either; an angle far beyond the range (but within a
    // float's) wraps round as a near one does.
    dialog.YRotationEdit->setText("inf");
    {
        MessageScript messages;
        dialog.YRotationUpDown->stepBy(1);
        EXPECT_EQ(messages.Texts(), Texts{"'inf' is not a valid floating point value"});
    }
    EXPECT_EQ(dialog.YRotationEdit->text(), "inf");
    // Beside 1e30 a step of 5 is lost in a float's precision, so the side the angle lies on
    // decides, not the direction of the arrow: 1e30 ends at -360 both up and down, -1e30 at 360.
    for (const char* far : {"1e30", "-1e30"}) {
        for (int step : {1, -1}) {
            SCOPED_TRACE(std::string(far) + (step > 0 ? " up" : " down"));
            dialog.YRotationEdit->setText(far);
            dialog.YRotationUpDown->stepBy(step);
            EXPECT_EQ(dialog.YRotationEdit->text(), far[0] == '-' ? "360" : "-360");
        }
    }
    dialog.YRotationEdit->setText("0");

    // Cancel leaves the record as it was.
    const TViewSettings before = record;
    dialog.CancelBtn->click();
    EXPECT_EQ(record, before);
}

// Follows a turn the whole way: mouse events in the preview change the angle fields and the view's
// type, and OK then stores them in the record.
TEST(ViewSettingsDialog, ADragInThePreviewTurnsTheView)
{
    TViewSettings record;
    record.ViewType = vtTop;
    // X and Z start from 0, so the texts after the drag are the drag's own share.
    record.RotationX = record.RotationZ = 0;
    TViewSettingsForm dialog(nullptr, false);
    dialog.SetSettings(&record);
    dialog.show();
    dialog.PageControl->setCurrentIndex(1);
    Settle();
    // 40 pixels right and 20 down: X +5, Z -10 degrees.
    QWidget* box = dialog.PreviewBox;
    // Event positions are in logical pixels, while the drag is meant in device pixels. At a ratio
    // of 2 the 40 pixels become 20 logical ones, so the expected angles hold on any screen.
    const double ratio = box->devicePixelRatioF();
    auto send = [&](QEvent::Type type, QPointF at) {
        // Follows Qt's rules for mouse events: a move names no button but lists the left one as
        // held, and a release names the left one but no longer lists it as held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, box->mapToGlobal(at), button, held, {});
        // sendEvent returns after the box has handled the event, so the fields can be read
        // straight after the release.
        QApplication::sendEvent(box, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(20, 20));
    send(QEvent::MouseMove, QPointF(20 + 40 / ratio, 20 + 20 / ratio));
    send(QEvent::MouseButtonRelease, QPointF(20 + 40 / ratio, 20 + 20 / ratio));
    // A quarter of a degree for each pixel: 20 down gives 20 / 4 = 5 about X, and 40 to the right
    // gives -40 / 4 = -10 about Z.
    EXPECT_EQ(dialog.XRotationEdit->text(), "5");
    EXPECT_EQ(dialog.ZRotationEdit->text(), "-10");
    EXPECT_EQ(dialog.ViewComboBox->currentText(), "Custom 3D");
    // Every drag turns it: the rotation is armed again.
    EXPECT_EQ(dialog.PreviewBox->Views().Armed(), TViewportSet::maRotate);
    dialog.OkBtn->click();
    EXPECT_EQ(record.ViewType, vtCustom3D);
    EXPECT_EQ(record.RotationX, 5.0f);
    EXPECT_EQ(record.RotationZ, -10.0f);
}

// The dialog edits a copy, Working(), which its summaries and preview show; the caller's record
// changes on OK alone. Each part below therefore compares the copy and the record separately.
TEST(DisplaySettingsDialog, ViewsSummariesAndGlobalSettings)
{
    TDisplaySettings record;
    record.ViewCount = 4;
    record.Views[0].Scale = 1.5f;
    record.Views[0].ShiftX = -2.5;
    // Turned marks the view as Custom 3D, so the type is set to Front on the next line; -90, 0, 0
    // are the angles of that view.
    record.Views[1] = Turned(-90, 0, 0);
    record.Views[1].ViewType = vtFront;
    record.Views[2].Scale = 1.0f;
    record.Views[3].ViewType = vtTop;
    TDisplaySettingsForm dialog(nullptr, &record, true);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle(), "Display Settings");
    EXPECT_TRUE(dialog.RangeBtn->isVisible());
    EXPECT_EQ(dialog.NumOfViewsComboBox->currentText(), "Four");
    EXPECT_EQ(dialog.ViewPanels->currentWidget(), dialog.FourViewsPanel);
    EXPECT_EQ(dialog.PreviewBox->ViewportCount(), 4);
    // 41 to 44 show views 0 to 3.
    const auto& four = dialog.Summaries;
    EXPECT_EQ(four[3].Scale->text(), "150%");
    EXPECT_EQ(four[3].XShift->text(), "-2.500");
    EXPECT_EQ(four[3].YShift->text(), "0.000");
    EXPECT_EQ(four[3].ViewType->text(), "Isometric");
    EXPECT_EQ(four[4].ViewType->text(), "Front");
    EXPECT_EQ(four[5].Scale->text(), "100%");
    EXPECT_EQ(four[6].ViewType->text(), "Top");
    EXPECT_EQ(four[3].Solid->text(), "No");
    EXPECT_EQ(dialog.PreviewBox->Viewport(1)->viewType, vtFront);
    Shot(dialog, "display-settings-four");

    // Four -> One by the keys, then OK: one view, views 1 to 3 kept.
    const TDisplaySettings before = record;
    dialog.NumOfViewsComboBox->setFocus();
    QTest::keyClick(dialog.NumOfViewsComboBox, Qt::Key_Home);
    EXPECT_EQ(dialog.ViewPanels->currentWidget(), dialog.SingleViewPanel);
    EXPECT_EQ(dialog.PreviewBox->ViewportCount(), 1);
    Shot(dialog, "display-settings-one");
    dialog.OkBtn->click();
    EXPECT_EQ(record.ViewCount, 1);
    for (int v = 1; v < 4; ++v) EXPECT_EQ(record.Views[std::size_t(v)], before.Views[std::size_t(v)]) << v;

    // Global Settings, then Cancel in View Settings: nothing changes.
    record.ViewCount = 2;
    // The same dialog is used again after OK has closed it; SetSettings loads the record anew, now
    // with two views.
    dialog.SetSettings(&record);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.NumOfViewsComboBox->currentText(), "Two");
    const TDisplaySettings two = record;
    // Set up before the click, since the click opens a modal dialog and does not return until that
    // is closed. The function given here must therefore press OK or Cancel itself.
    const auto answer = OnModal<TViewSettingsForm>([](TViewSettingsForm& view) {
        EXPECT_EQ(view.PageControl->currentIndex(), 0);
        EXPECT_FALSE(view.SolidCheckBox->isVisible());   // nothing draws solids
        view.ScaleFactorEdit->setText("300");
        view.CancelBtn->click();
    });
    dialog.GlobalSettingsBtn->click();
    EXPECT_EQ(dialog.Working(), two);

    // Global Settings confirmed: view 0's record, edited, goes to all four.
    const auto answer2 = OnModal<TViewSettingsForm>([](TViewSettingsForm& view) {
        view.ScaleFactorEdit->setText("300");
        view.OkBtn->click();
    });
    dialog.GlobalSettingsBtn->click();
    // All four views take the scale, although just two are shown at this point.
    for (int v = 0; v < 4; ++v) EXPECT_FLOAT_EQ(dialog.Working().Views[std::size_t(v)].Scale, 3.0f) << v;
    EXPECT_EQ(dialog.Summaries[1].Scale->text(), "300%");
    EXPECT_EQ(dialog.Summaries[2].Scale->text(), "300%");
    // View 1 now shows view 0's shift as well: the whole record is copied, not just the field that
    // was edited.
    EXPECT_EQ(dialog.Summaries[2].XShift->text(), "-2.500");
    EXPECT_EQ(record, two);   // until OK

    // One view's "Settings...": the right record, turned to "Back".
    const auto answer3 = OnModal<TViewSettingsForm>([](TViewSettingsForm& view) {
        EXPECT_FLOAT_EQ(view.Working().Scale, 3.0f);
        view.PageControl->setCurrentIndex(1);
        view.ViewComboBox->setCurrentIndex(vtBack);
        // setCurrentIndex called from code does not emit activated, so the test emits it to stand
        // for a user's choice. The type serves as the index, which needs the list to keep the
        // order of the enumeration.
        emit view.ViewComboBox->activated(vtBack);
        view.OkBtn->click();
    });
    dialog.Summaries[2].SettingsBtn->click();   // 22: view 1
    EXPECT_EQ(dialog.Working().Views[1].ViewType, vtBack);
    EXPECT_EQ(dialog.Summaries[2].ViewType->text(), "Back");
    EXPECT_EQ(dialog.PreviewBox->Viewport(1)->viewType, vtBack);
    float x = 0, y = 0, z = 0;
    dialog.PreviewBox->GetRotation(1, x, y, z);
    EXPECT_EQ(z, -180.0f);

    // The range, through its own dialog.
    const auto answer4 = OnModal<TDisplayRangeForm>([](TDisplayRangeForm& range) {
        range.MinXEdit->setText("-10");
        range.OkBtn->click();
    });
    dialog.RangeBtn->click();
    EXPECT_EQ(dialog.Working().Range.MinX, -10.0);
    dialog.CancelBtn->click();
    // By now the copy holds a scale of 3, the Back view and a minimum X of -10; Cancel drops all
    // of it.
    EXPECT_EQ(record, two);
}

// The view control returns true for OK and false for Cancel, and makes its display settings dialog
// once. The pointer kept from the first call shows that the second one uses the same object.
TEST(DisplaySettingsDialog, TheViewControlKeepsItsDialogs)
{
    TGLBox box;
    TDisplaySettings first, second;
    second.ViewCount = 2;
    const auto answer = OnModal<TDisplaySettingsForm>([](TDisplaySettingsForm& d) { d.CancelBtn->click(); });
    EXPECT_FALSE(box.DisplaySettings(nullptr, &first, false));
    TDisplaySettingsForm* kept = box.DisplaySettingsDlg();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->RangeBtn->isVisible());
    // A later call takes the new record; the range button stays as first.
    const auto answer2 = OnModal<TDisplaySettingsForm>([](TDisplaySettingsForm& d) {
        EXPECT_EQ(d.NumOfViewsComboBox->currentText(), "Two");
        EXPECT_FALSE(d.RangeBtn->isVisible());
        d.OkBtn->click();
    });
    EXPECT_TRUE(box.DisplaySettings(nullptr, &second, true));
    EXPECT_EQ(box.DisplaySettingsDlg(), kept);

    TViewSettings view;
    const auto answer3 = OnModal<TViewSettingsForm>([](TViewSettingsForm& d) {
        EXPECT_EQ(d.PageControl->currentIndex(), 0);
        d.XOffsetEdit->setText("4");
        d.OkBtn->click();
    });
    EXPECT_TRUE(box.ViewSettings(nullptr, &view));
    EXPECT_EQ(view.ShiftX, 4.0);

    TViewportRange range;
    const auto answer4 = OnModal<TDisplayRangeForm>([](TDisplayRangeForm& d) { d.CancelBtn->click(); });
    EXPECT_FALSE(box.RangeSettings(nullptr, &range));
}

// The dialog reads its values back from the texts, with three decimals at most, so OK can change a
// value that nobody edited, as the last line shows.
TEST(DisplayRangeDialog, ShowsThreeDecimalsAndRefusesAnEmptyRange)
{
    // 1234.5678 has one decimal more than the field shows, so the rounding to 1234.568 can be
    // seen. Zeros at the end are dropped here: -0.5, not -0.500.
    TViewportRange range{-0.5, 1234.5678, -1, 1, -1, 1};
    TDisplayRangeForm dialog(nullptr, &range);
    dialog.show();
    Settle();
    EXPECT_EQ(dialog.windowTitle(), "Display Range");
    EXPECT_EQ(dialog.MinXEdit->text(), "-0.5");
    EXPECT_EQ(dialog.MaxXEdit->text(), "1234.568");
    EXPECT_EQ(dialog.MinYEdit->text(), "-1");
    Shot(dialog, "display-range");

    const TViewportRange before = range;
    struct Case {
        const char* name;
        QLineEdit* edit;
        const char* text;
        Texts messages;
    };
    const char* invalid = "Specified display range is invalid. Maximum value must be greater than minimum.";
    // Each row spoils one axis and leaves the others valid. Equal ends are refused like reversed
    // ones: for Z a maximum of -1 meets the minimum of -1, for Y -2 lies below -1.
    const Case refused[] = {
        {"min X = max X", dialog.MinXEdit, "1234.568", {invalid}},
        {"Y upside down", dialog.MaxYEdit, "-2", {invalid}},
        {"Z equal", dialog.MaxZEdit, "-1", {invalid}},
        {"no number", dialog.MinZEdit, "abc", {kNotANumber}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        const QString old = c.edit->text();
        c.edit->setText(c.text);
        MessageScript messages;
        dialog.OkBtn->click();
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(messages.Requests().at(0).caption, "Display Range");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(range, before);
        c.edit->setText(old);
    }

    // Leaving a field that is no number brings the focus back at once.
    ASSERT_TRUE(testsupport::ActivateAndWait(dialog));
    dialog.MinYEdit->setFocus();
    dialog.MinYEdit->setText("abc");
    {
        MessageScript messages;
        // Here the check runs as the field is left, without OK, so the message comes while the key
        // is being handled.
        QTest::keyClick(dialog.MinYEdit, Qt::Key_Tab);
        EXPECT_EQ(messages.Texts(), Texts{kNotANumber});
    }
    EXPECT_EQ(dialog.focusWidget(), dialog.MinYEdit);
    dialog.MinYEdit->setText("-3");
    QTest::keyClick(dialog.MinYEdit, Qt::Key_Return);   // Return is OK
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(range.MinY, -3.0);
    EXPECT_EQ(range.MaxX, 1234.568);   // as the field shows it
}
