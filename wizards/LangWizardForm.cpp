/*
 * Lets the user compose a G-code, an M-code or keyword lines from the loaded language definition
 * and puts the text into the active program or a given memo. Choosing a code fills the parameter
 * grid, the grid and the check box feed the preview, and Insert takes the text as it stands in the
 * preview. List rows serve as indexes into the definition, so LangDefChanged has to run when the
 * definition is replaced. AddressNames is shared by both code pages and is refilled on a page
 * change. ResultMemo decides between the two ways of working throughout.
 */
#include "wizards/LangWizardForm.h"

#include "langdef/LangDefFile.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/HelpKey.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/SettingsKey.h"
#include "progedit/ProgramEditModel.h"
#include "wizards/CodeComposition.h"
#include "wizards/GCodePath.h"
#include "platform/ParamsGrid.h"
#include "wizards/ParamsGridRows.h"
#include "wizards/ProgramClearance.h"
#include "wizards/ProgramInsertion.h"
#include "wizards/WizardGlyphs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// FormCreate reads the window's place and pin state from this key and WriteSettings stores them
// there.
const std::string kPlacementKey = platform::SettingsKey("Windows\\Language Wizard");

QFrame* NewHintPanel(QWidget* parent, const QRect& place)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A child widget does not paint its own background by default, so without this the tooltip
    // colour set below would not show.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    panel->setPalette(colours);
    panel->setGeometry(place);
    return panel;
}

QLabel* NewLabel(const QString& text, QWidget* parent, int x, int y, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    // No layout manages these labels, so they must be given the size of their text here. The buddy
    // is the widget that gets the focus when the caption's & shortcut is pressed.
    label->adjustSize();
    if (buddy) label->setBuddy(buddy);
    return label;
}

QToolButton* NewSpeedButton(QWidget* parent, const QRect& place)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);   // speed buttons never take the keys
    button->setGeometry(place);
    return button;
}

} // namespace

TLangWizardForm::TLangWizardForm(TWizardHost& host, QWidget* owner, QPlainTextEdit* memo)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      ResultMemo(memo), host_(host)
{
    // The widgets must exist first: the case groups are placed on the G-code page, and FormCreate
    // sets the pin button.
    BuildUi();
    CaseGroups = std::make_unique<wizards::TRadioGroupArray>(GCodesTabSheet);
    for (int i = 0; i < 3; ++i) {
        wizards::TCaseRadioGroup* group = CaseGroups->Group(i);
        group->setGeometry(204, 6, 106, 61);
        // i is captured by value, so each of the three handlers keeps its own group number after
        // the loop has ended.
        connect(group, &wizards::TCaseRadioGroup::Clicked, this, [this, i] { CaseRadioGroupClick(i); });
    }
    FormCreate();
    // Opened by the main window it inserts at the active program's caret,
    // which it keeps in view.
    if (!ResultMemo) new wizards::TProgramClearance(*this, host_);
}

// The body of this destructor runs before the base class deletes the child widgets, so PinButton
// can still be read.
TLangWizardForm::~TLangWizardForm() { WriteSettings(); }

