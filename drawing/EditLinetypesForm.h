#pragma once
// "Edit Line Types": the line types of a drawing, edited on a private copy.
// OK first stores the field that has the focus, then replaces the drawing's
// line types with the copy and gives every layer its stipple again; a field
// that refuses its text keeps the dialog open. A line type that a layer uses
// can be neither renamed nor deleted.
#include "drawing/LineType.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TDrawDocument;

class TEditLinetypesForm : public QDialog {
    Q_OBJECT
public:
    TEditLinetypesForm(QWidget* owner, TDrawDocument& drawing);
    ~TEditLinetypesForm() override;

    QToolButton* AddSpeedButton;
    QToolButton* DeleteSpeedButton;
    QTreeWidget* LinetypeListView;
    QLineEdit* LineTypeNameEdit;
    QLineEdit* ScaleEdit;
    QLineEdit* DescriptionEdit;
    QLabel* LinePatternLabel;
    std::array<QCheckBox*, 16> PatternBoxes{};
    std::array<QLabel*, 16> PatternMarks{};
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    const std::vector<std::unique_ptr<TLineTypeStruct>>& Working() const { return working_; }
    bool IsLineTypeUsed(const std::string& name) const;

public slots:
    void LinetypeListViewChange();
    void CheckBoxClick();
    void AddSpeedButtonClick();
    void DeleteSpeedButtonClick();
    bool LineTypeNameEditExit();
    bool DescriptionEditExit();
    bool ScaleEditExit();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void done(int result) override;

private:
    void UpdateControls();
    int SelectedRow() const;
    void SelectRow(int row);

    TDrawDocument& drawing_;
    std::vector<std::unique_ptr<TLineTypeStruct>> working_;
    bool updating_ = false;
};
