#pragma once
// The New command's question: a new drawing or a new program. The dialog
// only answers; the caller creates the document.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TNewForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewForm(QWidget* owner);

    // The chosen row: 0 a new drawing, 1 a new program, -1 none.
    int SelectedIndex() const;

    QLabel* NewLabel;
    QListWidget* NewListView;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void NewListViewDblClick();

    bool Shown_ = false;
};