void TLangWizardForm::BuildUi()
{
    setWindowTitle("Language Wizard");

    PinButton = NewSpeedButton(this, {340, 8, 24, 22});
    PinButton->setCheckable(true);
    PinButton->setChecked(true);
    PinButton->setIcon(wizards::PinGlyph());
    PinButton->setToolTip("Keep the wizard open after Insert");
    HelpButton = NewSpeedButton(this, {368, 8, 24, 22});
    HelpButton->setCheckable(true);
    HelpButton->setIcon(wizards::HelpGlyph());
    HelpButton->setToolTip("Help");
    platform::MarkHelpButton(HelpButton);

    PreviewPanel = new QFrame(this);
    PreviewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PreviewPanel->setAutoFillBackground(true);
    QPalette white = PreviewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    PreviewPanel->setPalette(white);
    PreviewPanel->setGeometry(340, 36, 70, 70);
    PreviewImage = new QLabel(PreviewPanel);
    PreviewImage->setGeometry(3, 3, 64, 64);
    PreviewImage->hide();

    PageControl = new QTabWidget(this);
    PageControl->setGeometry(8, 8, 326, 236);
    GCodesTabSheet = new QWidget;
    MCodesTabSheet = new QWidget;
    KeywordsTabSheet = new QWidget;
    PageControl->addTab(GCodesTabSheet, "G-Codes");
    PageControl->addTab(MCodesTabSheet, "M-Codes");
    PageControl->addTab(KeywordsTabSheet, "Keywords");

    // The G- and M-code pages share one plan: list, grid, and the hint
    // panel below them.
    const auto codePage = [](QWidget* page, const QString& caption, QListWidget*& list, platform::TParamsGrid*& grid,
                             QFrame*& hint, QLabel*& name, QLabel*& address) {
        // The pointers come in by reference, so the widgets created here are stored in the form's
        // own members.
        list = new QListWidget(page);
        list->setGeometry(6, 22, 72, 126);
        NewLabel(caption, page, 6, 4, list);
        grid = new platform::TParamsGrid(20, 67, page);
        grid->setGeometry(84, 22, 112, 126);
        NewLabel("Parameters:", page, 84, 4);
        hint = NewHintPanel(page, {6, 154, 190, 48});
        name = new QLabel(hint);
        name->setGeometry(4, 3, 182, 18);
        address = new QLabel(hint);
        address->setGeometry(4, 25, 182, 18);
        address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    codePage(GCodesTabSheet, "&G-code list:", GCodesListBox, GCodeParamsGrid, GCodeHintPanel, GCodeNameLabel,
             GCodeAddressLabel);
    codePage(MCodesTabSheet, "&M-code list:", MCodesListBox, MCodeParamsGrid, MCodeHintPanel, MCodeNameLabel,
             MCodeAddressLabel);

    KeywordsListBox = new QListWidget(KeywordsTabSheet);
    KeywordsListBox->setGeometry(6, 22, 306, 140);
    NewLabel("&Keyword list:", KeywordsTabSheet, 6, 4, KeywordsListBox);
    KeywordHintPanel = NewHintPanel(KeywordsTabSheet, {6, 168, 306, 34});
    KeywordHintLabel = new QLabel(KeywordHintPanel);
    KeywordHintLabel->setGeometry(4, 3, 298, 28);

    CodeCheckBox = new QCheckBox("&Code number", this);
    CodeCheckBox->setGeometry(340, 114, 82, 20);
    CodeCheckBox->setChecked(true);
    BlockNumberCheckBox = new QCheckBox("&Block number", this);
    BlockNumberCheckBox->setGeometry(340, 136, 82, 20);
    CRCheckBox = new QCheckBox("Carriage &return", this);
    CRCheckBox->setGeometry(340, 158, 82, 20);
    CRCheckBox->setChecked(true);
    StoreButton = NewSpeedButton(this, {340, 186, 38, 22});
    StoreButton->setText("Store");
    StoreButton->setToolTip("Keep the preview in front of the next codes");
    ClearButton = NewSpeedButton(this, {380, 186, 38, 22});
    ClearButton->setText("Clear");
    ClearButton->setToolTip("Drop the kept text");

    CodeEdit = new QLineEdit(this);
    CodeEdit->setGeometry(8, 268, 326, 22);
    CodeLabel = NewLabel("Code &preview:", this, 8, 250, CodeEdit);
    // Shares its place with CodeEdit; PageControlChange shows one and hides the other. It starts
    // hidden because the first page is the G-code page.
    CodePreviewMemo = new QPlainTextEdit(this);
    CodePreviewMemo->setGeometry(8, 266, 326, 38);
    CodePreviewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    CodePreviewMemo->hide();

    InsertBtn = platform::NewKindButton(platform::ButtonKind::Ok, "&Insert", this);
    InsertBtn->setGeometry(340, 266, 76, InsertBtn->height());

    // The right column is as wide as its longest caption needs in the
    // font at hand.
    int column = 82;
    for (QCheckBox* box : {CodeCheckBox, BlockNumberCheckBox, CRCheckBox}) column = std::max(column, box->sizeHint().width());
    for (QCheckBox* box : {CodeCheckBox, BlockNumberCheckBox, CRCheckBox}) box->resize(column, box->height());
    // 340 is the left edge of the right column and 6 the margin after it: a column of 82 makes the
    // window 428 wide, one of 96 makes it 442.
    setFixedSize(340 + column + 6, 307);

    // Connected after the tabs were added: adding the first tab already reports a page change, and
    // PageControlChange uses widgets that did not exist at that point.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    connect(GCodesListBox, &QListWidget::itemClicked, this, [this] { GCodesListBoxClick(); });
    connect(MCodesListBox, &QListWidget::itemClicked, this, [this] { MCodesListBoxClick(); });
    connect(KeywordsListBox, &QListWidget::itemClicked, this, [this] { KeywordsListBoxClick(); });
    // Keys move the selection too; the original list box reports that as a click.
    connect(GCodesListBox, &QListWidget::currentRowChanged, this, [this] {
        // The focus test keeps selection changes made by code from counting as clicks when the
        // user is elsewhere. A mouse click on a new row can arrive through both signals, so the
        // click handlers must give the same result when run twice.
        if (GCodesListBox->hasFocus()) GCodesListBoxClick();
    });
    connect(MCodesListBox, &QListWidget::currentRowChanged, this, [this] {
        if (MCodesListBox->hasFocus()) MCodesListBoxClick();
    });
    connect(KeywordsListBox, &QListWidget::currentRowChanged, this, [this] {
        if (KeywordsListBox->hasFocus()) KeywordsListBoxClick();
    });
    for (auto [grid, label] : {std::pair{GCodeParamsGrid, GCodeAddressLabel}, std::pair{MCodeParamsGrid, MCodeAddressLabel}}) {
        // The label is copied into the capture under its own name, because a structured binding
        // cannot be captured directly in C++17. The copied pointer also stays valid after the
        // loop.
        connect(grid, &platform::TParamsGrid::CellSelected, this, [this, label = label](int row) { ShowAddressName(label, row); });
        connect(grid, &platform::TParamsGrid::ValueTyped, this, [this] { BuildCodePreview(); });
        // Leaving the grid clears the address name, as no cell is being edited then.
        connect(grid, &platform::TParamsGrid::Exited, this, [label = label] { label->clear(); });
    }
    connect(CodeCheckBox, &QCheckBox::clicked, this, [this] { GCodeCheckBoxClick(); });
    connect(StoreButton, &QToolButton::clicked, this, [this] { StoreButtonClick(); });
    connect(ClearButton, &QToolButton::clicked, this, [this] { ClearButtonClick(); });
    connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
}

// --- Creation, showing, closing --------------------------------------------------------------

void TLangWizardForm::FormCreate()
{
    platform::Registry& reg = host_.WizardRegistry();
    bool read = false;
    try {
        if (reg.OpenKeyReadOnly(kPlacementKey)) {
            // All three values are read before any is applied, so an error at the last one cannot
            // leave the window moved but the pin unset.
            const int top = reg.ReadInteger("Top");
            const int left = reg.ReadInteger("Left");
            const bool pinned = reg.ReadInteger("PinDown") != 0;
            move(left, top);
            PinButton->setChecked(pinned);
            read = true;
        }
    } catch (const platform::RegistryError&) {
    }
    reg.CloseKey();
    // Position and pin fall back together.
    if (!read) {
        move(150, 150);
        PinButton->setChecked(true);
    }
    platform::ApplyPlainButtonRule({InsertBtn});
}

void TLangWizardForm::WriteSettings()
{
    platform::Registry& reg = host_.WizardRegistry();
    // This runs from the destructor, where an escaping exception would end the program. A failed
    // write therefore just loses the placement, and the key is closed either way.
    try {
        if (reg.OpenKey(kPlacementKey, true)) {
            reg.WriteInteger("Top", y());
            reg.WriteInteger("Left", x());
            reg.WriteInteger("PinDown", PinButton->isChecked() ? 1 : 0);
        }
    } catch (const platform::RegistryError&) {
    }
    reg.CloseKey();
}

void TLangWizardForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system sends show events of its own, for example when a minimized window is
    // restored. Running FormShow for those would refill the lists and drop the user's selection.
    if (event->spontaneous()) return;
    FormShow();
    if (!ResultMemo) host_.WizardVisibilityChanged(TWizardKind::Language, true);
}

