#pragma once
// "New Tool": the user confirms or corrects a tool record that InsertTool has
// just started in the tool table. The controls edit that very record; OK
// stores it, Cancel drops it (InsertTool posts or cancels by the result).
// One window is made at start-up and held in NewToolForm.
#include <QDialog>
#include <QPointer>

class QPushButton;
class TParamsDataModule;

namespace machdata {
class DBEdit;
class DBLookupComboBox;
} // namespace machdata

class TNewToolForm : public QDialog {
    Q_OBJECT
public:
    // Bound to data, or to the application's parameters module when none is
    // given; registers itself as that module's tool editor.
    explicit TNewToolForm(QWidget* owner, TParamsDataModule* data = nullptr);
    ~TNewToolForm() override;

    machdata::DBEdit* TCodeDBEdit;
    machdata::DBEdit* OffsetDBEdit;
    machdata::DBEdit* DiameterDBEdit;
    machdata::DBEdit* TeethDBEdit;
    machdata::DBLookupComboBox* TypeDBLookupComboBox;
    machdata::DBLookupComboBox* MaterialDBLookupComboBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void OkBtnClick();
    void HelpBtnClick();

private:
    QPointer<TParamsDataModule> data_;
};

// The application's New Tool window (set by its constructor).
extern TNewToolForm* NewToolForm;
