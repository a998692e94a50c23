/*
 * Shows a drawing's six limits as editable text and writes them back on OK. The constructor fills
 * the fields from the document's Limits; OKBtnClick parses them into local values, compares these
 * and copies them into the same Limits. The document is held by reference, so it must outlive the
 * dialog. Cancel goes straight to reject and writes nothing.
 */
#include "drawing/DrawLimitForm.h"

#include "drawing/DrawDocument.h"
#include "drawing/RangeFields.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDrawLimitForm::TDrawLimitForm(QWidget* owner, TDrawDocument& drawing)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      drawing_(drawing)
{
    setObjectName("DrawLimitForm");
    setWindowTitle("Drawing Limits");
    // The field shows three decimals and OK parses this text again, so a limit is stored with the
    // digits on display.
    auto edit = [this](const char* name, double value) {
        auto* e = new QLineEdit(QString::fromStdString(platform::FormatFloat("#####0.000", value)), this);
        e->setObjectName(name);
        return e;
    };
    const TViewportRange& l = drawing.Limits;
    MinXEdit = edit("MinXEdit", l.MinX);
    MaxXEdit = edit("MaxXEdit", l.MaxX);
    MinYEdit = edit("MinYEdit", l.MinY);
    MaxYEdit = edit("MaxYEdit", l.MaxY);
    MinZEdit = edit("MinZEdit", l.MinZ);
    MaxZEdit = edit("MaxZEdit", l.MaxZ);
    OKBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OKBtn->setDefault(true);

    // The grid takes minimum and maximum in pairs per axis, unlike the edits array in OKBtnClick,
    // which lists the three minima first.
    QGridLayout* grid = NewRangeFieldsGrid(this, {MinXEdit, MaxXEdit, MinYEdit, MaxYEdit, MinZEdit, MaxZEdit});
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({OKBtn, CancelBtn, HelpBtn}));
    platform::ApplyPlainButtonRule({OKBtn, CancelBtn, HelpBtn});

    connect(OKBtn, &QPushButton::clicked, this, &TDrawLimitForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TDrawLimitForm::HelpBtnClick);
}

void TDrawLimitForm::OKBtnClick()
{
    const unsigned warning = platform::MB_OK | platform::MB_ICONWARNING;
    double v[6] = {};
    // This order fixes the meaning of v below and which error is reported first: with bad text in
    // both MaxX and MinY, MinY at index 1 is met before MaxX at index 3.
    QLineEdit* edits[6] = {MinXEdit, MinYEdit, MinZEdit, MaxXEdit, MaxYEdit, MaxZEdit};
    for (int i = 0; i < 6; ++i) {
        try {
            v[i] = platform::StrToFloat(edits[i]->text().toStdString());
        } catch (const platform::ConvertError& e) {
            platform::ShowMessage(e.what(), platform::AppTitle(), warning, this);
            edits[i]->setFocus();
            return;
        }
    }
    const double minX = v[0], minY = v[1], minZ = v[2], maxX = v[3], maxY = v[4], maxZ = v[5];
    // Equal values are refused too: X from 0 to 0 ends here. The focus stays put, as the problem
    // lies in a pair and not in one field.
    if (minY >= maxY || minX >= maxX) {
        platform::ShowMessage(platform::LoadStr(226), platform::AppTitle(), warning, this);
        return;
    }
    TViewportRange& l = drawing_.Limits;
    l.MinX = minX;
    l.MaxX = maxX;
    l.MinY = minY;
    l.MaxY = maxY;
    l.MinZ = minZ;
    l.MaxZ = maxZ;
    accept();
}

void TDrawLimitForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawDisplayLimits.htm"));
}
