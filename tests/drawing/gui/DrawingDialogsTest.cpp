// The drawing's Limits and Initial Settings dialogs on a new drawing.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "drawing/DrawLimitForm.h"
#include "drawing/ColorGrid.h"
#include "drawing/DrawOptionsForm.h"
#include "drawing/EditLinetypesForm.h"
#include "drawing/WorkpieceParamsForm.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Pocket.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"
#include "tests/support/WholeText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

using testsupport::MessageScript;
using Texts = std::vector<std::string>;

namespace {

struct DrawingDialogs : ::testing::Test {
    DrawingDialogs() { doc.NewDrawing(1); }
    // The messages pressing OK shows.
    template <class Dialog> Texts Ok(Dialog& dialog, QPushButton* ok)
    {
        MessageScript messages;
        dialog.show();
        ok->click();
        return messages.Texts();
    }
    TDrawDocument doc;
};

} // namespace

TEST_F(DrawingDialogs, LimitsAreCheckedBeforeTheyAreStored)
{
    {
        TDrawLimitForm dialog(nullptr, doc);
        EXPECT_EQ(dialog.windowTitle(), "Drawing Limits");
        for (QLineEdit* e : {dialog.MinXEdit, dialog.MinYEdit, dialog.MinZEdit}) EXPECT_EQ(e->text(), "-1.000");
        for (QLineEdit* e : {dialog.MaxXEdit, dialog.MaxYEdit, dialog.MaxZEdit}) EXPECT_EQ(e->text(), "1.000");
    }
    struct Case {
        const char* name;
        QString minX, maxX, minZ, maxZ;
        Texts messages;
    };
    const TViewportRange before = doc.Limits;
    const Case refused[] = {
        {"equal X", "0", "0", "-1", "1", {platform::LoadStr(226)}},
        {"X upside down", "5", "-5", "-1", "1", {platform::LoadStr(226)}},
        {"no number", "abc", "40", "-1", "1", {"'abc' is not a valid floating point value"}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        TDrawLimitForm dialog(nullptr, doc);
        dialog.MinXEdit->setText(c.minX);
        dialog.MaxXEdit->setText(c.maxX);
        EXPECT_EQ(Ok(dialog, dialog.OKBtn), c.messages);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.MinXEdit->text(), c.minX);   // the texts stay
        EXPECT_EQ(doc.Limits, before);
    }
    // Z is not compared: 5 and -5 are taken as they are; 12.34567 is kept
    // and shown with three decimals.
    TDrawLimitForm dialog(nullptr, doc);
    dialog.MinXEdit->setText("-8");
    dialog.MaxXEdit->setText("40");
    dialog.MinZEdit->setText("5");
    dialog.MaxZEdit->setText("-5");
    dialog.MaxYEdit->setText("12.34567");
    EXPECT_TRUE(Ok(dialog, dialog.OKBtn).empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(doc.Limits.MinX, -8);
    EXPECT_EQ(doc.Limits.MaxX, 40);
    EXPECT_EQ(doc.Limits.MinZ, 5);
    EXPECT_EQ(doc.Limits.MaxZ, -5);
    EXPECT_EQ(doc.Limits.MaxY, 12.34567);
    TDrawLimitForm again(nullptr, doc);
    EXPECT_EQ(again.MaxYEdit->text(), "12.346");
}

TEST_F(DrawingDialogs, InitialSettingsWidenTheLimitsAndKeepTheSwitch)
{
    bool autoDisplay = true;
    {
        TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
        EXPECT_EQ(dialog.windowTitle(), "Initial Settings");
        EXPECT_EQ(dialog.XEdit->text(), "0");
        EXPECT_TRUE(dialog.MetricRadioButton->isChecked());
        EXPECT_TRUE(dialog.AutoOpenCheckBox->isChecked());
        dialog.XEdit->setText("5");
        dialog.SafetyLevelEdit->setText("12.5");
        dialog.InchRadioButton->setChecked(true);
        dialog.AutoOpenCheckBox->setChecked(false);
        EXPECT_TRUE(Ok(dialog, dialog.OkBtn).empty());
    }
    EXPECT_EQ(doc.InitialPoint.x, 5);
    EXPECT_EQ(doc.SafetyLevel, 12.5);
    EXPECT_EQ(doc.Units, 1);
    EXPECT_FALSE(autoDisplay);
    // Max X widens to the point; nothing else moves, nothing is converted.
    EXPECT_EQ(doc.Limits.MaxX, 5);
    EXPECT_EQ(doc.Limits.MinX, -1);
    EXPECT_EQ(doc.Limits.MaxY, 1);
    TWorkpieceParamsForm again(nullptr, doc, autoDisplay);
    EXPECT_EQ(again.SafetyLevelEdit->text(), "12.5");
    EXPECT_TRUE(again.InchRadioButton->isChecked());
    EXPECT_FALSE(again.AutoOpenCheckBox->isChecked());
}

// In an inch drawing every field shows its whole number to the tenth of a
// thousandth; OK with the fields as shown keeps the values as they were.
TEST_F(DrawingDialogs, InitialSettingsShowWholeNumbersAndKeepThem)
{
    doc.Units = 1;
    doc.InitialPoint = {1 / 3.0, -2 / 25.4, 1234.56789};
    doc.SafetyLevel = 5 / 25.4;
    bool autoDisplay = true;
    TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
    dialog.show();
    ASSERT_TRUE(testsupport::WaitExposed(dialog));
    dialog.OkBtn->setFocus();   // no caret drawn in the fields
    const std::pair<QLineEdit*, const char*> fields[] = {
        {dialog.XEdit, "0.3333"}, {dialog.YEdit, "-0.0787"}, {dialog.ZEdit, "1234.5679"}, {dialog.SafetyLevelEdit, "0.1969"}};
    for (const auto& [edit, text] : fields) {
        EXPECT_EQ(edit->text().toStdString(), text);
        EXPECT_TRUE(testsupport::ShowsWholeText(*edit));
    }
    EXPECT_TRUE(Ok(dialog, dialog.OkBtn).empty());
    EXPECT_EQ(doc.InitialPoint.x, 1 / 3.0);
    EXPECT_EQ(doc.InitialPoint.y, -2 / 25.4);
    EXPECT_EQ(doc.InitialPoint.z, 1234.56789);
    EXPECT_EQ(doc.SafetyLevel, 5 / 25.4);
}

// A field that is no number used to leave the fields before it stored and
// close the dialog: now nothing is stored and the dialog stays open on it.
TEST_F(DrawingDialogs, InitialSettingsStoreNothingWhileAFieldIsNoNumber)
{
    bool autoDisplay = true;
    TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
    dialog.XEdit->setText("7");
    dialog.YEdit->setText("abc");
    dialog.AutoOpenCheckBox->setChecked(false);
    EXPECT_EQ(Ok(dialog, dialog.OkBtn), Texts{"'abc' is not a valid floating point value"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.XEdit->text(), "7");
    EXPECT_EQ(doc.InitialPoint.x, 0);
    EXPECT_TRUE(autoDisplay);
    // Cancel stores nothing either.
    dialog.CancelBtn->click();
    EXPECT_EQ(doc.InitialPoint.x, 0);
    EXPECT_EQ(doc.Limits.MaxX, 1);
}

// With TORVANE_TEST_SHOTS=DIR the dialogs are saved there as pictures to look at.
TEST_F(DrawingDialogs, AsTheyLook)
{
    bool autoDisplay = true;
    TDrawingOptions defaults;
    TDrawingColors colors;
    TDrawLimitForm limits(nullptr, doc);
    TWorkpieceParamsForm settings(nullptr, doc, autoDisplay);
    TDrawOptionsForm options(nullptr, defaults, colors, &doc);
    options.PageControl->setCurrentWidget(options.ColorsTabSheet);
    TEditLinetypesForm lineTypes(nullptr, doc);
    lineTypes.show();
    lineTypes.AddSpeedButton->click();
    for (QWidget* w : std::initializer_list<QWidget*>{&limits, &settings, &options, &lineTypes}) {
        w->show();
        QApplication::processEvents();
        if (const char* dir = std::getenv("TORVANE_TEST_SHOTS"))
            w->grab().save(QString::fromUtf8(dir) + "/" + w->objectName() + ".png");
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(DrawingDialogs, DrawingOptionsOfADrawingAndTheDefaults)
{
    TDrawingOptions defaults;
    TDrawingColors colors;
    doc.SetModified(false);
    {
        // Unchanged: the drawing stays unmodified.
        TDrawOptionsForm dialog(nullptr, defaults, colors, &doc);
        EXPECT_EQ(dialog.windowTitle(), "Drawing Options");
        EXPECT_EQ(dialog.ElementListBox->currentRow(), 0);
        EXPECT_EQ(dialog.ColorGridIndex(), 0);   // black background
        EXPECT_TRUE(Ok(dialog, dialog.OkBtn).empty());
        EXPECT_FALSE(doc.IsModified());
    }
    {
        // One switch off: the drawing's, and the drawing is modified.
        TDrawOptionsForm dialog(nullptr, defaults, colors, &doc);
        dialog.ShowWorkZeroCheckBox->setChecked(false);
        dialog.ElementListBox->setCurrentRow(deCoordinateGrid);
        EXPECT_EQ(dialog.LineTypeListBox->currentRow(), 3);
        dialog.ColorGrid->Cell(9)->click();   // red
        dialog.LineTypeListBox->setCurrentRow(1);
        Ok(dialog, dialog.OkBtn);
        EXPECT_FALSE(doc.ShowZero);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(defaults.ShowWorkpieceZero);
        EXPECT_EQ(colors.DrawingColors[deCoordinateGrid], platform::ColorIndexToColor(9));
        EXPECT_EQ(colors.DrawingLineTypes[deCoordinateGrid], 1);
    }
    {
        // No drawing window: the defaults change. A colour of no grid cell
        // leaves the grid without a choice, also when the element comes back.
        TDrawOptionsForm dialog(nullptr, defaults, colors, nullptr);
        dialog.ShowInitialPointCheckBox->setChecked(false);
        dialog.ElementListBox->setCurrentRow(deAutoApproach);
        dialog.TakeOtherColor(0x123456);
        EXPECT_EQ(dialog.ColorGridIndex(), 16);
        dialog.ElementListBox->setCurrentRow(0);
        dialog.ElementListBox->setCurrentRow(deAutoApproach);
        EXPECT_EQ(dialog.ColorGridIndex(), 16);
        Ok(dialog, dialog.OkBtn);
        EXPECT_FALSE(defaults.ShowInitialPoint);
        EXPECT_EQ(colors.DrawingColors[deAutoApproach], 0x123456u);
    }
    {
        // Cancel changes nothing.
        const TDrawingColors before = colors;
        TDrawOptionsForm dialog(nullptr, defaults, colors, &doc);
        dialog.ColorGrid->Cell(15)->click();
        dialog.ShowWorkZeroCheckBox->setChecked(true);
        dialog.CancelBtn->click();
        EXPECT_EQ(colors.DrawingColors, before.DrawingColors);
        EXPECT_FALSE(doc.ShowZero);
    }
}

namespace {

// The warning of Initial Settings for a task: the level of the drawing, its
// value, and the top of the task's work it does not clear.
std::string LevelWarning(const char* task, int level, const char* z, int top, const char* topZ)
{
    const std::string line = platform::Format(platform::LoadStr(1662).c_str(), platform::LoadStr(level).c_str(), z,
                                              platform::LoadStr(top).c_str(), topZ);
    return platform::Format(platform::LoadStr(1664).c_str(), task, line.c_str());
}

// How the messages name the drawing's levels and the tops of the work.
enum : int { SafetyLevel = 1666, InitialPoint = 1667, ContourWorkLevel = 1673, PocketWorkLevel = 1674 };

} // namespace

// Any safety level is taken, but one in the work of a task of the drawing
// (-1 typed for 1 above a pocket whose top is at 0) is warned of once OK
// stores it, naming the first such task; a level above every task's work
// says nothing.
TEST_F(DrawingDialogs, InitialSettingsWarnOfASafetyLevelInTheWorkOfATask)
{
    auto pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &doc);
    pocket->top = 0;
    doc.Tasks.push_back(std::move(pocket));
    auto deeper = std::make_unique<TPocket>("Pocket2", "", nullptr, &doc);
    deeper->top = -3;
    doc.Tasks.push_back(std::move(deeper));
    bool autoDisplay = true;
    struct Case {
        const char* level;
        Texts messages;
    };
    const Case cases[] = {
        {"-1", {LevelWarning("Pocket1", SafetyLevel, "-1", PocketWorkLevel, "0")}},
        {"0.5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
        dialog.SafetyLevelEdit->setText(c.level);
        EXPECT_EQ(Ok(dialog, dialog.OkBtn), c.messages);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(doc.SafetyLevel, platform::StrToFloat(c.level));
    }
}

// A contour goes down at rapid to the initial point before it cuts, and
// changes the tool and starts the spindle there: a point below the top of
// its work (-2 typed for 2 over a contour at 0) or at it is warned of,
// naming the contour; a pocket never goes there, and a point above the
// contour's top says nothing. The first task whose work a level is in is
// named.
TEST_F(DrawingDialogs, InitialSettingsWarnOfAnInitialPointInTheWorkOfAContour)
{
    auto pocket = std::make_unique<TPocket>("Pocket1", "", nullptr, &doc);
    pocket->top = 0.5;
    doc.Tasks.push_back(std::move(pocket));
    auto contour = std::make_unique<TContour>("Contour1", "", nullptr, &doc);
    contour->autoApproach.z_work = 0;
    doc.Tasks.push_back(std::move(contour));
    bool autoDisplay = true;
    struct Case {
        const char* z;
        const char* level;
        Texts messages;
    };
    const Case cases[] = {
        {"-2", "5", {LevelWarning("Contour1", InitialPoint, "-2", ContourWorkLevel, "0")}},
        {"0", "5", {LevelWarning("Contour1", InitialPoint, "0", ContourWorkLevel, "0")}},
        {"0.25", "5", {}},
        {"-2", "0", {LevelWarning("Pocket1", SafetyLevel, "0", PocketWorkLevel, "0.5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.z) + ", " + c.level);
        TWorkpieceParamsForm dialog(nullptr, doc, autoDisplay);
        dialog.ZEdit->setText(c.z);
        dialog.SafetyLevelEdit->setText(c.level);
        EXPECT_EQ(Ok(dialog, dialog.OkBtn), c.messages);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(doc.InitialPoint.z, platform::StrToFloat(c.z));
    }
}