void TLangWizardForm::reject()
{
    // Without a memo, Escape is sent through close(), so that closeEvent can tell the host.
    // QDialog::closeEvent itself calls reject(), and closing_ sends that inner call to the base
    // class; without the flag the two would call each other again.
    if (ResultMemo || closing_)
        QDialog::reject();
    else
        close();
}

void TLangWizardForm::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
    // The main window's command follows: it unchecks and releases this window.
    if (event->isAccepted() && !ResultMemo) host_.WizardVisibilityChanged(TWizardKind::Language, false);
}

void TLangWizardForm::FormShow()
{
    // Taken from the host at each showing, so a tick the user changed earlier does not carry over.
    BlockNumberCheckBox->setChecked(host_.WizardAutoBlockNumbers());
    FillLists();
    // Comes after FillLists, because the grids and previews are built from the rows chosen there.
    PageControlChange();
    // Text for a memo is added once and without block numbers, so the options are fixed and
    // greyed. This must follow the setting of the block number box above, which would otherwise
    // undo it.
    if (ResultMemo) {
        PinButton->setChecked(false);
        PinButton->setEnabled(false);
        BlockNumberCheckBox->setChecked(false);
        BlockNumberCheckBox->setEnabled(false);
        CRCheckBox->setChecked(true);
        CRCheckBox->setEnabled(false);
    }
}

