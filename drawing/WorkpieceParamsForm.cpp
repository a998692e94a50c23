/*
 * Builds the dialog from a drawing's present settings and writes them back only when OK finds four
 * valid numbers. The constructor fills the fields and connects the buttons; OkBtnClick reads the
 * fields into a local array, then stores them, widens the drawing's limits and accepts. Drawing
 * and flag are held by reference, so both must outlive the dialog, and Cancel leaves them as they
 * were.
 */
#include "drawing/WorkpieceParamsForm.h"

#include "drawing/DrawDocument.h"
#include "drawing/FieldDecimals.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberField.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "tasks/SafetyLevelCheck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

TWorkpieceParamsForm::TWorkpieceParamsForm(QWidget* owner, TDrawDocument& drawing, bool& autoDisplay)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      drawing_(drawing),
      autoDisplay_(autoDisplay)
{
    setObjectName("WorkpieceParamsForm");
    setWindowTitle("Initial Settings");
    // The decimals shown follow the units the drawing has when the dialog opens. Switching the
    // unit buttons later does not convert or reformat the fields.
    auto edit = [this, &drawing](const char* name, double value) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        platform::ShowNumber(*e, value, FieldLengthDecimals(drawing.Units));
        return e;
    };
    XEdit = edit("XEdit", drawing.InitialPoint.x);
    YEdit = edit("YEdit", drawing.InitialPoint.y);
    ZEdit = edit("ZEdit", drawing.InitialPoint.z);
    SafetyLevelEdit = edit("SafetyLevelEdit", drawing.SafetyLevel);

    auto* point = new QGroupBox("Initial point", this);
    auto* pointGrid = new QGridLayout(point);
    const std::pair<const char*, QLineEdit*> fields[] = {{"X:", XEdit}, {"&Y:", YEdit}, {"&Z:", ZEdit}};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(fields[i].first, point);
        label->setBuddy(fields[i].second);
        pointGrid->addWidget(label, i, 0);
        // Adding a field to the grid also moves it from the dialog to the group box as its parent,
        // and Qt deletes it with the box.
        pointGrid->addWidget(fields[i].second, i, 1);
    }
    auto* safety = new QGroupBox("Global safety level", this);
    auto* safetyLayout = new QHBoxLayout(safety);
    auto* safetyLabel = new QLabel("Z:", safety);
    safetyLabel->setBuddy(SafetyLevelEdit);
    safetyLayout->addWidget(safetyLabel);
    safetyLayout->addWidget(SafetyLevelEdit);
    auto* units = new QGroupBox("Units", this);
    auto* unitsLayout = new QHBoxLayout(units);
    // Radio buttons with the same parent exclude each other, so checking one is enough and no
    // button group is needed.
    MetricRadioButton = new QRadioButton("&metric", units);
    InchRadioButton = new QRadioButton("&inch", units);
    unitsLayout->addWidget(MetricRadioButton);
    unitsLayout->addWidget(InchRadioButton);
    (drawing.Units != 0 ? InchRadioButton : MetricRadioButton)->setChecked(true);
    AutoOpenCheckBox = new QCheckBox("Automatically &open this dialog box for new drawings", this);
    AutoOpenCheckBox->setObjectName("AutoOpenCheckBox");
    AutoOpenCheckBox->setChecked(autoDisplay);

    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);
    auto* top = new QHBoxLayout;
    top->addWidget(point);
    auto* right = new QVBoxLayout;
    right->addWidget(safety);
    right->addWidget(units);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(AutoOpenCheckBox);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});

    // OK goes to a slot of the form, not straight to accept, so that a bad field can keep the
    // dialog open. Cancel needs no such step, as nothing has been stored yet.
    connect(OkBtn, &QPushButton::clicked, this, &TWorkpieceParamsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TWorkpieceParamsForm::HelpBtnClick);
}

void TWorkpieceParamsForm::OkBtnClick()
{
    // All four are checked before anything is stored: a field that is no
    // number would otherwise leave half of the values taken.
    double v[4] = {};
    // Same order as v, whose indexes are used below: 0 to 2 are the initial point, 3 is the safety
    // level.
    QLineEdit* edits[4] = {XEdit, YEdit, ZEdit, SafetyLevelEdit};
    for (int i = 0; i < 4; ++i) {
        try {
            // Throws for text that is no number. The first such field is reported and gets the
            // focus; the fields after it are not read until the next OK.
            v[i] = platform::FieldNumber(*edits[i]);
        } catch (const platform::ConvertError& e) {
            platform::ShowMessage(e.what(), platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
            edits[i]->setFocus();
            return;
        }
    }
    TDrawDocument& d = drawing_;
    d.InitialPoint.x = v[0];
    d.InitialPoint.y = v[1];
    d.InitialPoint.z = v[2];
    d.SafetyLevel = v[3];
    d.Units = InchRadioButton->isChecked() ? 1 : 0;
    // Limits only grow here. With X limits 0 to 100, an initial X of -20 makes them -20 to 100,
    // and a later change to 10 leaves them so. The safety level does not count towards them.
    TViewportRange& l = d.Limits;
    l.MinX = std::min(l.MinX, v[0]);
    l.MinY = std::min(l.MinY, v[1]);
    l.MinZ = std::min(l.MinZ, v[2]);
    l.MaxX = std::max(l.MaxX, v[0]);
    l.MaxY = std::max(l.MaxY, v[1]);
    l.MaxZ = std::max(l.MaxZ, v[2]);
    // Writes straight into the caller's variable, and only on this path, so a cancelled dialog
    // keeps the old choice.
    autoDisplay_ = AutoOpenCheckBox->isChecked();
    // Any level is taken, but one in a task's work is said at once: the
    // task's rapids would cut the part, and translation refuses it.
    if (const std::string warning = SafetyLevelWarning(d.Tasks, RapidLevelsOf(d)); !warning.empty())
        platform::ShowMessage(warning, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
    // Reached with or without the warning above: the message informs, and the values are already
    // stored by then.
    accept();
}

// Leaves the dialog open and the drawing untouched.
void TWorkpieceParamsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransInitSet.htm"));
}
