#pragma once
// "Add Macro Group": the name of a new macro-program group. Opening the
// dialog starts a new record in the groups table; OK stores it, Cancel (or
// Escape) drops it. A name the table refuses keeps the dialog open with the
// name as typed.
#include <QDialog>

class QPushButton;
class TMacrosDataModule;

namespace machdata {
class DBEdit;
}

class TAddGroupForm : public QDialog {
    Q_OBJECT
public:
    TAddGroupForm(QWidget* owner, TMacrosDataModule& data);
    ~TAddGroupForm() override;

    machdata::DBEdit* GroupNameDBEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    TMacrosDataModule& data_;
};
