#pragma once
// "Contour Properties": a finished contour edited on a working copy, page
// by page: General (name, description, state, depth, passes, cutting
// conditions), the manual and automatic approach and escape, and the
// technology commands of each element. OK and Apply copy into the real
// contour; Cancel only closes. A page whose fields hold something that is no
// number keeps the dialog open on that field.
#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class TContour;
class TContourPropsHost;
struct TTechCommand;

class TContourPropsForm : public QDialog {
    Q_OBJECT
public:
    // host: the drawing window around the contour (null: none, as in tests).
    TContourPropsForm(QWidget* owner, TContourPropsHost* host);
    ~TContourPropsForm() override;

    // Loads the contour into every page; once, before the dialog shows.
    void SetContour(TContour* contour);
    // OK and Apply write into this contour; the pages keep what SetContour loaded.
    void SetRealContour(TContour* contour) { Contour = contour; }
    // A point picked in the drawing for the move at index.
    void SetLocatedPoint(bool approach, int index, double x, double y);

    // The cutting wizard, modally: what it inserts becomes the default feed
    // rate and spindle speed shown.
    void CuttingWizardButtonClick();

    // Opens the dialog on the contour; true when it closed with OK.
    static bool Edit(TContour& contour, TContourPropsHost* host, QWidget* owner);

    TContour* Contour = nullptr;
    std::unique_ptr<TContour> WorkContour;
    bool Updating = false;
    int TechElementIndex = 0;
    bool Locating = false;

    QTabWidget* PageControl;
    QWidget* GeneralTabSheet;
    QWidget* ManApproachTabSheet;
    QWidget* AutoApproachTabSheet;
    QWidget* AutoEscapeTabSheet;
    QWidget* ManEscapeTabSheet;
    QWidget* TechnologyTabSheet;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* ApplyBtn;
    QPushButton* HelpBtn;

    // General
    QLineEdit* ContourNameEdit;
    QLineEdit* ContourDescriptEdit;
    QLabel* ContourStateLabel;
    QComboBox* ContourStateComboBox;
    QLabel* SideCuttingLabel;
    QWidget* SideCuttingBevel;
    QLabel* ContourDepthLabel;
    QLineEdit* ContourDepthEdit;
    QLabel* DepthPerPassLabel;
    QLineEdit* DepthPerPassEdit;
    QLabel* DefaultFeedLabel;
    QLineEdit* DefaultFeedEdit;
    QLabel* DefaultSpindleLabel;
    QLineEdit* DefaultSpindleEdit;
    QPushButton* CuttingWizardButton;

    // Manual approach and escape: twins.
    struct ManualPage {
        bool approach = true;
        QTreeWidget* List = nullptr;
        QToolButton* SelectButton = nullptr;
        QToolButton* AddButton = nullptr;
        QToolButton* DeleteButton = nullptr;
        QLabel* XLabel = nullptr;
        QLabel* YLabel = nullptr;
        QLabel* ZLabel = nullptr;
        QLineEdit* XEdit = nullptr;
        QLineEdit* YEdit = nullptr;
        QLineEdit* ZEdit = nullptr;
        QLabel* TypeLabel = nullptr;
        QComboBox* TypeComboBox = nullptr;
        QLabel* FeedLabel = nullptr;
        QLineEdit* FeedEdit = nullptr;
    };
    ManualPage ManApproach, ManEscape;
    QTreeWidget* ManApproachListView;
    QTreeWidget* ManEscListView;

    // Automatic approach
    QListWidget* AutoAppTypeListBox;
    QLabel* AutoAppZAxisLabel;
    QLineEdit* AutoAppSafeEdit;
    QLineEdit* AutoAppWorkEdit;
    QLineEdit* AutoAppZFeedEdit;
    QLabel* AutoAppParamLabel;
    QLineEdit* AutoAppParamEdit;
    QLabel* AutoAppNormalLabel;
    QComboBox* AutoAppNormalComboBox;
    QLineEdit* AutoAppFeedEdit;
    QComboBox* AutoAppOffsetSideComboBox;
    QComboBox* AutoAppToolComboBox;
    QCheckBox* AutoAppOffsetCheckBox;
    QLabel* AutoAppOffsetLabel;
    QLineEdit* AutoAppOffsetNumberEdit;
    QToolButton* ToolsDBButton;
    // Automatic escape
    QListWidget* AutoEscTypeListBox;
    QWidget* AutoEscFields;   // everything of the page but the type list
    // The Safe level and its group stay in sight with "No escape": the tool
    // still rises to it.
    QWidget* AutoEscZAxisLabel;
    QWidget* AutoEscZAxisBevel;
    QLabel* AutoEscSafeLabel;
    QLineEdit* AutoEscSafeEdit;
    QLineEdit* AutoEscZFeedEdit;
    QLabel* AutoEscParamLabel;
    QLineEdit* AutoEscParamEdit;
    QLabel* AutoEscNormalLabel;
    QComboBox* AutoEscNormalComboBox;
    QLineEdit* AutoEscFeedEdit;
    QComboBox* AutoEscOffsetSideComboBox;

