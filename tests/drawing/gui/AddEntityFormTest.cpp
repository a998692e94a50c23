// The Add Entity window's fields: the definition types' captions and the
// points picked into them.
#include "drawing/AddEntityForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

// Picks the same point, 5 and -6.5, for several definition types. Its two numbers differ in size
// and sign, so a swapped or missing coordinate shows up in the fields.
TEST(AddEntityWindow, PickedPointsGoWhereTheDefinitionTypeSays)
{
    TAddEntityForm window;
    window.show();
    EXPECT_EQ(window.windowTitle(), "Add Entity");
    // The four parameter texts before and after the pick. For line type 1 the X goes into the
    // second field, the first is emptied and the Y is not used; line type 2 takes the Y there
    // instead. A field the pick does not concern keeps its text.
    struct Case {
        int kind, type;
        const char* before[4];
        const char* after[4];
    } cases[] = {
        {AddLine, 0, {"1", "2", "3", "4"}, {"5.000", "-6.500", "3", "4"}},
        {AddLine, 1, {"30", "2", "3", "4"}, {"", "5.000", "3", "4"}},
        {AddLine, 2, {"30", "2", "3", "4"}, {"", "-6.500", "3", "4"}},
        {AddLine, 6, {"1", "2", "3", "4"}, {"-6.500", "2", "3", "4"}},
        {AddArc, 2, {"1", "2", "3", "4"}, {"", "5.000", "-6.500", "4"}},
        {AddArc, 4, {"1", "2", "3", "4"}, {"5.000", "-6.500", "3", "4"}},
        {AddCircle, 1, {"1", "2", "3", "4"}, {"1", "5.000", "-6.500", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << c.type);
        window.EntityTypeRadioGroup[c.kind]->click();
        window.DefTypeListBox->setCurrentRow(c.type);
        for (int i = 0; i < 4; ++i) window.Edits[i]->setText(c.before[i]);
        // The button that is down says where the point goes; taking the point releases it, so it
        // has to be pressed again for each case.
        window.ParamsSelectButton->setChecked(true);
        window.SetPickedPoint(5, -6.5);
        EXPECT_FALSE(window.ParamsSelectButton->isChecked());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(window.Edits[i]->text(), c.after[i]) << i;
    }
    // The start point button takes it into the start point.
    window.StartSelectButton->setChecked(true);
    window.SetPickedPoint(1, 2);
    EXPECT_EQ(window.StartXEdit->text(), "1.000");
    EXPECT_EQ(window.StartYEdit->text(), "2.000");
    // Without a drawing a pick button stays up.
    window.StartSelectButtonClick();
    EXPECT_FALSE(window.StartSelectButton->isChecked());
    // Captions follow the definition type; the arc direction shows for arcs.
    window.EntityTypeRadioGroup[AddArc]->click();
    window.DefTypeListBox->setCurrentRow(6);
    EXPECT_EQ(window.Labels[0]->text(), "Central &angle:");
    // isVisibleTo asks whether the field would show along with the window, so the answer does not
    // depend on the window being on the screen.
    EXPECT_FALSE(window.Edits[3]->isVisibleTo(&window));
    EXPECT_TRUE(window.ArcDirGroup->isVisibleTo(&window));
    window.EntityTypeRadioGroup[AddCircle]->click();
    EXPECT_FALSE(window.StartGroup->isVisibleTo(&window));
    EXPECT_EQ(window.DefTypeListBox->count(), 2);
}

TEST(AddEntityWindow, EveryDefinitionTypeShowsItsOwnPicture)
{
    TAddEntityForm window;
    window.show();
    // Indexed by the entity kind and equal to the number of list rows; a new definition type needs
    // its count raised here to be tested.
    const int counts[] = {8, 7, 2};
    for (int kind : {AddLine, AddArc, AddCircle}) {
        window.EntityTypeRadioGroup[kind]->click();
        // Starts empty for each kind, so pictures are compared with the one just before them in
        // the same list, not across kinds.
        QImage previous;
        for (int type = 0; type < counts[kind]; ++type) {
            SCOPED_TRACE(testing::Message() << kind << "/" << type);
            window.DefTypeListBox->setCurrentRow(type);
            const QImage picture = window.PreviewImage->pixmap().toImage();
            ASSERT_FALSE(picture.isNull());
            EXPECT_NE(picture, previous);
            previous = picture;
        }
    }
}
