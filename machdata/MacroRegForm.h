#pragma once
// "Register Macro-Program": stores the program of the active program window
// as a new macro-program of the library. Opening the dialog starts a new
// record in the macros table; the controls fill it (number, name, group,
// description, picture). OK stores the record and saves the program as the
// macro-program's source file, which the program window edits from then on;
// Cancel drops the record. A number another macro-program has is asked
// about first: Yes replaces that macro-program (its row and its source), No
// keeps the dialog open for another number. A number or record the table
// refuses, or a source that cannot be written, keeps the dialog open with
// what was typed: nothing is stored and no file is written.
#include "machdata/dbctrls/RecordActions.h"

#include <QDialog>

class QPushButton;
class TMacroLibraryHost;
class TMacrosDataModule;

namespace machdata {
class DBEdit;
class DBImage;
class DBLookupListBox;
class DBMemo;
} // namespace machdata

class TMacroRegForm : public QDialog {
    Q_OBJECT
public:
    TMacroRegForm(QWidget* owner, TMacrosDataModule& data, TMacroLibraryHost& host);
    ~TMacroRegForm() override;

    machdata::DBEdit* NumberDBEdit;
    machdata::DBEdit* NameDBEdit;
    machdata::DBLookupListBox* GroupDBLookupListBox;
    machdata::DBMemo* DescriptionDBMemo;
    machdata::DBImage* PreviewDBImage;
    QPushButton* LoadBtn;
    QPushButton* PasteBtn;
    QPushButton* NewBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void OkBtnClick();
    void CancelBtnClick();
    void LoadBtnClick();
    void PasteBtnClick();
    void NewBtnClick();
    void HelpBtnClick();

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    // Back to the number, with what was typed kept.
    void StayOnNumber();
    // Removes the stored row holding these key values.
    void DeleteStoredRow(const machdata::RecordValues& values);

    TMacrosDataModule& data_;
    TMacroLibraryHost& host_;
};
