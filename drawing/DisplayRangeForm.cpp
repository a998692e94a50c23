/*
 * Edits a copy of a viewport range through six number fields and writes it back on OK. Edits() and
 * Fields() list the fields and the numbers of the copy in the same order, so one index links a
 * text to its value. Leaving a field converts it into the copy; OK converts all six, compares each
 * pair and then replaces the caller's range. Cancel leaves the caller's range as it was.
 */
#include "drawing/DisplayRangeForm.h"

#include "drawing/NumberEdit.h"
#include "drawing/RangeFields.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// range is read here and written by OkBtnClick, so it must not be null and must outlive the form.
TDisplayRangeForm::TDisplayRangeForm(QWidget* owner, TViewportRange* range)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      range_(range),
      working_(*range)
{
    setObjectName("DisplayRangeForm");
    setWindowTitle("Display Range");
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    MinXEdit = edit("MinXEdit");
    MaxXEdit = edit("MaxXEdit");
    MinYEdit = edit("MinYEdit");
    MaxYEdit = edit("MaxYEdit");
    MinZEdit = edit("MinZEdit");
    MaxZEdit = edit("MaxZEdit");
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);

    // Edits() reads the members, so it can run only after all six have been created.
    const std::array<QLineEdit*, 6> edits = Edits();
    QGridLayout* grid = NewRangeFieldsGrid(this, edits);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    setTabOrder(MaxZEdit, OkBtn);

    // FormCreate
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    const std::array<double*, 6> fields = Fields();
    for (int i = 0; i < 6; ++i) {
        edits[std::size_t(i)]->setText(QString::fromStdString(platform::FormatFloat("#######0.###", *fields[std::size_t(i)])));
        connect(edits[std::size_t(i)], &QLineEdit::editingFinished, this, [this, i] { EditExit(i); });
    }
    connect(OkBtn, &QPushButton::clicked, this, &TDisplayRangeForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TDisplayRangeForm::HelpBtnClick);
}

std::array<QLineEdit*, 6> TDisplayRangeForm::Edits() const
{
    return {MinXEdit, MaxXEdit, MinYEdit, MaxYEdit, MinZEdit, MaxZEdit};
}

// The pointers lead into working_, so a conversion through them changes the copy and not the
// caller's range.
std::array<double*, 6> TDisplayRangeForm::Fields()
{
    TViewportRange& r = working_;
    return {&r.MinX, &r.MaxX, &r.MinY, &r.MaxY, &r.MinZ, &r.MaxZ};
}

void TDisplayRangeForm::EditExit(int index)
{
    // Only leaving the field counts: Return keeps the focus there and OK
    // converts every field anyway; closing stores nothing.
    QLineEdit* edit = Edits()[std::size_t(index)];
    if (!isVisible() || edit->hasFocus()) return;
    ConvertNumberEdit(edit, *Fields()[std::size_t(index)], this);
}

void TDisplayRangeForm::OkBtnClick()
{
    const std::array<QLineEdit*, 6> edits = Edits();
    const std::array<double*, 6> fields = Fields();
    // Stops at the first text that fails, with the dialog still open; the fields before it are
    // already stored in working_.
    for (std::size_t i = 0; i < 6; ++i)
        if (!ConvertNumberEdit(edits[i], *fields[i], this)) return;
    const TViewportRange& r = working_;
    // Equal bounds are refused too: X from 5 to 5 would give a box without width. The six
    // conversions must come first, or old numbers would be compared.
    if (r.MinX >= r.MaxX || r.MinY >= r.MaxY || r.MinZ >= r.MaxZ) {
        platform::ShowMessage("Specified display range is invalid. Maximum value must be greater than minimum.",
                              windowTitle().toStdString(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    *range_ = working_;
    accept();
}

void TDisplayRangeForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawDisplayLimits.htm"));
}
