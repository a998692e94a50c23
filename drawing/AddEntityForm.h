#pragma once
// "Add Entity": a tool window that stays on top, made once at start-up and
// shown and hidden by its command. It adds a line, arc or circle to the
// active drawing from typed or picked parameters, chaining entity after
// entity from a start point and the direction at the end of the last one.
#include "drawing/AddEntityGeometry.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TDrawForm;

class TAddEntityForm : public QWidget {
    Q_OBJECT
public:
    explicit TAddEntityForm(QWidget* owner = nullptr);

    // Refills the layer list from the drawing (none: an empty list); the
    // window then works on that drawing.
    void FillLayerList(TDrawForm* drawing);
    // A point the user clicked in a drawing for one of the window's select
    // buttons (drawing coordinates); shows the window again.
    void SetPickedPoint(double x, double y);

    std::array<QRadioButton*, 3> EntityTypeRadioGroup;
    QListWidget* DefTypeListBox;
    std::array<QLabel*, 4> Labels;
    std::array<QLineEdit*, 4> Edits;
    QLabel* TangentLabel;
    QWidget* StartGroup;
    QLineEdit *StartXEdit, *StartYEdit;
    QToolButton *StartSelectButton, *ParamsSelectButton, *PinButton;
    std::array<QRadioButton*, 2> ArcDirRadioGroup;  // C&W, &CCW
    QWidget* ArcDirGroup;
    QComboBox* LayerComboBox;
    QLabel* PreviewImage;
    QPushButton *AddBtn, *CloseBtn, *HelpBtn;

    int Kind() const;
    int DefinitionType() const;
    const TAddEntityState& State() const { return state_; }

signals:
    // Close, or Add with the pin up: the command unchecks and hides it.
    void closeRequested();

public slots:
    void FormCreate();
    void EntityTypeRadioGroupClick();
    void DefTypeListBoxClick();
    void AddBtnClick();
    void StartSelectButtonClick();
    void ParamsSelectButtonClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Warn(const std::string& message);
    void Pick(QToolButton* button);

    QPointer<TDrawForm> drawing_;
    TAddEntityState state_;
    QButtonGroup* kindGroup_;
};

extern TAddEntityForm* AddEntityForm;
