/*
 * Shows the tool library in a grid and lets the user choose by making a row current. The choice is
 * not returned as a value: the grid works on the shared tool table, and the caller reads that
 * table's current record after the dialog was accepted. Cancel does not put the cursor back, so
 * the dialog's result has to be checked first.
 */
#include "machdata/SelectToolForm.h"

#include "machdata/ParamsDataModule.h"
#include "machdata/dbctrls/DBGrid.h"
#include "platform/BitmapButtons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TSelectToolForm::TSelectToolForm(QWidget* owner, TParamsDataModule* data)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(data ? data : ParamsDataModule)
{
    setWindowTitle("Select Tool");
    ToolLibraryDBGrid = new machdata::DBGrid(this);
    // Type and material are shown through the look-up fields, since the stored Name and Material
    // are only numbers.
    ToolLibraryDBGrid->SetColumns({
        {"TCode", "T-Code", 40, true},
        {"NameString", "Type", 90},
        {"NominalDiameter", "Diameter", 48},
        {"Length", "", 48},
        {"OffsetNumber", "Offset Num"},
        {"MaterialString", "Material", 120},
        {"TeethNumber", "Teeth Num", 60},
    });
    if (data_) ToolLibraryDBGrid->SetDataSource(&data_->dsTools);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);

    auto* buttons = platform::NewButtonRow({OkBtn, CancelBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolLibraryDBGrid);
    layout->addLayout(buttons);
    // Needs the columns and the layout in place, as it adds the layout's side margins to the
    // grid's full width. The user can still resize the window.
    resize(ToolLibraryDBGrid->FullWidth() + layout->contentsMargins().left() + layout->contentsMargins().right(), 320);

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ToolLibraryDBGrid, &QAbstractItemView::doubleClicked, this, &TSelectToolForm::ToolLibraryDBGridDblClick);
    FormCreate();
}

TSelectToolForm::~TSelectToolForm() = default;

void TSelectToolForm::FormCreate() { platform::ApplyPlainButtonRule({OkBtn, CancelBtn}); }

void TSelectToolForm::ToolLibraryDBGridDblClick() { done(QDialog::Accepted); }

void TSelectToolForm::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = this->screen()) {
        // The frame rectangle includes the title bar, and move() positions that same frame. A 640
        // by 360 frame on an available area of 1920 by 1040 starting at 0, 0 goes to 640, 340.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
