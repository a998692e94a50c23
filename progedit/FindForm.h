#pragma once
// "Find Text": the text to find, with its history, and the search options.
// OK stores them under the Search key for the editor to read back.
#include "progedit/SearchFormParts.h"

#include <QDialog>

#include <string>

class QLabel;

namespace ProgEdit {

class TFindForm : public QDialog {
    Q_OBJECT
public:
    // initialFindText: the text the box starts with (the editor proposes it).
    TFindForm(QWidget* owner, const std::string& initialFindText);

    QLabel* FindLabel;
    QComboBox* FindComboBox;
    TSearchOptions Options;
    TDialogButtons Buttons;

public slots:
    void FormCreate();
    void FindComboBoxExit();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string initialFindText_;
};

} // namespace ProgEdit