void TLangWizardForm::FillLists()
{
    const TLangDefFile* lang = host_.WizardLangDef();
    // Without the blockers, clearing and refilling would report row changes, and a list with the
    // focus would take them for clicks while it is only half filled.
    const QSignalBlocker g(GCodesListBox), m(MCodesListBox), k(KeywordsListBox);
    GCodesListBox->clear();
    MCodesListBox->clear();
    KeywordsListBox->clear();
    // Without a definition the lists have been emptied and stay so; the set-up and preview methods
    // then return early.
    if (!lang) return;
    // One row is added for each code in the definition's order. The set-up methods use the row
    // number as the index into GCodes, so sorting or skipping rows here would pair words with the
    // wrong parameters.
    for (const auto& code : lang->GCodes)
        GCodesListBox->addItem(QString::fromStdString(wizards::GCodeWord(code->Number, code->Ext)));
    for (const auto& code : lang->MCodes) MCodesListBox->addItem(QString::fromStdString(wizards::MCodeWord(code->Number)));
    for (int i = 0; i < static_cast<int>(lang->KeywordSets.size()); ++i)
        KeywordsListBox->addItem(QString::fromStdString(wizards::KeywordListText(*lang, i)));
    if (GCodesListBox->count() > 0) GCodesListBox->setCurrentRow(0);
    if (MCodesListBox->count() > 0) MCodesListBox->setCurrentRow(0);
    // No keyword set is chosen at first, so BuildKeywordPreview does nothing and Insert has no
    // lines until the user picks one.
    KeywordsListBox->setCurrentRow(-1);
}

void TLangWizardForm::LangDefChanged()
{
    // The codes of the old definition are gone: nothing may still name them.
    CaseGroups->Clear();
    GCodeParamsGrid->ClearValues();
    GCodeParamsGrid->SetRows(1);
    MCodeParamsGrid->ClearValues();
    MCodeParamsGrid->SetRows(1);
    // Row 0 of the new definition is a different code from row 0 of the old one, so the remembered
    // index must not match it.
    mcodeShown_ = -1;
    AddressNames.clear();
    FillLists();
    // A hidden window needs no set-up now, since FormShow does it at the next showing.
    if (isVisible()) PageControlChange();
}

// --- Pages -----------------------------------------------------------------------------------

