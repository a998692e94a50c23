#pragma once
// "Editor Options": block numbering, right margin, editor flags, tab size and
// font on the page "Editor"; the colour and style of each syntax category on
// the page "Colors", with a read-only preview of the installed sample program
// whose task "Contour1" is highlighted. OK writes everything into the
// options, or, when a number field holds no number, names it, puts the focus
// on it and writes nothing.
#include "progedit/SearchFormParts.h"
#include "progedit/WordType.h"

#include <QDialog>
#include <QFont>

class QButtonGroup;
class QLabel;
class QListWidget;
class QTabWidget;
class TLangDefFile;
struct TEditorOptionsStruct;

namespace platform {
class TUpDownEdit;
}

namespace ProgEdit {

class TProgramEdit;

class TEditorOptionsForm : public QDialog {
    Q_OBJECT
public:
    TEditorOptionsForm(QWidget* owner, TEditorOptionsStruct& options, const TLangDefFile* lang);

    QTabWidget* PageControl;
    platform::TUpDownEdit *FromEdit, *StepEdit, *MarginEdit, *TabSizeEdit;
    QCheckBox *AutoNumbersCheckBox, *MarginCheckBox, *UndoAfterSaveCheckBox, *BackupCheckBox, *SyntaxCheckBox,
        *TrimSpacesCheckBox;
    QPushButton* FontButton;
    QLabel* FontStatic;
    QListWidget* ElementList;
    QButtonGroup* ColorGrid;   // the 16 standard colours, ids 0..15
    QLabel* OtherShape;
    QPushButton* OtherButton;
    QCheckBox *BoldCheckBox, *ItalicCheckBox, *UnderlineCheckBox;
    TProgramEdit* PreviewEdit;
    TDialogButtons Buttons;

    // The grid's chosen colour index; 16 when none of the standard colours.
    int ColorGridIndex() const;
    // The selected category's colour, as the colour dialog gives it.
    void ChooseColor(std::uint32_t color);
    const TWordColor& CategoryColor(int category) const { return colors_[category]; }

public slots:
    void FormShow();
    void OkBtnClick();
    void FontButtonClick();
    void ElementListClick();
    void ColorGridClick(int index);
    void StyleCheckBoxClick();
    void OtherButtonClick();
    void HelpBtnClick();

private:
    void SetColorGridIndex(int index);
    void ShowFont(const QFont& font);
    void RefreshPreview();
    int Selected() const;

    TEditorOptionsStruct& options_;
    const TLangDefFile* lang_;
    TWordColor colors_[WordTypeCount];
    QFont font_;
    bool filling_ = false;
};

} // namespace ProgEdit
