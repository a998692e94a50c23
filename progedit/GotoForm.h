#pragma once
// "Go to Line Number": a line number between 1 and the program's line count,
// with the history of the numbers used. OK stores it as "Go to line" under
// the Search key; a text that is no number, or a number out of range, keeps
// the dialog open and stores nothing.
#include "progedit/SearchFormParts.h"

#include <QDialog>

class QLabel;

namespace ProgEdit {

class TGotoForm : public QDialog {
    Q_OBJECT
public:
    TGotoForm(QWidget* owner, unsigned highestLine);

    QComboBox* LineComboBox;
    QLabel* Label1;
    TDialogButtons Buttons;

public slots:
    void FormCreate();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    unsigned highestLine_;
};

} // namespace ProgEdit
