#pragma once
// "Drawing Limits": the six limits of a drawing. OK checks that every field
// is a number and that the X and Y maxima exceed their minima (Z is not
// compared) and only then stores them; a refusal keeps the dialog open with
// the user's texts. The command around it sets the first view's range.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDrawDocument;

class TDrawLimitForm : public QDialog {
    Q_OBJECT
public:
    TDrawLimitForm(QWidget* owner, TDrawDocument& drawing);

    QLineEdit* MinXEdit;
    QLineEdit* MaxXEdit;
    QLineEdit* MinYEdit;
    QLineEdit* MaxYEdit;
    QLineEdit* MinZEdit;
    QLineEdit* MaxZEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void OKBtnClick();
    void HelpBtnClick();

private:
    TDrawDocument& drawing_;
};
