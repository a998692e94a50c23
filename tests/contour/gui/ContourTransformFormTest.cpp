// The contour transformation dialog: the controls of each transformation,
// the layer box, and OK's checks, which store nothing until all pass.
#include "contour/Contour.h"
#include "contour/ContourTransformForm.h"
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "platform/StringTable.h"
#include "tasks/Task.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

using testsupport::MessageScript;

namespace {

// The values double as indexes into TransRadioGroup and as the numbers compared with
// Transformation() and settings.Type, so their order must stay that of the buttons: Rotate is 0,
// Mirror is 4.
enum { Rotate, Scale, Offset, Shift, Mirror };

// Only the name and the kind of this task matter here; its Translate writes nothing.
class Task : public TTask {
public:
    explicit Task(std::string name) : TTask(std::move(name), "") { kind = KindContour; }
    void Translate(TNcOutput&, int&, int) override {}
};

// The dialog works on settings itself: it reads it when built, and an accepted OK writes to it,
// which is where the tests look for the result. doc and settings are fixture members, so they
// outlive the dialogs a test body holds, and a new fixture for each test keeps stored values from
// leaking into the next one.
struct TransformDialog : testing::Test {
    TransformDialog()
    {
        doc.NewDrawing(1);
        // NewDrawing has already made the layer "Default", so the drawing ends up with three:
        // Default, Walls, Holes.
        for (const char* name : {"Walls", "Holes"}) {
            doc.Layers.push_back(std::make_unique<TLayer>());
            doc.Layers.back()->name = name;
        }
        // This task takes the name "Contour1", which is why that name is refused later, while the
        // "Contour2" set below is free.
        doc.Tasks.push_back(std::make_unique<Task>("Contour1"));
        settings.NewContour = true;
        settings.ContourName = "Contour2";
        // These values show up in the dialog's fields: 1.5 as the base point, 30 as the angle, 2
        // as the offset. The scale factor and the deltas are left at what TTransform starts with,
        // which the first test expects to be 1 and 0.
        settings.BasePointX = 1.5;
        settings.Angle = 30;
        settings.OffsetValue = 2;
        settings.OffsetSide = 1;
    }
    // A test has to change settings before it calls this, since the dialog takes its starting
    // values from them.
    std::unique_ptr<TContourTransformForm> Show(const std::string& layer = "Holes", bool task = false)
    {
        auto dialog = std::make_unique<TContourTransformForm>(nullptr, settings, doc, layer, task);
        dialog->show();
        // The focus checks need an active window, as QApplication::focusWidget() is null without
        // one. EXPECT is used because ASSERT only compiles in functions that return void.
        EXPECT_TRUE(testsupport::WaitActive(*dialog));
        return dialog;
    }
    // OK: the message shown, "" when the dialog closed.
    static std::string Ok(TContourTransformForm& dialog)
    {
        // The script must be in place before the click, because click() runs OK's handler before
        // it returns. Only the first message is handed back.
        MessageScript messages;
        dialog.OkBtn->click();
        return messages.Texts().empty() ? std::string() : messages.Texts().front();
    }

    TDrawDocument doc;
    TTransform settings;
};

} // namespace

