#pragma once
// "Spline Properties": the kind of curve (a B-spline along the chain or a
// tension spline through it), its number of segments and tension factor,
// whether the lines form a new contour, on which layer they go and whether
// the chain's entities are deleted. OK checks every field first and stores
// the settings only when all pass.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDrawDocument;
class TLangDefFile;
struct TSplineProperties;

class TSplinePropsForm : public QDialog {
    Q_OBJECT
public:
    // drawing: its layers fill the list and its tasks' names are taken
    // (none: an empty list); layerName is preselected. With sourceIsTask
    // the chain's entities may not be deleted.
    TSplinePropsForm(QWidget* owner, TSplineProperties& settings, const TDrawDocument* drawing,
                     const std::string& layerName, bool sourceIsTask, const TLangDefFile* lang = nullptr);

    std::array<QRadioButton*, 2> TypeRadioGroup;
    QGroupBox* TensionGroupBox;
    QLineEdit *FactorEdit, *TensionSegmentsEdit;
    QLabel *TensionSegmentsLabel, *LabelFactor;
    QPushButton *OkBtn, *CancelBtn, *HelpBtn;
    QGroupBox* NurbsGroupBox;
    QLabel *NurbsSegmentsLabel, *OrderLabel;
    QLineEdit* NurbsSegmentsEdit;
    QComboBox* OrderComboBox;
    QLabel *ContourNameLabel, *LayerLabel;
    QCheckBox *DeleteCheckBox, *NewContourCheckBox;
    QLineEdit* ContourNameEdit;
    QComboBox* LayerComboBox;
    QLabel* ContourDescriptLabel;
    QLineEdit* ContourDescriptEdit;

public slots:
    void FormShow();
    void OkBtnClick();
    void TypeRadioGroupClick();
    void NewContourCheckBoxClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const std::string& message, QWidget* field);

    TSplineProperties& settings_;
    const TDrawDocument* drawing_;
    std::string layerName_;
    bool sourceIsTask_;
    const TLangDefFile* lang_;
};
