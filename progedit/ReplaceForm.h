#pragma once
// "Replace Text": the text to find and its replacement, each with its
// history, the search options and the replace options. OK stores them under
// the Search and Replace keys for the editor to read back.
#include "progedit/SearchFormParts.h"

#include <QDialog>

#include <string>

class QLabel;

namespace ProgEdit {

class TReplaceForm : public QDialog {
    Q_OBJECT
public:
    TReplaceForm(QWidget* owner, const std::string& initialFindText);

    QLabel* Label1;
    QComboBox* FindComboBox;
    QLabel* Label2;
    QComboBox* ReplaceComboBox;
    TSearchOptions Options;
    QCheckBox* PromptCheckBox;
    QCheckBox* AllCheckBox;
    TDialogButtons Buttons;

public slots:
    void FormCreate();
    void FindComboBoxExit();
    void ReplaceComboBoxExit();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string initialFindText_;
};

} // namespace ProgEdit