TEST_F(TransformDialog, EachTransformationShowsItsParameters)
{
    // One dialog goes through all the types in turn, so a row also proves that the controls of the
    // row before were put away or brought back: Offset hides Edit2, and Shift right after it must
    // show it again.
    auto dialog = Show();
    EXPECT_EQ(dialog->windowTitle(), "Contour Transformation");
    struct Case {
        int type;
        const char *label1, *label2, *label3;  // null: hidden
        QString edit1, edit3;
        // sides is checked on RadioButton1 and axes on XAxisCheckBox, as one control of each pair.
        bool edit2, edit3Shown, sides, axes;
    } cases[] = {
        {0, "Base Point &X:", "Base Point &Y:", "Rotation &Angle:", "1.5", "30", true, true, false, false},
        {1, "Base Point &X:", "Base Point &Y:", "Scale &Factor:", "1.5", "1", true, true, false, false},
        {2, "O&ffset Value:", "Side:", nullptr, "2", "", false, false, true, false},
        {3, "Delta &X:", "Delta &Y:", nullptr, "0", "", true, false, false, false},
        {4, "Base Point &X:", "Base Point &Y:", "Along:", "1.5", "", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        dialog->TransRadioGroup[c.type]->click();
        EXPECT_EQ(dialog->Transformation(), c.type);
        EXPECT_EQ(dialog->Label1->text(), c.label1);
        EXPECT_EQ(dialog->Label2->text(), c.label2);
        // isVisible() is true only when the dialog itself is on screen too, so these checks rely
        // on Show() having shown it.
        EXPECT_EQ(dialog->Label3->isVisible(), c.label3 != nullptr);
        if (c.label3) {
            EXPECT_EQ(dialog->Label3->text(), c.label3);
        }
        // Edit1 is shared by all the types and refilled on each change: 1.5 for Rotate, 2 for
        // Offset, 0 for Shift, then 1.5 again for Mirror.
        EXPECT_EQ(dialog->Edit1->text(), c.edit1);
        EXPECT_EQ(dialog->Edit2->isVisible(), c.edit2);
        EXPECT_EQ(dialog->Edit3->isVisible(), c.edit3Shown);
        if (c.edit3Shown) {
            EXPECT_EQ(dialog->Edit3->text(), c.edit3);
        }
        EXPECT_FALSE(dialog->Label4->isVisible());
        EXPECT_FALSE(dialog->Edit4->isVisible());
        EXPECT_EQ(dialog->RadioButton1->isVisible(), c.sides);
        EXPECT_EQ(dialog->XAxisCheckBox->isVisible(), c.axes);
    }
    // The loop ended on Mirror, so Offset is chosen again before its side is looked at.
    dialog->TransRadioGroup[2]->click();
    EXPECT_TRUE(dialog->RadioButton2->isChecked());  // the stored side +1 is right
}

TEST_F(TransformDialog, LayersNameAndDeleteBox)
{
    settings.UseOriginalLayers = false;
    settings.DeleteOriginal = true;
    auto dialog = Show("Holes");
    ASSERT_EQ(dialog->LayerComboBox->count(), 3);
    EXPECT_EQ(dialog->LayerComboBox->itemText(0), "Default");
    EXPECT_EQ(dialog->LayerComboBox->currentText(), "Holes");
    EXPECT_TRUE(dialog->LayerComboBox->isEnabled());
    // UseOriginalLayers was stored as false, so this click ticks the box and the choice of one
    // layer no longer applies.
    dialog->UseOriginalLayersCheckBox->click();
    EXPECT_FALSE(dialog->LayerComboBox->isEnabled());
    EXPECT_FALSE(dialog->LayerLabel->isEnabled());
    EXPECT_EQ(dialog->ContourNameEdit->text(), "Contour2");
    EXPECT_TRUE(dialog->DeleteCheckBox->isChecked());
    // NewContour starts as true in the fixture, so this click clears the box.
    dialog->NewContourCheckBox->click();
    EXPECT_FALSE(dialog->ContourNameEdit->isEnabled());
    EXPECT_FALSE(dialog->ContourDescriptLabel->isEnabled());

    // A layer the drawing lacks: the first entry.
    EXPECT_EQ(Show("Gone")->LayerComboBox->currentText(), "Default");
    // A contour task as the source: its entities stay.
    auto forTask = Show("Holes", true);
    // DeleteOriginal is still true in settings and ticked the box in the first dialog, so the
    // cleared box here comes from the task flag alone.
    EXPECT_FALSE(forTask->DeleteCheckBox->isChecked());
    EXPECT_FALSE(forTask->DeleteCheckBox->isEnabled());
}

TEST_F(TransformDialog, RefusalsStoreNothingAndKeepTheDialogOpen)
{
    const TTransform before = settings;
    auto dialog = Show();
    struct Case {
        int type;
        // The field that gets the bad text is also the one that must have the focus after the
        // refusal.
        QLineEdit* field;
        QString text;
        std::string message;
    } cases[] = {
        {0, dialog->Edit3, "abc", "'abc' is not a valid floating point value"},
        {0, dialog->Edit1, "1,5", "'1,5' is not a valid floating point value"},
        {1, dialog->Edit3, "0", "The scale factor must not be 0."},
        {2, dialog->Edit1, "0", platform::LoadStr(274)},
        {2, dialog->Edit1, "-1", platform::LoadStr(274)},
        {3, dialog->Edit2, "", "'' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The type is chosen before the text is typed, because a change of type refills the fields
        // and would overwrite it.
        dialog->TransRadioGroup[c.type]->click();
        c.field->setText(c.text);
        EXPECT_EQ(Ok(*dialog), c.message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.field);
        EXPECT_EQ(settings.Type, before.Type);
        EXPECT_EQ(settings.BasePointX, before.BasePointX);
        EXPECT_EQ(settings.OffsetValue, before.OffsetValue);
    }

    // Shift still has the empty Edit2 of the last row. Choosing Offset brings back a valid value
    // in place of the "-1" typed earlier, as the accepted OK at the end shows, so only the names
    // below can cause a refusal.
    dialog->TransRadioGroup[2]->click();
    // The last row has a free name, so its refusal can only come from the '&' in the description.
    const struct {
        QString name, description;
        std::string message;
    } names[] = {
        {"", "", platform::LoadStr(236)},
        {"Contour1", "", platform::LoadStr(237)},
        {"A&B", "", platform::LoadStr(272)},
        {"Side (left)", "", "Task name cannot contain '(': the program text marks its tasks with it."},
        {"Contour2", "in & out", platform::LoadStr(273)},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name.toStdString());
        dialog->ContourNameEdit->setText(n.name);
        dialog->ContourDescriptEdit->setText(n.description);
        EXPECT_EQ(Ok(*dialog), n.message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(settings.ContourName, before.ContourName);
    }
    EXPECT_EQ(settings.Type, before.Type);
    // Without a new contour the name is not looked at.
    dialog->NewContourCheckBox->click();
    // The empty name was refused in the first row above, and the description still holds "in &
    // out"; with the box cleared, neither stops OK.
    dialog->ContourNameEdit->clear();
    EXPECT_EQ(Ok(*dialog), "");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(settings.NewContour);
}

TEST_F(TransformDialog, OkStoresTheSettings)
{
    auto dialog = Show("Walls");
    dialog->TransRadioGroup[4]->click();
    dialog->Edit1->setText("-2.5");
    dialog->Edit2->setText("4");
    // Both axes are set, and to different values, so that a mix-up of MirrorX and MirrorY would
    // show.
    dialog->XAxisCheckBox->setChecked(false);
    dialog->YAxisCheckBox->setChecked(true);
    dialog->UseOriginalLayersCheckBox->setChecked(false);
    dialog->DeleteCheckBox->setChecked(true);
    dialog->ContourNameEdit->setText("Mirrored");
    dialog->ContourDescriptEdit->setText("Other half");
    // Return confirms from any field.
    dialog->Edit2->setFocus();
    MessageScript messages;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the result can be read at once. Ok() is
    // not used, as it would click the button itself.
    QApplication::sendEvent(dialog->Edit2, &enter);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings.Type, 4);
    EXPECT_EQ(settings.BasePointX, -2.5);
    EXPECT_EQ(settings.BasePointY, 4);
    EXPECT_FALSE(settings.MirrorX);
    EXPECT_TRUE(settings.MirrorY);
    EXPECT_FALSE(settings.UseOriginalLayers);
    EXPECT_EQ(settings.LayerName, "Walls");
    EXPECT_TRUE(settings.DeleteOriginal);
    EXPECT_TRUE(settings.NewContour);
    EXPECT_EQ(settings.ContourName, "Mirrored");
    EXPECT_EQ(settings.ContourDescription, "Other half");
    EXPECT_EQ(settings.Angle, 30);  // not shown, kept

    // The offset side follows the buttons.
    auto second = Show();
    // This dialog opens on the settings the first one stored, where the side is still +1;
    // RadioButton1 must turn it into -1.
    second->TransRadioGroup[2]->click();
    second->RadioButton1->click();
    second->ContourNameEdit->setText("Contour5");
    EXPECT_EQ(Ok(*second), "");
    EXPECT_EQ(settings.OffsetSide, -1);
    EXPECT_EQ(settings.Type, 2);
}

// A transformation whose copies would lie on the contour they come from:
// OK refuses it while a new contour is asked for and the originals stay,
// as that contour would be cut a second time along the same path; a mirror
// without an axis is refused whatever is asked. The fields stay as typed
// and nothing is stored. Values that move the contour, or that make no new
// contour beside the kept originals, pass.
TEST_F(TransformDialog, CopiesOnTheSourceAreRefused)
{
    // The square from (0, 0) to (10, 10), selected.
    TContour source("", "", nullptr, &doc);
    // Start and end point of the four sides; each side starts where the one before ends, and the
    // last returns to (0, 0).
    const double corners[][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}};
    // The document takes the lines over as unique_ptr; the contour is given what AddEntity
    // returns.
    for (const auto& c : corners)
        source.AppendEntity(
            doc.AddEntity(std::make_unique<TLineEntity>(c[0], c[1], 0, c[2], c[3], 0), doc.Layers[0].get(), true));

    // Fields a type does not use are filled in as well; Shift and Mirror pass with an empty Edit3,
    // so its text is not read for them.
    struct Case {
        const char* what;
        int type;
        QString edit1, edit2, edit3;
        bool xAxis, yAxis, newContour, deleteOriginal;
        std::string message;  // "" when OK closes the dialog
    };
    const std::string noAxis = platform::LoadStr(1580), onSource = platform::LoadStr(1581);
    // What counts is the whole outline, not whether each side stays in place. A turn by 90 about
    // (5, 5) takes (0, 0) to (10, 0), and the X axis box with base 5 maps x to 10 - x, so both
    // give the same square; the base Y of -3 plays no part. A turn by 0.1 moves a corner, 7.07
    // from the centre, by about 0.012 and passes, while a shift of 0.0004 counts as none. Sharing
    // one side is allowed: a shift by 10, 0 only meets the source at x = 10.
    const Case cases[] = {
        {"mirror without an axis", Mirror, "0", "0", "", false, false, true, false, noAxis},
        {"mirror without an axis, no new contour", Mirror, "0", "0", "", false, false, false, false, noAxis},
        {"shift by 0, 0", Shift, "0", "0", "", false, false, true, false, onSource},
        {"shift within the point tolerance", Shift, "0.0004", "-0.0004", "", false, false, true, false, onSource},
        {"rotate by 0", Rotate, "3", "4", "0", false, false, true, false, onSource},
        {"rotate by 360", Rotate, "3", "4", "360", false, false, true, false, onSource},
        {"rotate by -720", Rotate, "3", "4", "-720", false, false, true, false, onSource},
        {"rotate the square by 90 about its centre", Rotate, "5", "5", "90", false, false, true, false, onSource},
        {"scale by 1", Scale, "7", "-2", "1", false, false, true, false, onSource},
        {"mirror the square across its own middle", Mirror, "5", "-3", "", true, false, true, false, onSource},
        {"mirror the square through its centre", Mirror, "5", "5", "", true, true, true, false, onSource},
        {"shift by 0, 0 without a new contour", Shift, "0", "0", "", false, false, false, false, ""},
        {"shift by 0, 0 with the originals deleted", Shift, "0", "0", "", false, false, true, true, ""},
        {"shift by 10, 0", Shift, "10", "0", "", false, false, true, false, ""},
        {"rotate by 90 about a corner", Rotate, "0", "0", "90", false, false, true, false, ""},
        {"rotate by 0.1 about the centre", Rotate, "5", "5", "0.1", false, false, true, false, ""},
        {"scale by -1 about a corner", Scale, "0", "0", "-1", false, false, true, false, ""},
        {"mirror across the left side", Mirror, "0", "0", "", true, false, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TTransform before = settings;
        // The contour in the last argument is what the copies are compared with; the other tests
        // leave it out.
        auto dialog = std::make_unique<TContourTransformForm>(nullptr, settings, doc, "Default", false, nullptr,
                                                              &source);
        dialog->show();
        ASSERT_TRUE(testsupport::WaitActive(*dialog));
        dialog->TransRadioGroup[c.type]->click();
        dialog->Edit1->setText(c.edit1);
        dialog->Edit2->setText(c.edit2);
        dialog->Edit3->setText(c.edit3);
        // setChecked() gives the wanted state whatever the box started with, where click() would
        // toggle it.
        dialog->XAxisCheckBox->setChecked(c.xAxis);
        dialog->YAxisCheckBox->setChecked(c.yAxis);
        dialog->NewContourCheckBox->setChecked(c.newContour);
        dialog->DeleteCheckBox->setChecked(c.deleteOriginal);
        // The name is free and valid, so the name checks cannot be what refuses a row.
        dialog->ContourNameEdit->setText("Copy");
        EXPECT_EQ(Ok(*dialog), c.message);
        if (c.message.empty()) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(settings.Type, c.type);
            // An accepted row has written to settings; they are put back so that the next dialog
            // starts from the same values.
            settings = before;
            continue;
        }
        EXPECT_TRUE(dialog->isVisible());
        // The field to correct depends on the type: the first delta, the first axis box, or the
        // angle or factor. The casts give the branches a common pointer type.
        QWidget* field = c.type == Shift ? static_cast<QWidget*>(dialog->Edit1)
                         : c.type == Mirror ? static_cast<QWidget*>(dialog->XAxisCheckBox)
                                            : static_cast<QWidget*>(dialog->Edit3);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // As typed and ticked, nothing stored.
        EXPECT_EQ(dialog->Transformation(), c.type);
        EXPECT_EQ(dialog->Edit1->text(), c.edit1);
        EXPECT_EQ(dialog->XAxisCheckBox->isChecked(), c.xAxis);
        EXPECT_EQ(dialog->YAxisCheckBox->isChecked(), c.yAxis);
        EXPECT_EQ(dialog->NewContourCheckBox->isChecked(), c.newContour);
        EXPECT_EQ(settings.Type, before.Type);
        EXPECT_EQ(settings.MirrorX, before.MirrorX);
        EXPECT_EQ(settings.DeltaX, before.DeltaX);
        EXPECT_EQ(settings.ContourName, before.ContourName);
    }
    // OK only stores settings, so even the accepted rows, one of them with the originals to be
    // deleted, leave the four lines as they were.
    EXPECT_EQ(doc.EntityCount(), 4);
    source.ClearEntities(false);
}
