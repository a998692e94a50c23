#pragma once
// "Select Tool": the tool library in a grid. The user picks a tool by moving to
// its row; OK (or a double click on a row) ends the dialog with that tool
// current in the tool table, which is how the caller learns the choice.
#include <QDialog>
#include <QPointer>

class QPushButton;
class TParamsDataModule;

namespace machdata {
class DBGrid;
}

class TSelectToolForm : public QDialog {
    Q_OBJECT
public:
    // Bound to data, or to the application's parameters module when none is given.
    explicit TSelectToolForm(QWidget* owner, TParamsDataModule* data = nullptr);
    ~TSelectToolForm() override;

    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    machdata::DBGrid* ToolLibraryDBGrid;

public slots:
    void FormCreate();
    void ToolLibraryDBGridDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<TParamsDataModule> data_;
};
