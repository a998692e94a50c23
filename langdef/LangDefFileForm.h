#pragma once
// "Language Definition File": the recently used language definition files,
// newest first, in an editable list; the user picks one, types a path or
// browses for one. OK hands the chosen file to UseFile; when that takes it,
// the list is stored, the chosen file on top, under "LDF History".
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class TLangDefFileForm : public QDialog {
    Q_OBJECT
public:
    explicit TLangDefFileForm(QWidget* owner);

    // The list's entries in order; after OK the first is the chosen file.
    std::vector<std::string> Entries() const;

    // Loads the file chosen at OK ("" for none); false when it could not be
    // read: the dialog then stays open and the list is not stored.
    std::function<bool(const std::string&)> UseFile;

    QComboBox* LDFileComboBox;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QLabel* LDFileLabel;
    QPushButton* BrowseButton;

public slots:
    void FormCreate();
    // Moves the list's text to the top of the list.
    void LDFileComboBoxExit();
    void BrowseButtonClick();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Puts file first (an equal entry leaves its old place, the list keeps at
    // most ten) and selects it.
    void MoveToTop(const std::string& file);
};