    // Technologic commands
    QTreeWidget* TechListView;
    QToolButton* TechAddButton;
    QToolButton* TechDeleteButton;
    QToolButton* TechUpButton;
    QToolButton* TechDownButton;
    QToolButton* TechPrevButton;
    QToolButton* TechNextButton;
    QLabel* TechCommandLabel;
    QComboBox* TechCommandComboBox;
    QLabel* TechParam1Label;
    QComboBox* TechParam1ComboBox;
    QLabel* TechParam2Label;
    QLineEdit* TechParam2Edit;
    QCheckBox* TechNewFrameCheckBox;

public slots:
    void OkBtnClick();
    void ApplyBtnClick();
    void HelpBtnClick();

    void AutoAppTypeListBoxClick();
    void AutoEscTypeListBoxClick();
    void AutoAppOffsetCheckBoxClick();
    void AutoAppToolComboBoxClick();
    void ToolsDBButtonClick();
    bool StoreAutoApproach();
    bool StoreAutoEscape();

    void TechListViewChange();
    void TechAddButtonClick();
    void TechDeleteButtonClick();
    void TechUpButtonClick();
    void TechDownButtonClick();
    void TechPrevButtonClick();
    void TechNextButtonClick();
    void TechCommandComboBoxChange();
    bool StoreTechCommand();

protected:
    void done(int result) override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildManualPage(ManualPage& page);
    QWidget* BuildAutoApproachPage();
    QWidget* BuildAutoEscapePage();
    QWidget* BuildTechnologyPage();

    // General
    void FillGeneral();
    bool ValidateGeneral();
    void ApplyGeneral();
    // Manual pages
    void FillManualList(ManualPage& page);
    void UpdateManualControls(ManualPage& page);
    void ManualListChange(ManualPage& page);
    bool StoreManual(ManualPage& page);
    void ManualTypeChange(ManualPage& page);
    void ManualAdd(ManualPage& page);
    void ManualDelete(ManualPage& page);
    void ManualSelect(ManualPage& page);
    void ShowManualRow(ManualPage& page, int row);
    // Automatic pages
    void FillAuto();
    // A lead kind picked in the list while the size edit holds 0: the edit
    // gets a size that makes a lead.
    void ProposeLeadSize(const QListWidget& types, QLineEdit& size);
    // The tool's position in the list filled; -1 (nothing selected) for none.
    int FillToolList(int toolNumber);
    int ShownToolOffset();
    bool ValidateAutoApproach();
    bool ValidateAutoEscape();
    // Technology page
    void FillTechList();
    void ShowTechCommand(int row, const TTechCommand& command);
    void SetHighlight(bool on);

    void ApplyAll();
    void ApplyAutoApproach();
    void ApplyAutoEscape();
    void ApplyTechnology();
    void Applied();
    // After OK: warns of a level the contour's rapid moves run at that does
    // not clear its work.
    void WarnOfLevelsInTheWork();
    bool StoreActivePage();
    void Redraw();

    // A field that holds no number: says so, shows its page, focuses it.
    void ConversionError(QLineEdit* edit, const std::string& message);
    // The number in the edit; false after ConversionError.
    bool Number(QLineEdit* edit, double& value);
    // A length or a rate shown whole, to the digits of the contour's unit.
    void ShowLength(QLineEdit* edit, double value) const;
    static void ShowRate(QLineEdit* edit, double value);
    bool Integer(QLineEdit* edit, int& value);

    TContourPropsHost* host_;
};
