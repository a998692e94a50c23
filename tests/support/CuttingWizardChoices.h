#pragma once
// The cutting wizard's lists and radio groups as a user's click sets them
// (the choice and its signal), and the worked example of the wizard's help
// page entered step by step.
#include "platform/RadioGroup.h"
#include "wizards/CuttingWizardForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>

namespace testsupport {

inline void Choose(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline void Click(platform::TRadioGroup* group, int index)
{
    group->SetItemIndex(index);
    emit group->Clicked(index);
}

// Gray Cast Iron of hardness 120-150, End Milling, in the units given; tool
// T4 with a life of 45, sharp; a cut 8 mm wide and 3 mm deep (typed in
// inches in inches); machine VM-650, spindle CW; the Finish step reached.
inline void EnterTheWorkedExample(TCuttingWizardForm& w, wizards::TUnitSystem units)
{
    const bool inches = units == wizards::TUnitSystem::Inches;
    Choose(w.MaterialComboBox, "Gray Cast Iron");
    Choose(w.BrinellHardness, "120-150");
    Choose(w.MachiningType, "End Milling");
    Click(w.UnitsRadioGroup, inches ? 1 : 0);
    w.StepsPageControl->setCurrentIndex(1);
    Choose(w.ToolDBLookupComboBox, "4");
    Choose(w.LifeTime, "45");
    Click(w.ToolStateRadioGroup, 0);
    w.StepsPageControl->setCurrentIndex(2);
    w.WidthEdit->setText(inches ? "0.31496" : "8");
    w.WidthEditChange();
    w.DepthEdit->setText(inches ? "0.11811" : "3");
    w.DepthEditChange();
    w.StepsPageControl->setCurrentIndex(3);
    Choose(w.MachineDBLookupComboBox, "VM-650");
    Click(w.SpindleRadioGroup, 1);
    w.StepsPageControl->setCurrentIndex(4);
}

// Face Milling of Gray Cast Iron "120-150" with the database's tool 6 made
// of Ceramic, on the VM-650, the unit left as the wizard opened; the Finish
// step reached through Next.
inline void FaceMillGrayIron(TCuttingWizardForm& w)
{
    Choose(w.MachiningType, "Face Milling");
    Choose(w.MaterialComboBox, "Gray Cast Iron");
    w.NextBtn->click();
    Choose(w.ToolDBLookupComboBox, "6");
    Choose(w.ToolMaterialComboBox, "Ceramic");
    w.NextBtn->click();
    w.NextBtn->click();
    Choose(w.MachineDBLookupComboBox, "VM-650");
    w.NextBtn->click();
}

} // namespace testsupport
