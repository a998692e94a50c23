#pragma once
// "Edit Layers": the layers of a drawing with their name, line type,
// appearance, colour and visibility, edited on working copies that list the
// same entities. OK replaces the drawing's layers by new ones made from the
// copies, and every entity joins the new layer of its old one. An empty
// layer may be deleted; names must differ.
#include "drawing/DrawDocument.h"
#include "platform/Colors.h"

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TColorGrid;

class TEditLayersForm : public QDialog {
    Q_OBJECT
public:
    TEditLayersForm(QWidget* owner, TDrawDocument& drawing);
    ~TEditLayersForm() override;

    QToolButton* AddSpeedButton;
    QToolButton* DeleteSpeedButton;
    QToolButton* CheckAllButton;
    QToolButton* UncheckAllButton;
    QTreeWidget* LayersListView;
    QLabel* LayerNameLabel;
    QLineEdit* LayerNameEdit;
    QLabel* LineTypeLabel;
    QComboBox* LineTypeComboBox;
    QLabel* ColorLabel;
    TColorGrid* ColorGrid;
    QPushButton* OtherColorsButton;
    QFrame* ColorPaintBox;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    const TLayerArray& Working() const { return working_; }
    // The row's image: the colour index, 16 for any other colour.
    int RowImage(int row) const;
    // "_" for every set bit of the pattern and two blanks for every clear
    // one, in bit order.
    static QString AppearanceText(std::uint16_t pattern);
    // The display lists of the layers that OK dropped (the caller's view
    // frees them).
    const std::vector<unsigned>& DroppedLists() const { return dropped_; }

public slots:
    void LayersListViewChange();
    bool LayerNameEditExit();
    void LineTypeComboBoxChange();
    void ColorGridChange();
    void OtherColorsButtonClick();
    void CheckAllButtonClick();
    void UncheckAllButtonClick();
    void AddSpeedButtonClick();
    void DeleteSpeedButtonClick();
    void OKBtnClick();
    void HelpBtnClick();

    // Gives the selected layer a colour, as a confirmed colour dialog does.
    void TakeOtherColor(platform::TColor color);

protected:
    void done(int result) override;

private:
    int SelectedRow() const;
    void SelectRow(int row);
    void UpdateControls();
    void ShowColor(platform::TColor color);
    void SetRowImage(int row, int image);
    void CheckAll(bool visible);

    TDrawDocument& drawing_;
    TLayerArray working_;
    std::vector<unsigned> dropped_;
    bool updating_ = false;
};
