#pragma once
// "Task Options": the four task options as check boxes. OK copies them back
// into the options it was given; Cancel leaves them. The registry is the
// main window's business (it reads them at start and writes them at close).
#include <QDialog>

class QCheckBox;
class QPushButton;
struct TTranslateOptions;

class TTranslateOptionsForm : public QDialog {
    Q_OBJECT
public:
    TTranslateOptionsForm(QWidget* owner, TTranslateOptions& options);

    QCheckBox* HighlightCheckBox;
    QCheckBox* PromptDeleteTaskCheckBox;
    QCheckBox* VerboseOutputCheckBox;
    QCheckBox* PromptDeleteTranslationCheckBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TTranslateOptions& options_;
};
