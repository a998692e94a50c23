/*
 * Offers a two-row list with OK and Cancel and answers with the chosen row. The constructor lays
 * out the widgets and wires the buttons and a double click to close the dialog; the first showing
 * then selects the first row. SelectedIndex reads the list as it stands, so it can be -1 even
 * after an accept, which does not look at the selection.
 */
#include "shell/NewForm.h"

#include "platform/BitmapButtons.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using shell::ActionId;

TNewForm::TNewForm(QWidget* owner)
    : QDialog(owner), NewLabel(new QLabel("&What do you want to create:", this)), NewListView(new QListWidget(this)),
      OkBtn(platform::NewKindButton(platform::ButtonKind::Ok, "OK", this)),
      CancelBtn(platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this))
{
    setObjectName("NewForm");
    setWindowTitle("Create  New");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(282, 113);

    NewLabel->setGeometry(8, 8, 180, 16);
    // The & in the label makes Alt+W move the focus to the list.
    NewLabel->setBuddy(NewListView);
    NewListView->setGeometry(8, 26, 180, 79);
    NewListView->setIconSize(QSize(16, 16));
    NewListView->setSelectionMode(QAbstractItemView::SingleSelection);
    NewListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pictures are those of the two New commands.
    const QIcon drawing = MainForm ? MainForm->Action(ActionId::NewDrawingAction)->icon() : QIcon();
    // Without a main window both icons are empty and the rows show text alone.
    const QIcon program = MainForm ? MainForm->Action(ActionId::NewProgramAction)->icon() : QIcon();
    // The list as parent appends and owns each item, so the order of these two lines fixes the
    // numbers SelectedIndex returns.
    new QListWidgetItem(drawing, "New drawing", NewListView);
    new QListWidgetItem(program, "New program", NewListView);
    // A click on the empty part of the list clears the choice.
    NewListView->viewport()->installEventFilter(this);
    connect(NewListView, &QListWidget::itemDoubleClicked, this, &TNewForm::NewListViewDblClick);

    OkBtn->setGeometry(198, 26, 75, platform::kDialogButtonHeight);
    CancelBtn->setGeometry(198, 58, 75, platform::kDialogButtonHeight);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    NewListView->setFocus();
}

int TNewForm::SelectedIndex() const
{
    // The selection is read, not the current row: clearSelection leaves the current row set, which
    // would still name a choice.
    const QList<QListWidgetItem*> selected = NewListView->selectedItems();
    return selected.isEmpty() ? -1 : NewListView->row(selected.front());
}

void TNewForm::showEvent(QShowEvent* event)
{
    // A dialog shown again gets another show event; the flag keeps the user's earlier choice from
    // being reset to row 0.
    if (!Shown_) {
        Shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TNewForm::FormShow()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn});
    NewListView->setCurrentRow(0);
}

bool TNewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse presses reach the viewport, not the list widget, and their position is in the viewport
    // coordinates that itemAt expects.
    if (watched == NewListView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!NewListView->itemAt(mouse->position().toPoint())) NewListView->clearSelection();
    }
    return QDialog::eventFilter(watched, event);
}

void TNewForm::NewListViewDblClick() { accept(); }