bool TLangWizardForm::OnKeywordsPage() const { return PageControl->currentWidget() == KeywordsTabSheet; }

void TLangWizardForm::PageControlChange()
{
    const bool keywords = OnKeywordsPage();
    CodeEdit->setVisible(!keywords);
    CodePreviewMemo->setVisible(keywords);
    for (QWidget* w : {static_cast<QWidget*>(CodeCheckBox), static_cast<QWidget*>(BlockNumberCheckBox),
                       static_cast<QWidget*>(CRCheckBox), static_cast<QWidget*>(StoreButton),
                       static_cast<QWidget*>(ClearButton)})
        w->setVisible(!keywords);
    if (PageControl->currentWidget() == GCodesTabSheet) {
        // Typed values are kept on a page change, but the case groups start again at their first
        // cases. The set-up is repeated even for an unchanged code, because AddressNames may still
        // hold the names of the other page.
        SetupGCodeParams(false, -1);
        BuildCodePreview();
    } else if (PageControl->currentWidget() == MCodesTabSheet) {
        SetupMCodeParams();
        BuildCodePreview();
    } else {
        BuildKeywordPreview();
    }
}

void TLangWizardForm::GCodesListBoxClick()
{
    // Another code was picked, so both the typed values and the case choices are dropped.
    SetupGCodeParams(true, -1);
    BuildCodePreview();
}

void TLangWizardForm::CaseRadioGroupClick(int group)
{
    // The values typed so far stay; the clicked group's choice decides which rows follow.
    SetupGCodeParams(false, group);
    BuildCodePreview();
}

void TLangWizardForm::MCodesListBoxClick()
{
    SetupMCodeParams();
    BuildCodePreview();
}

void TLangWizardForm::KeywordsListBoxClick() { BuildKeywordPreview(); }

void TLangWizardForm::GCodeCheckBoxClick() { BuildCodePreview(); }

// Takes the whole line as shown, hand-typed changes included. The line already has any earlier
// stored text in front, so storing again extends that text.
void TLangWizardForm::StoreButtonClick() { StoredText = CodeEdit->text().toStdString(); }

void TLangWizardForm::ClearButtonClick()
{
    // The preview is emptied along with the stored text; the code chosen in the list comes back at
    // the next rebuild.
    StoredText.clear();
    CodeEdit->clear();
}

// --- Set-up of the grids -----------------------------------------------------------------------

void TLangWizardForm::SetupGCodeParams(bool reset, int keepGroup)
{
    // reset empties the typed values. keepGroup is the case group that was clicked, or -1 to start
    // without any earlier choices.
    const TLangDefFile* lang = host_.WizardLangDef();
    const int index = GCodesListBox->currentRow();
    if (!lang || index < 0 || index >= static_cast<int>(lang->GCodes.size())) return;
    const TGCodeDescriptor& code = *lang->GCodes[static_cast<std::size_t>(index)];

    std::vector<int> chosen;
    if (keepGroup == -1) {
        CaseGroups->Clear();
    } else {
        // Groups after the clicked one depend on the branch it takes, so they are dropped and
        // found anew. With three groups shown and a click in group 1, the choices of groups 0 and
        // 1 go to the walk and the third group is built again.
        CaseGroups->TrimAfter(keepGroup);
        for (int k = 0; k < CaseGroups->GetCount(); ++k) chosen.push_back(CaseGroups->GetItemIndex(k));
    }
    GCodeNameLabel->setText(QString::fromStdString(code.Name));
    ShowPicture(code.ImageIndex);

    platform::TParamsGrid& grid = *GCodeParamsGrid;
    if (reset) {
        grid.ClearValues();
        grid.SetRows(1);
    }
    const wizards::TGCodePath path = wizards::WalkGCodePath(code, chosen);
    // The groups still on the page are the first ones of the path, since their choices led the
    // walk, so boxes are added from that count on.
    for (std::size_t k = static_cast<std::size_t>(CaseGroups->GetCount()); k < path.groups.size(); ++k) {
        const wizards::TPathGroup& group = path.groups[k];
        wizards::TCaseRadioGroup* box = CaseGroups->Add(static_cast<int>(group.cases.size()));
        if (!box) break;
        box->setTitle(QString::fromStdString(group.name));
        box->setGeometry(204, box->y(), 106, box->height());
        box->SetItems(group.cases);
        // The walk took the first case for a group without an earlier choice, so the box must show
        // case 0 to agree with the rows in the grid.
        box->SetItemIndex(0);
    }

    // Values stay with the row positions; rows past the new path lose theirs.
    const int rows = static_cast<int>(path.addresses.size());
    grid.ClearValues(rows);
    grid.SetRows(rows);
    // The names must be complete before a value is selected below, because the grid's CellSelected
    // handler reads them by row.
    AddressNames.clear();
    for (int r = 0; r < rows; ++r) {
        grid.SetLetter(r, platform::FromProgramText(std::string(1, path.addresses[static_cast<std::size_t>(r)].letter)));
        AddressNames.push_back(path.addresses[static_cast<std::size_t>(r)].name);
    }
    // A code without addresses gets a blank letter in the first row, and the grid is hidden
    // further down.
    if (rows == 0) grid.SetLetter(0, {});
    grid.SelectValue(0);
    grid.setVisible(rows > 0);
    GCodeAddressLabel->setText(rows > 0 ? QString::fromStdString(AddressNames.front()) : QString());
}

