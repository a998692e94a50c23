#pragma once
// "Initial Settings": the workpiece's initial point, the global safety level
// and the units of a drawing, and the switch that opens this dialog for every
// new drawing. OK checks all four numbers before it stores anything: a field
// that is no number keeps the dialog open on it. Stored, the limits widen to
// take in the initial point; a safety level in the work of a task is warned
// of.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDrawDocument;

class TWorkpieceParamsForm : public QDialog {
    Q_OBJECT
public:
    // autoDisplay: the workbench's "AutoDisplayInitSettings", changed on OK.
    TWorkpieceParamsForm(QWidget* owner, TDrawDocument& drawing, bool& autoDisplay);

    QLineEdit* XEdit;
    QLineEdit* YEdit;
    QLineEdit* ZEdit;
    QLineEdit* SafetyLevelEdit;
    QRadioButton* MetricRadioButton;
    QRadioButton* InchRadioButton;
    QCheckBox* AutoOpenCheckBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void OkBtnClick();
    void HelpBtnClick();

private:
    TDrawDocument& drawing_;
    bool& autoDisplay_;
};
