#pragma once
// "Browse Macro Library": a window beside the work, kept on top, over the
// macro-program library: the groups and the macro-programs, each with a
// record navigator, the selected macro-program's picture (with cut, copy and
// paste) and description, and its source shown read-only in a program
// window. While it is shown the library tables run without their
// after-scroll handlers; they come back when the last such window closes.
// Close (or Escape) closes it.
#include "machdata/MacrosDataModule.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QPushButton;
class TMacroLibraryHost;

namespace machdata {
class DBGrid;
class DBImage;
class DBMemo;
class DBNavigator;
} // namespace machdata

class TBrowseMacroForm : public QDialog {
    Q_OBJECT
public:
    TBrowseMacroForm(QWidget* owner, TMacrosDataModule& data, TMacroLibraryHost& host);
    ~TBrowseMacroForm() override;

    machdata::DBGrid* GroupsDBGrid;
    machdata::DBNavigator* GroupsDBNavigator;
    machdata::DBGrid* MacrosDBGrid;
    machdata::DBNavigator* MacrosDBNavigator;
    machdata::DBImage* PreviewDBImage;
    machdata::DBMemo* DescriptionDBMemo;
    QPushButton* TextBtn;
    QPushButton* CutBtn;
    QPushButton* CopyBtn;
    QPushButton* PasteBtn;
    QPushButton* OkBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void FormShow();
    void FormClose();
    void CopyBtnClick();
    void CutBtnClick();
    void PasteBtnClick();
    void TextBtnClick();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<TMacrosDataModule> data_;
    TMacroLibraryHost& host_;
    std::unique_ptr<TMacrosDataModule::AfterScrollPause> scrollPause_;
    bool centred_ = false;
};
