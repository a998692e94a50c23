/*
 * Edits a copy of a drawing's display settings and hands it back on OK. The constructor builds the
 * controls and three summary pages, and each showing fills them from the copy through FormShow.
 * The view count, the view and global settings dialogs and the range dialog work on the copy or on
 * parts of it, and the summaries and the preview are drawn from it. One settings dialog is kept
 * for the form's life and pointed at a record before it runs.
 */
#include "drawing/DisplaySettingsForm.h"

#include "drawing/DisplayRangeForm.h"
#include "drawing/GLBox.h"
#include "drawing/ViewPreview.h"
#include "drawing/ViewSettingsForm.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TDisplaySettingsForm::TDisplaySettingsForm(QWidget* owner, TDisplaySettings* settings, bool showRange)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      working_(*settings),
      showRange_(showRange),
      // Nothing here draws solids: the solid-model box stays hidden.
      viewSettings_(std::make_unique<TViewSettingsForm>(this, false))
{
    setObjectName("DisplaySettingsForm");
    setWindowTitle("Display Settings");
    NumOfViewsComboBox = new QComboBox(this);
    NumOfViewsComboBox->addItems({"One", "Two", "Four"});
    auto* viewsLabel = new QLabel("Number of &views:", this);
    viewsLabel->setBuddy(NumOfViewsComboBox);
    PreviewBox = new TGLBox(this);
    PreviewBox->setObjectName("PreviewBox");
    PreviewBox->setFixedSize(165, 165);
    ViewPanels = new QStackedWidget(this);
    // The three calls share out the seven Summaries slots without overlap: slot 0 for one view, 1
    // and 2 for two, 3 to 6 for four. The pages are added in the combo box's order, so its row is
    // also the page index.
    SingleViewPanel = NewSummary(0, 1, 1);
    TwoViewsPanel = NewSummary(1, 2, 2);
    FourViewsPanel = NewSummary(3, 4, 2);
    for (QWidget* panel : {SingleViewPanel, TwoViewsPanel, FourViewsPanel}) ViewPanels->addWidget(panel);
    RangeBtn = new QPushButton("Display Range...", this);
    GlobalSettingsBtn = new QPushButton("Global Settings...", this);
    for (QPushButton* b : {RangeBtn, GlobalSettingsBtn}) b->setAutoDefault(false);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);

    auto* left = new QVBoxLayout;
    auto* views = new QHBoxLayout;
    views->addWidget(viewsLabel);
    views->addWidget(NumOfViewsComboBox);
    views->addStretch();
    left->addLayout(views);
    left->addWidget(ViewPanels, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Preview", this));
    right->addWidget(PreviewBox);
    right->addStretch();
    right->addWidget(RangeBtn);
    right->addWidget(GlobalSettingsBtn);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    NumOfViewsComboBox->setFocus();

    // FormCreate
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    PreviewBox->SetAllowSelection(false);
    PreviewBox->SetBackgroundColor(0);

    // activated reports a choice by the user and not setCurrentIndex, so FormShow has to call the
    // handler itself.
    connect(NumOfViewsComboBox, &QComboBox::activated, this, &TDisplaySettingsForm::NumOfViewsComboBoxChange);
    for (int i = 0; i < int(Summaries.size()); ++i)
        connect(Summaries[std::size_t(i)].SettingsBtn, &QPushButton::clicked, this, [this, i] { ViewSettingsBtnClick(i); });
    connect(RangeBtn, &QPushButton::clicked, this, &TDisplaySettingsForm::RangeBtnClick);
    connect(GlobalSettingsBtn, &QPushButton::clicked, this, &TDisplaySettingsForm::GlobalSettingsBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TDisplaySettingsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TDisplaySettingsForm::HelpBtnClick);
}

// Defined here because the unique_ptr needs the full TViewSettingsForm to destroy it, and the
// header only declares that class.
TDisplaySettingsForm::~TDisplaySettingsForm() = default;

QWidget* TDisplaySettingsForm::NewSummary(int first, int count, int columns)
{
    // Which record each summary shows: 11, 21 and 41 view 0; 22 and 42
    // view 1; 43 view 2; 44 view 3.
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto* box = new QGroupBox(count == 1 ? QString("View") : QString("View %1").arg(i + 1), panel);
        auto* rows = new QGridLayout(box);
        TViewSummary& s = Summaries[std::size_t(first + i)];
        s.view = i;
        // Holds the addresses of the label pointers, so the loop below can create the labels and
        // store them straight in the summary.
        QLabel** values[5] = {&s.ViewType, &s.Scale, &s.XShift, &s.YShift, &s.Solid};
        const char* const captions[5] = {"View Type:", "Scale Factor:", "Shift by X-axis:", "Shift by Y-axis:",
                                         "Solid Model:"};
        for (int row = 0; row < 5; ++row) {
            rows->addWidget(new QLabel(captions[row], box), row, 0);
            *values[row] = new QLabel(box);
            rows->addWidget(*values[row], row, 1);
        }
        s.SettingsBtn = new QPushButton("Settings...", box);
        s.SettingsBtn->setAutoDefault(false);
        rows->addWidget(s.SettingsBtn, 5, 1, Qt::AlignRight);
        grid->addWidget(box, i / columns, i % columns);
    }
    // Gives the spare height to the row below the last box: four views in two columns make (4 + 2
    // - 1) / 2 = 2, and rows 0 and 1 are in use.
    grid->setRowStretch((count + columns - 1) / columns, 1);
    return panel;
}

