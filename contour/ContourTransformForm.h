#pragma once
// "Contour Transformation": which transformation the command applies to a
// contour, its parameters, whether the copies form a new contour and where
// they go. It edits the run's transformation settings; OK checks every
// number and the new contour's name first and stores them only when all
// pass, so a refusal or Cancel leaves the settings as they were.
#include "contour/ContourTransform.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TContour;
class TDrawDocument;
class TLangDefFile;

class TContourTransformForm : public QDialog {
    Q_OBJECT
public:
    // The drawing gives the layer names and the task names taken; layerName
    // is preselected in the layer box (else its first entry). With
    // sourceIsTask the originals may not be deleted. Given the source
    // contour, OK refuses a new contour that would lie on it.
    TContourTransformForm(QWidget* owner, TTransform& settings, const TDrawDocument& drawing,
                          const std::string& layerName, bool sourceIsTask, const TLangDefFile* lang = nullptr,
                          const TContour* source = nullptr);

    std::array<QRadioButton*, 5> TransRadioGroup;
    QGroupBox* ParamsGroupBox;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QRadioButton *RadioButton1, *RadioButton2;
    QCheckBox *XAxisCheckBox, *YAxisCheckBox;
    QCheckBox* UseOriginalLayersCheckBox;
    QLabel* LayerLabel;
    QComboBox* LayerComboBox;
    QCheckBox* DeleteCheckBox;
    QCheckBox* NewContourCheckBox;
    QLabel *ContourNameLabel, *ContourDescriptLabel;
    QLineEdit *ContourNameEdit, *ContourDescriptEdit;
    QPushButton *OkBtn, *CancelBtn, *HelpBtn;

    // The transformation chosen in the group.
    int Transformation() const;

public slots:
    void FormShow();
    void TransRadioGroupClick();
    void NewContourCheckBoxClick();
    void UseOriginalLayersCheckBoxClick();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The field's number; false after saying why (the focus on the field).
    bool ReadNumber(QLineEdit* field, double& value);
    void Refuse(const std::string& message, QWidget* field);

    TTransform& settings_;
    const TDrawDocument& drawing_;
    std::string layerName_;
    bool sourceIsTask_;
    const TLangDefFile* lang_;
    const TContour* source_;
    QButtonGroup* group_;
};
