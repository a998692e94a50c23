#pragma once
// "Build Fillet" / "Build Chamfer": the radius or distance (one value that
// both commands share) and the layer the new entity goes on. OK stores the
// value only when it is a number above 0.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDrawDocument;

class TFilletOptionsForm : public QDialog {
    Q_OBJECT
public:
    // drawing: whose layers the list offers (none: an empty list); layerName
    // is preselected. value: the shared radius and distance.
    TFilletOptionsForm(QWidget* owner, bool fillet, const std::string& layerName, const TDrawDocument* drawing,
                       double& value);

    QPushButton *OkBtn, *CancelBtn, *HelpBtn;
    QLabel* AddToLayerLabel;
    QComboBox* LayerComboBox;
    QLineEdit* ParamEdit;
    QLabel* ParamLabel;

public slots:
    void FormCreate();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Refuse(const std::string& message);

    std::string layerName_;
    bool fillet_;
    const TDrawDocument* drawing_;
    double& value_;
};
