// The view control's settings dialogs: the display and view settings
// dialogs are made once and kept while the control lives; a display range
// dialog is made for each use.
#include "drawing/GLBox.h"

#include "drawing/DisplayRangeForm.h"
#include "drawing/DisplaySettingsForm.h"
#include "drawing/ViewSettingsForm.h"

#include <QPointer>
#include <QTabWidget>

struct TGLBoxDialogs {
    // The owner window may go first and take a dialog with it.
    QPointer<TDisplaySettingsForm> display;
    QPointer<TViewSettingsForm> view;
};

void TGLBoxDialogsDeleter::operator()(TGLBoxDialogs* dialogs) const
{
    delete dialogs->display.data();
    delete dialogs->view.data();
    delete dialogs;
}

TDisplaySettingsForm* TGLBox::DisplaySettingsDlg() const { return dialogs_ ? dialogs_->display.data() : nullptr; }
TViewSettingsForm* TGLBox::ViewSettingsDlg() const { return dialogs_ ? dialogs_->view.data() : nullptr; }

void TGLBox::CreateDisplaySettingsDlg(QWidget* owner, TDisplaySettings* settings, bool showRange)
{
    if (!dialogs_) dialogs_.reset(new TGLBoxDialogs);
    delete dialogs_->display.data();
    dialogs_->display = new TDisplaySettingsForm(owner, settings, showRange);
}

void TGLBox::CreateViewSettingsDlg(QWidget* owner, TViewSettings* settings)
{
    if (!dialogs_) dialogs_.reset(new TGLBoxDialogs);
    delete dialogs_->view.data();
    dialogs_->view = new TViewSettingsForm(owner, true);
    dialogs_->view->PageControl->setCurrentIndex(0);
    dialogs_->view->SetSettings(settings);
}

bool TGLBox::DisplaySettings(QWidget* owner, TDisplaySettings* settings, bool showRange)
{
    if (TDisplaySettingsForm* dialog = DisplaySettingsDlg())
        dialog->SetSettings(settings);
    else
        CreateDisplaySettingsDlg(owner, settings, showRange);
    return DisplaySettingsDlg()->exec() == QDialog::Accepted;
}

bool TGLBox::ViewSettings(QWidget* owner, TViewSettings* settings)
{
    if (!ViewSettingsDlg()) CreateViewSettingsDlg(owner, settings);
    TViewSettingsForm* dialog = ViewSettingsDlg();
    dialog->PageControl->setCurrentIndex(0);
    dialog->SetSettings(settings);
    return dialog->exec() == QDialog::Accepted;
}

bool TGLBox::RangeSettings(QWidget*, TViewportRange* range)
{
    TDisplayRangeForm dialog(this, range);
    return dialog.exec() == QDialog::Accepted;
}
