#pragma once
// The About window of both programs: the running program's name and version
// (string 9999), its picture "AboutBmp" and its icon, and the version stamped
// into the program file under the installation's Bin folder.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // programFile: the file name below <installation>/Bin whose version is shown.
    TAboutForm(QWidget* owner, const std::string& programFile);

    QLabel* AboutImage;
    QLabel* NameLabel;
    QLabel* VersionLabel;
    QLabel* IconImage;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    bool Shown_ = false;
};

namespace shell {
// "Version " and the version of the program file, or "Information Unavailable".
std::string VersionCaption(const std::string& programPath);
}
