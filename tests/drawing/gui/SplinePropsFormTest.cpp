// The spline dialog: groups by type, and OK's checks, which store nothing
// until all pass.
#include "drawing/DrawDocument.h"
#include "drawing/DrawingSettings.h"
#include "drawing/SplinePropsForm.h"
#include "platform/StringTable.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

using testsupport::MessageScript;

namespace {

// Clicks OK on the fields as they stand and returns the first message, or an empty string when
// nothing was said.
std::string Ok(TSplinePropsForm& dialog)
{
    MessageScript messages;
    dialog.OkBtn->click();
    return messages.Texts().empty() ? std::string() : messages.Texts().front();
}

} // namespace

TEST(SplineDialog, ChecksEveryFieldBeforeStoring)
{
    TDrawDocument doc;
    doc.NewDrawing(1);
    TSplineProperties settings;
    settings.ContourName = "Contour1";
    settings.NewContour = true;
    TSplinePropsForm dialog(nullptr, settings, &doc, "Default", false);
    dialog.show();
    // The focus checks in the loop need the window to be active first.
    ASSERT_TRUE(testsupport::WaitActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), "Spline Properties");
    // A fresh TSplineProperties selects the second type, so the tension group shows and the NURBS
    // group stays hidden.
    EXPECT_TRUE(dialog.TypeRadioGroup[1]->isChecked());
    EXPECT_TRUE(dialog.TensionGroupBox->isVisible());
    EXPECT_FALSE(dialog.NurbsGroupBox->isVisible());
    EXPECT_EQ(dialog.NurbsSegmentsEdit->text(), "100");
    EXPECT_EQ(dialog.TensionSegmentsEdit->text(), "100");
    EXPECT_FALSE(dialog.OrderComboBox->isVisible());
    EXPECT_EQ(dialog.LayerComboBox->currentText(), "Default");

    struct Case {
        QLineEdit* field;
        QString text;
        std::string message;
    } cases[] = {
        {dialog.TensionSegmentsEdit, "0", platform::LoadStr(274)},
        {dialog.TensionSegmentsEdit, "ten", "'ten' is not a valid integer value"},
        {dialog.FactorEdit, "0", platform::LoadStr(274)},
        {dialog.FactorEdit, "x", "'x' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        // Both fields get valid text again in each round, so the one changed next holds the only
        // fault and must be the one to receive the focus.
        dialog.TensionSegmentsEdit->setText("100");
        dialog.FactorEdit->setText("1");
        c.field->setText(c.text);
        EXPECT_EQ(Ok(dialog), c.message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.field);
        // Even a valid field must not be stored when another is refused, so settings keeps its
        // starting values through all four cases.
        EXPECT_EQ(settings.NumberOfSegments, 100);
        EXPECT_EQ(settings.Factor, 1.0);
    }
    // The last case left "x" in the factor, which is replaced so that the empty contour name is
    // the only fault.
    dialog.FactorEdit->setText("1");
    dialog.ContourNameEdit->clear();
    EXPECT_EQ(Ok(dialog), platform::LoadStr(236));

    // The typed factor is kept and used; NURBS reads its own segment edit.
    dialog.ContourNameEdit->setText("Curve");
    dialog.FactorEdit->setText("2.5");
    EXPECT_EQ(Ok(dialog), "");
    EXPECT_EQ(settings.Factor, 2.5);
    EXPECT_EQ(settings.ContourName, "Curve");
    EXPECT_EQ(settings.LayerName, "Default");

    // The same settings go into a second dialog, so its OK overwrites what the first one stored.
    TSplinePropsForm nurbs(nullptr, settings, &doc, "", true);
    nurbs.TypeRadioGroup[0]->click();
    EXPECT_FALSE(nurbs.DeleteCheckBox->isEnabled());
    // Only the NURBS edit gets 20, so finding 20 in NumberOfSegments shows which edit was read for
    // type 0.
    nurbs.NurbsSegmentsEdit->setText("20");
    nurbs.ContourNameEdit->setText("Curve2");
    EXPECT_EQ(Ok(nurbs), "");
    EXPECT_EQ(settings.Type, 0);
    EXPECT_EQ(settings.NumberOfSegments, 20);
    // The test never picks an order, so 3 is what the dialog stores when left alone.
    EXPECT_EQ(settings.Order, 3);
}
