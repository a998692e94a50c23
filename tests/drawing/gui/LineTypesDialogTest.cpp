// "Edit Line Types" on a new drawing, whose first layer uses its first line type.
#include "drawing/DrawDocument.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/Layer.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

using testsupport::MessageScript;
using Texts = std::vector<std::string>;

namespace {

// Keeps the name of the line type that the first layer uses. The first test asserts that this type
// stands in row 0, and its refusal checks rely on that.
struct LineTypesDialog : ::testing::Test {
    LineTypesDialog()
    {
        doc.NewDrawing(1);
        used = doc.Layers[0]->lineTypeName;
    }
    // Setting text from code does not emit editingFinished, so the signal is sent by hand to make
    // the dialog take the text as if the user had left the field.
    static void Leave(QLineEdit* edit, const QString& text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }
    TDrawDocument doc;
    std::string used;
};

} // namespace

TEST_F(LineTypesDialog, AddRenameDeleteAndPattern)
{
    ASSERT_FALSE(doc.LineTypes.empty());
    ASSERT_EQ(doc.LineTypes[0]->name, used);
    const std::size_t before = doc.LineTypes.size();
    TEditLinetypesForm dialog(nullptr, doc);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Line Types");
    EXPECT_FALSE(dialog.LineTypeNameEdit->isEnabled());

    // Three Adds: the third finds the second's name taken, says so, and adds all the same.
    {
        MessageScript messages;
        dialog.AddSpeedButton->click();
        dialog.AddSpeedButton->click();
        EXPECT_TRUE(messages.Texts().empty());
        dialog.AddSpeedButton->click();
        EXPECT_EQ(messages.Texts(), Texts{platform::LoadStr(246)});
    }
    // The new types are still only in the dialog's working list, and the last one added is the
    // selected one that the following edits change.
    ASSERT_EQ(dialog.Working().size(), before + 3);
    EXPECT_EQ(dialog.Working().back()->name, "New Linetype");
    EXPECT_EQ(dialog.ScaleEdit->text(), "1");

    // The pattern is the image of the boxes.
    for (QCheckBox* box : dialog.PatternBoxes) box->click();
    EXPECT_EQ(dialog.Working().back()->pattern, 0xFFFF);
    // Box 0 is the lowest bit, so clearing it turns 0xFFFF into 0xFFFE.
    dialog.PatternBoxes[0]->click();
    EXPECT_EQ(dialog.Working().back()->pattern, 0xFFFE);

    // Scales outside 1..255 are refused on the field.
    for (const char* text : {"256", "0", "x"}) {
        MessageScript messages;
        Leave(dialog.ScaleEdit, text);
        EXPECT_EQ(messages.Texts().size(), 1u) << text;
        // The working type keeps its earlier scale after each refusal.
        EXPECT_EQ(dialog.Working().back()->scale, 1) << text;
    }
    Leave(dialog.ScaleEdit, "5");
    EXPECT_EQ(dialog.Working().back()->scale, 5);
    Leave(dialog.LineTypeNameEdit, "Rim");
    // Rows count from zero, so the third added type is at before + 2; with one type at the start
    // that is row 3.
    EXPECT_EQ(dialog.LinetypeListView->topLevelItem(int(before) + 2)->text(0), "Rim");

    // The used type can be neither renamed nor deleted.
    dialog.LinetypeListView->setCurrentItem(dialog.LinetypeListView->topLevelItem(0));
    {
        MessageScript messages;
        Leave(dialog.LineTypeNameEdit, "Other");
        EXPECT_EQ(dialog.LineTypeNameEdit->text(), QString::fromStdString(used));
        dialog.DeleteSpeedButton->click();
        // One message comes from the rename and one from the delete, both with the same text, and
        // the name field has gone back to the used name.
        EXPECT_EQ(messages.Texts(), (Texts{platform::LoadStr(230), platform::LoadStr(230)}));
    }
    EXPECT_EQ(dialog.Working().size(), before + 3);
    // An unused one goes without a question.
    dialog.LinetypeListView->setCurrentItem(dialog.LinetypeListView->topLevelItem(int(before)));
    // Removing the first added type moves the later ones up a row, so "Rim" is now at before + 1.
    dialog.DeleteSpeedButton->click();
    EXPECT_EQ(dialog.Working().size(), before + 2);

    // OK stores the field that has the focus first.
    dialog.LinetypeListView->setCurrentItem(dialog.LinetypeListView->topLevelItem(int(before) + 1));
    // No editingFinished is emitted here, so 7 can reach the type only if OK itself reads the
    // focused field.
    dialog.ScaleEdit->setFocus();
    dialog.ScaleEdit->setText("7");
    dialog.OKBtn->click();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(doc.LineTypes.size(), before + 2);
    EXPECT_EQ(doc.LineTypes[before + 1]->name, "Rim");
    EXPECT_EQ(doc.LineTypes[before + 1]->scale, 7);
    EXPECT_EQ(doc.LineTypes[before + 1]->pattern, 0xFFFE);
}

TEST_F(LineTypesDialog, ARefusedFieldKeepsTheDialogOpenAndCancelChangesNothing)
{
    const std::size_t before = doc.LineTypes.size();
    // Clears the flag after the fixture's set-up, so that the last check speaks only of what the
    // dialog did.
    doc.SetModified(false);
    TEditLinetypesForm dialog(nullptr, doc);
    dialog.show();
    dialog.AddSpeedButton->click();
    dialog.ScaleEdit->setFocus();
    dialog.ScaleEdit->setText("300");
    {
        MessageScript messages;
        // 300 lies above the limit of 255, so OK gives one message, stays open and does not pass
        // the added type to the drawing.
        dialog.OKBtn->click();
        EXPECT_EQ(messages.Texts().size(), 1u);
    }
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(doc.LineTypes.size(), before);
    dialog.CancelBtn->click();
    EXPECT_EQ(doc.LineTypes.size(), before);
    EXPECT_FALSE(doc.IsModified());
}
