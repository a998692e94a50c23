#pragma once
// "Add Block Numbers": the first block number and the step. OK checks them
// (numbers; From not below the language's smallest block number; neither
// above its largest; Step not negative) and stores them under
// BlockNumbersDlg for the editor to read back.
#include "progedit/SearchFormParts.h"

#include <QDialog>

class QLabel;

namespace platform {
class TUpDownEdit;
}

namespace ProgEdit {

// The stored From and Step; the fallbacks where they cannot be read.
void ReadBlockNumberSettings(int& from, int& step, int fallbackFrom, int fallbackStep);

class TBlockNumbersForm : public QDialog {
    Q_OBJECT
public:
    explicit TBlockNumbersForm(QWidget* owner);

    QLabel* Label2;
    platform::TUpDownEdit* FromEdit;
    QLabel* Label3;
    platform::TUpDownEdit* StepEdit;
    TDialogButtons Buttons;
    // The smallest first number the current language allows. Set before the
    // dialog is shown: From then proposes at least this number.
    int MinBlock = 0;
    // The largest block number the current language allows, set with
    // MinBlock: From and Step go up to it. Until it is set, the largest of a
    // language definition that names none.
    int MaxBlock;

public slots:
    void FormCreate();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const std::string& message, platform::TUpDownEdit* field);
    // Gives both fields the range of the current language.
    void ApplyRange();
};

} // namespace ProgEdit
