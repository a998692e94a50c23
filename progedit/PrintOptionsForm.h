#pragma once
// "Print Options": print in the syntax colours, print a header with the page
// number; "Setup..." chooses the printer (a PDF file among them). OK stores
// the two options for the print command to read back.
#include "progedit/SearchFormParts.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPrinter;

namespace ProgEdit {

class TPrintOptionsForm : public QDialog {
    Q_OBJECT
public:
    // printer: the run's printer, which Setup configures.
    TPrintOptionsForm(QWidget* owner, QPrinter& printer);

    QGroupBox* OptionsGroupBox;
    QCheckBox* ColorCheckBox;
    QCheckBox* HeaderPageCheckBox;
    QPushButton* SetupButton;
    TDialogButtons Buttons;

public slots:
    void FormCreate();
    void OKBtnClick();
    void SetupButtonClick();

private:
    QPrinter& printer_;
};

} // namespace ProgEdit
