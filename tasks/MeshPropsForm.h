#pragma once
// "Mesh Properties": name, description and state of one mesh task. OK
// checks them, then writes them back into the task; a refusal keeps the
// dialog open with nothing written, and Cancel changes nothing. The task's
// path is not touched.
#include "tasks/TaskPropsSteps.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TMeshTask;

class TMeshPropsForm : public QDialog {
    Q_OBJECT
public:
    TMeshPropsForm(QWidget* owner, TMeshTask& task, TTaskPropsContext context);

    QLineEdit* NameEdit;
    QLineEdit* DescriptEdit;
    QComboBox* StateComboBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormShow();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMeshTask& task_;
    TTaskPropsContext context_;
    TTaskPropsParts parts_;
};

// Runs the dialog modally; true when it closed with OK.
bool EditMeshTask(QWidget* owner, TMeshTask& task, TTaskPropsContext context);
