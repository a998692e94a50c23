/*
 * Lets the user pick a language definition file from an editable history list or a file dialog.
 * Typed and browsed paths both pass through MoveToTop, which rebuilds the list, so the first entry
 * is what OK hands to UseFile. The history is read from the registry once at construction and
 * written back only after the choice is accepted.
 */
#include "langdef/LangDefFileForm.h"

#include "platform/BitmapButtons.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "platform/TextUtil.h"
#include "platform/SettingsKey.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const std::string kHistoryKey = platform::SettingsKey("LDF History");

} // namespace

TLangDefFileForm::TLangDefFileForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName("LangDefFileForm");
    setWindowTitle("Language Definition File");
    LDFileComboBox = new QComboBox(this);
    LDFileComboBox->setEditable(true);
    // The combo box must not add typed text by itself; after loading, entries change only through
    // MoveToTop.
    LDFileComboBox->setInsertPolicy(QComboBox::NoInsert);
    LDFileComboBox->setMinimumWidth(300);
    LDFileComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    LDFileLabel = new QLabel("Select language definition &file:", this);
    // The buddy makes the label's shortcut, Alt+F, move the focus to the combo box.
    LDFileLabel->setBuddy(LDFileComboBox);
    BrowseButton = new QPushButton("Browse...", this);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* choice = new QGridLayout;
    choice->addWidget(LDFileLabel, 0, 0, 1, 2);
    choice->addWidget(LDFileComboBox, 1, 0);
    choice->addWidget(BrowseButton, 1, 1);
    choice->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addStretch();
    layout->addWidget(bevel);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    connect(OkBtn, &QPushButton::clicked, this, &TLangDefFileForm::OkBtnClick);
    // Cancel neither calls UseFile nor writes the history, so any reordering done in the open
    // dialog is dropped.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TLangDefFileForm::HelpBtnClick);
    connect(BrowseButton, &QPushButton::clicked, this, &TLangDefFileForm::BrowseButtonClick);
    // Leaving the list takes its text.
    LDFileComboBox->installEventFilter(this);
    // Needs the buttons and the combo box to exist already, as it styles the former and fills the
    // latter.
    FormCreate();
    resize(std::max(420, sizeHint().width()), sizeHint().height());
}

void TLangDefFileForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    platform::Registry reg;
    // The entries as stored: a gap is an empty entry.
    for (const std::string& file : platform::ReadHistory(reg, kHistoryKey, platform::HistoryGaps::Keep))
        LDFileComboBox->addItem(QString::fromStdString(file));
    // With no history there is no entry to select, and the field stays empty.
    if (LDFileComboBox->count() > 0) LDFileComboBox->setCurrentIndex(0);
}

std::vector<std::string> TLangDefFileForm::Entries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < LDFileComboBox->count(); ++i) entries.push_back(LDFileComboBox->itemText(i).toStdString());
    return entries;
}

void TLangDefFileForm::MoveToTop(const std::string& file)
{
    // The entries are copied out first because clear() below empties the list they come from.
    std::vector<std::string> entries = Entries();
    platform::AddToHistory(entries, file);
    LDFileComboBox->clear();
    for (const std::string& entry : entries) LDFileComboBox->addItem(QString::fromStdString(entry));
    LDFileComboBox->setCurrentIndex(0);
    // Set explicitly so that the field shows exactly this path, whatever entry ended up at index
    // 0.
    LDFileComboBox->setEditText(QString::fromStdString(file));
}

void TLangDefFileForm::LDFileComboBoxExit() { MoveToTop(LDFileComboBox->currentText().toStdString()); }

void TLangDefFileForm::BrowseButtonClick()
{
    platform::FileDialogRequest request;
    request.title = "Browse";
    request.filter = "Language description file (*.ldf;*.xml)|*.ldf;*.xml|All files (*.*)|*.*";
    request.defaultExt = "ldf";
    request.initialDir =
        LDFileComboBox->count() > 0 ? platform::ExtractFilePath(LDFileComboBox->itemText(0).toStdString()) : "";
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    // A dialog closed without a choice returns no files, and the list and the typed text then stay
    // as they were.
    if (!chosen.empty()) MoveToTop(chosen.front());
}

void TLangDefFileForm::OkBtnClick()
{
    // A typed path counts even when the list never lost the focus.
    LDFileComboBoxExit();
    const std::vector<std::string> entries = Entries();
    // When UseFile is set and returns false, the dialog stays open for another choice and the
    // stored history is untouched. Without a UseFile the choice is accepted as it stands.
    if (UseFile && !UseFile(entries.empty() ? std::string() : entries.front())) return;
    platform::Registry reg;
    // The list is read again here, after UseFile has returned, so what is stored is its present
    // state.
    platform::WriteHistory(reg, kHistoryKey, Entries());
    accept();
}

void TLangDefFileForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransTransLDF.htm"));
}

// Watches the combo box for losing the focus, so that a typed path joins the list without a button
// press.
bool TLangDefFileForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LDFileComboBox && event->type() == QEvent::FocusOut) {
        // The pop-up list taking the focus is not leaving the field.
        if (!LDFileComboBox->view()->isVisible()) LDFileComboBoxExit();
    }
    // The event is passed on even after it was handled here, since the combo box still needs its
    // own focus processing.
    return QDialog::eventFilter(watched, event);
}

void TLangDefFileForm::showEvent(QShowEvent* event)
{
    // Runs each time the dialog is shown, before the base class handles the event.
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