// Unsaved changes in the working copy are dropped. The controls don't follow until the next
// showing, so call this before it.
void TDisplaySettingsForm::SetSettings(TDisplaySettings* settings)
{
    settings_ = settings;
    working_ = *settings;
}

void TDisplaySettingsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TDisplaySettingsForm::FormShow()
{
    RangeBtn->setVisible(showRange_);
    // A count other than 1, 2 or 4 leaves the combo box on its row, and the call below then puts
    // that row's count into the copy.
    const int index = working_.ViewCount == 1 ? 0 : working_.ViewCount == 2 ? 1 : working_.ViewCount == 4 ? 2 : -1;
    if (index >= 0) NumOfViewsComboBox->setCurrentIndex(index);
    NumOfViewsComboBoxChange();
    for (const TViewSummary& s : Summaries) FillSummary(s);
}

void TDisplaySettingsForm::NumOfViewsComboBoxChange()
{
    const int index = NumOfViewsComboBox->currentIndex();
    if (index < 0) return;
    static constexpr std::uint8_t kCounts[3] = {1, 2, 4};
    ViewPanels->setCurrentIndex(index);
    // The view records stay untouched, so going from four views to one and back finds the same
    // settings again.
    working_.ViewCount = kCounts[index];
    RebuildPreview();
}

// InitViewports comes first since the loop works on the new viewports; the redraw waits until
// every one has its direction.
void TDisplaySettingsForm::RebuildPreview()
{
    PreviewBox->InitViewports(working_.ViewCount);
    for (int v = 0; v < PreviewBox->ViewportCount(); ++v) {
        SetUpPreviewView(*PreviewBox, v);
        ShowPreviewDirection(*PreviewBox, v, working_.Views[std::size_t(v)]);
    }
    PreviewBox->Redraw();
}

void TDisplaySettingsForm::RefreshPreviewDirections()
{
    for (int v = 0; v < PreviewBox->ViewportCount(); ++v)
        ShowPreviewDirection(*PreviewBox, v, working_.Views[std::size_t(v)]);
    PreviewBox->Redraw();
}

void TDisplaySettingsForm::FillSummary(const TViewSummary& s)
{
    const TViewSettings& view = working_.Views[std::size_t(s.view)];
    // ViewType is used as a row of the settings dialog's combo box; a value past its last row
    // shows an empty text.
    s.ViewType->setText(view.ViewType < viewSettings_->ViewComboBox->count()
                            ? viewSettings_->ViewComboBox->itemText(view.ViewType)
                            : QString());
    s.Scale->setText(QString::fromStdString(platform::FormatFloat("#####.###", view.Scale * 100.0)) + "%");
    s.XShift->setText(QString::fromStdString(platform::FormatFloat("######0.000", view.ShiftX)));
    s.YShift->setText(QString::fromStdString(platform::FormatFloat("######0.000", view.ShiftY)));
    s.Solid->setText(view.Solid ? "Yes" : "No");
}

void TDisplaySettingsForm::ViewSettingsBtnClick(int summary)
{
    const TViewSummary& s = Summaries[std::size_t(summary)];
    viewSettings_->PageControl->setCurrentIndex(0);
    // The dialog gets the record inside working_, so what it stores there reaches the caller's
    // settings only with this form's OK.
    viewSettings_->SetSettings(&working_.Views[std::size_t(s.view)]);
    viewSettings_->exec();
    RefreshPreviewDirections();
    FillSummary(s);
}

void TDisplaySettingsForm::GlobalSettingsBtnClick()
{
    // A separate copy, started from the first view, keeps a cancelled dialog from touching the
    // working views.
    TViewSettings all = working_.Views[0];
    viewSettings_->PageControl->setCurrentIndex(0);
    viewSettings_->SetSettings(&all);
    const bool ok = viewSettings_->exec() == QDialog::Accepted;
    // all ends with this function, so the dialog must not keep its address.
    viewSettings_->SetSettings(nullptr);
    if (!ok) return;
    // Overwrites every view record, also those beyond the present view count.
    working_.Views.fill(all);
    for (const TViewSummary& s : Summaries) FillSummary(s);
    RefreshPreviewDirections();
}

void TDisplaySettingsForm::RangeBtnClick()
{
    // The range dialog's OK changes only the working copy.
    TDisplayRangeForm dialog(this, &working_.Range);
    dialog.exec();
}

void TDisplaySettingsForm::OkBtnClick()
{
    *settings_ = working_;
    accept();
}

void TDisplaySettingsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "DrawDisplaySet.htm"));
}