void TLangWizardForm::SetupMCodeParams()
{
    // M-codes have no case groups, so the rows come straight from the code's address list.
    // Otherwise the steps match those for G-codes.
    const TLangDefFile* lang = host_.WizardLangDef();
    const int index = MCodesListBox->currentRow();
    if (!lang || index < 0 || index >= static_cast<int>(lang->MCodes.size())) return;
    const TMCodeDescriptor& code = *lang->MCodes[static_cast<std::size_t>(index)];
    MCodeNameLabel->setText(QString::fromStdString(code.Name));
    ShowPicture(code.ImageIndex);

    platform::TParamsGrid& grid = *MCodeParamsGrid;
    const int rows = static_cast<int>(code.Addresses.size());
    // Values typed for the rows stay across page changes; another M-code
    // empties them.
    if (mcodeShown_ != index) grid.ClearValues();
    // Remembered so that coming back to this page with the same code keeps its values. The G-code
    // page needs no such memory, as its list click asks for the reset itself.
    mcodeShown_ = index;
    grid.ClearValues(rows);
    grid.SetRows(rows);
    AddressNames.clear();
    for (int r = 0; r < rows; ++r) {
        grid.SetLetter(r, platform::FromProgramText(std::string(1, code.Addresses[static_cast<std::size_t>(r)].Letter)));
        AddressNames.push_back(code.Addresses[static_cast<std::size_t>(r)].Name);
    }
    if (rows == 0) grid.SetLetter(0, {});
    grid.SelectValue(0);
    grid.setVisible(rows > 0);
    MCodeAddressLabel->setText(rows > 0 ? QString::fromStdString(AddressNames.front()) : QString());
}

void TLangWizardForm::ShowAddressName(QLabel* label, int row)
{
    // A row outside the names clears the label. The names belong to the code page that was set up
    // last.
    label->setText(row >= 0 && row < static_cast<int>(AddressNames.size())
                       ? QString::fromStdString(AddressNames[static_cast<std::size_t>(row)])
                       : QString());
}

void TLangWizardForm::ShowPicture(int index)
{
    const TLangDefFile* lang = host_.WizardLangDef();
    // An index outside the image list, such as a negative one, hides the picture, so that the one
    // of the previous code does not stay on view.
    if (!lang || index < 0 || index >= lang->Images.Count()) {
        PreviewImage->hide();
        return;
    }
    PreviewImage->setPixmap(QPixmap::fromImage(lang->Images.Image(index)));
    PreviewImage->show();
    PreviewImage->repaint();
}

// --- Previews --------------------------------------------------------------------------------

