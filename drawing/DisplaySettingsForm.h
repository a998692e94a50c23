#pragma once
// "Display Settings": a drawing window's whole display set-up: the number
// of views, a summary of each view with the button that opens View Settings
// for it, "Global Settings..." for all views at once, optionally "Display
// Range...", and a small preview of the layout and the view directions.
// Works on a copy; OK writes it back.
#include "drawing/ViewSettings.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class TGLBox;
class TViewSettingsForm;

class TDisplaySettingsForm : public QDialog {
    Q_OBJECT
public:
    // showRange: whether "Display Range..." is shown.
    TDisplaySettingsForm(QWidget* owner, TDisplaySettings* settings, bool showRange);
    ~TDisplaySettingsForm() override;

    // The record of the next showing (not owned): the working copy starts
    // from it.
    void SetSettings(TDisplaySettings* settings);
    const TDisplaySettings& Working() const { return working_; }

    // One view's summary: its value labels and "Settings..." button.
    struct TViewSummary {
        QLabel* ViewType;
        QLabel* Scale;
        QLabel* XShift;
        QLabel* YShift;
        QLabel* Solid;
        QPushButton* SettingsBtn;
        int view;  // the record it shows
    };

    QComboBox* NumOfViewsComboBox;
    TGLBox* PreviewBox;
    QStackedWidget* ViewPanels;
    QWidget* SingleViewPanel;
    QWidget* TwoViewsPanel;
    QWidget* FourViewsPanel;
    // 11; 21, 22; 41 to 44.
    std::array<TViewSummary, 7> Summaries{};
    QPushButton* RangeBtn;
    QPushButton* GlobalSettingsBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    TViewSettingsForm* ViewSettingsDlg() const { return viewSettings_.get(); }

public slots:
    void FormShow();
    void NumOfViewsComboBoxChange();
    void ViewSettingsBtnClick(int summary);
    void GlobalSettingsBtnClick();
    void RangeBtnClick();
    void OkBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* NewSummary(int first, int count, int columns);
    void FillSummary(const TViewSummary& summary);
    void RebuildPreview();
    void RefreshPreviewDirections();

    TDisplaySettings* settings_;
    TDisplaySettings working_;
    bool showRange_;
    std::unique_ptr<TViewSettingsForm> viewSettings_;
};
