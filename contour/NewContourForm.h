#pragma once
// "New Contour Name": the name and description of a contour about to be
// built. OK checks the name (not empty, no "&", nothing that would break its
// marker comments in the program, not taken by a task of the drawing) and the
// description (no "&"); a refusal keeps the dialog open with the focus on the
// offending field. The caller reads the two fields after OK.
#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class TLangDefFile;
class TTask;

class TNewContourForm : public QDialog {
    Q_OBJECT
public:
    // tasks: the drawing's tasks, whose names are taken; lang: the dialect
    // whose remarks bracket the markers (null: "(" and ")").
    TNewContourForm(QWidget* owner, const std::vector<std::unique_ptr<TTask>>& tasks,
                    const TLangDefFile* lang = nullptr);

    QLabel* ContourNameLabel;
    QLineEdit* NameEdit;
    QLabel* Label1;
    QLineEdit* DescriptionEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

public slots:
    void FormCreate();
    void NameEditChange();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const std::string& message, QLineEdit* field);

    const std::vector<std::unique_ptr<TTask>>& tasks_;
    const TLangDefFile* lang_;
};