void TLangWizardForm::BuildCodePreview()
{
    const TLangDefFile* lang = host_.WizardLangDef();
    const bool mcodes = PageControl->currentWidget() == MCodesTabSheet;
    const QListWidget* list = mcodes ? MCodesListBox : GCodesListBox;
    // With nothing chosen the edit keeps its text.
    if (!lang || !list->currentItem()) return;
    const platform::TParamsGrid& grid = mcodes ? *MCodeParamsGrid : *GCodeParamsGrid;
    // With the box unticked the word is empty, and the preview consists of the stored text and the
    // parameters.
    const std::string word = CodeCheckBox->isChecked() ? list->currentItem()->text().toStdString() : std::string();
    // This replaces the whole line, so changes typed into the edit by hand are lost as soon as a
    // parameter, a case or the code changes. They are best made just before Insert or Store.
    CodeEdit->setText(QString::fromStdString(
        wizards::BuildCodePreview(StoredText, word, wizards::AddressValues(grid), lang->AddSpaces, lang->UseDecPoint)));
}

void TLangWizardForm::BuildKeywordPreview()
{
    const TLangDefFile* lang = host_.WizardLangDef();
    const int index = KeywordsListBox->currentRow();
    // With no set chosen the method stops here, and the memo, hint and picture stay as they are.
    if (!lang || index < 0 || index >= static_cast<int>(lang->KeywordSets.size())) return;
    const std::vector<std::string> lines =
        wizards::BuildKeywordPreview(KeywordsListBox->item(index)->text().toStdString(), lang->AddSpaces);
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    // The lines are joined with the same character at which InsertBtnClick splits them, so the
    // memo gives back the same lines unless the user edits it.
    CodePreviewMemo->setPlainText(text.join('\n'));
    CodePreviewMemo->moveCursor(QTextCursor::Start);
    const TKeywordSet& set = *lang->KeywordSets[static_cast<std::size_t>(index)];
    KeywordHintLabel->setText(QString::fromStdString(set.Name));
    ShowPicture(set.ImageIndex);
}

// --- Insert and help -------------------------------------------------------------------------

void TLangWizardForm::InsertBtnClick()
{
    const bool keywords = OnKeywordsPage();
    // Without a keyword set chosen there is nothing to insert, not an empty line.
    const QStringList memoLines =
        KeywordsListBox->currentRow() < 0 ? QStringList() : CodePreviewMemo->toPlainText().split('\n');
    if (!ResultMemo) {
        // Without an active program nothing is inserted, yet an unpinned window still closes
        // below.
        if (ProgEdit::TProgramEditModel* editor = host_.WizardActiveProgram()) {
            // A code goes in as one line taken from the edit, keywords as one entry for each memo
            // line. Block numbers are asked for with codes alone, whatever the hidden box says on
            // the keyword page.
            std::vector<std::string> lines;
            if (keywords)
                for (const QString& line : memoLines) lines.push_back(line.toStdString());
            else
                lines.push_back(CodeEdit->text().toStdString());
            // A refused text stays in the wizard to be changed.
            if (!wizards::InsertIntoProgram(*editor, lines, CRCheckBox->isChecked(),
                                            !keywords && BlockNumberCheckBox->isChecked(), this))
                return;
        }
        if (!PinButton->isChecked()) close();
        return;
    }
    // In memo mode the text is appended without InsertIntoProgram, each line as a paragraph of its
    // own.
    if (keywords) {
        for (const QString& line : memoLines) ResultMemo->appendPlainText(line);
    } else {
        ResultMemo->appendPlainText(CodeEdit->text());
    }
    // Ends the dialog with result 1, so one Insert completes the memo mode; the pin plays no part
    // here.
    done(1);
}

void TLangWizardForm::HelpButtonClick()
{
    // The button is checkable, so a click leaves it pressed; releasing it at once makes it act
    // like a plain button. The G- and M-code pages share one help topic.
    HelpButton->setChecked(false);
    const char* page = OnKeywordsPage() ? "ProgLangWizardKeywords.htm" : "ProgLangWizardGM.htm";
    platform::ShowHelpTopic(platform::HelpTopicAddress(host_.WizardInstallPath(), "Plenwork.chm", page), this);
}
