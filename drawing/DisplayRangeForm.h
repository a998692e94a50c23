#pragma once
// "Display Range": the world box the views fit, minimum and maximum of X, Y
// and Z. Each field is stored when it is left; OK stores the range only when
// all six are numbers and every minimum lies below its maximum.
#include "drawing/ViewSettings.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class TDisplayRangeForm : public QDialog {
    Q_OBJECT
public:
    TDisplayRangeForm(QWidget* owner, TViewportRange* range);

    QLineEdit* MinXEdit;
    QLineEdit* MaxXEdit;
    QLineEdit* MinYEdit;
    QLineEdit* MaxYEdit;
    QLineEdit* MinZEdit;
    QLineEdit* MaxZEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    const TViewportRange& Working() const { return working_; }

public slots:
    void OkBtnClick();
    void HelpBtnClick();

private:
    // The six edits and their fields of the working copy, in the order
    // min X, max X, min Y, max Y, min Z, max Z.
    std::array<QLineEdit*, 6> Edits() const;
    std::array<double*, 6> Fields();
    void EditExit(int index);

    TViewportRange* range_;
    TViewportRange working_;
};
