#include "wizards/MacroWizardForm.h"

#include "langdef/LangDefFile.h"
#include "machdata/MacroDescription.h"
#include "machdata/MacroSources.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBImage.h"
#include "machdata/dbctrls/DBMemo.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/SettingsKey.h"
#include "progedit/ProgramEditModel.h"
#include "wizards/CodeComposition.h"
#include "platform/ParamsGrid.h"
#include "wizards/ParamsGridRows.h"
#include "wizards/ProgramClearance.h"
#include "wizards/ProgramInsertion.h"
#include "wizards/WizardGlyphs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TMacroWizardForm* MacroWizardForm = nullptr;

using machdata::Table;

namespace {

const std::string kPlacementKey = platform::SettingsKey("Windows\\Macro Wizard");

QLabel* NewLabel(const QString& text, QWidget* parent, int x, int y, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    if (buddy) label->setBuddy(buddy);
    return label;
}

void PaintInfo(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette colours = w->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    w->setPalette(colours);
}

} // namespace

TMacroWizardForm::TMacroWizardForm(TWizardHost& host, TMacrosDataModule& library, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      host_(host), library_(library), clearance_(new wizards::TProgramClearance(*this, host))
{
    BuildUi();
    FormCreate();
}

TMacroWizardForm::~TMacroWizardForm()
{
    GiveTableEventsBack();
    WriteSettings();
}

void TMacroWizardForm::BuildUi()
{
    setWindowTitle("Macro-Program Wizard");
    setFixedSize(480, 404);

    GroupsDBGrid = new machdata::DBGrid(this);
    GroupsDBGrid->setGeometry(8, 22, 160, 122);
    GroupsDBGrid->horizontalHeader()->hide();
    GroupsDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    GroupsDBGrid->SetReadOnly(true);   // the library is edited elsewhere
    NewLabel("Macro-programs &groups:", this, 8, 4, GroupsDBGrid);

    MacrosDBGrid = new machdata::DBGrid(this);
    MacrosDBGrid->setGeometry(176, 22, 224, 122);
    MacrosDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MacrosDBGrid->SetReadOnly(true);
    NewLabel("Macro-program &type:", this, 176, 4, MacrosDBGrid);

    HelpButton = new QToolButton(this);
    HelpButton->setAutoRaise(true);
    HelpButton->setFocusPolicy(Qt::NoFocus);   // speed buttons never take the keys
    HelpButton->setGeometry(408, 22, 24, 22);
    HelpButton->setIcon(wizards::HelpGlyph());
    HelpButton->setToolTip("Display information about selected macro-program");

    PinButton = new QToolButton(this);
    PinButton->setAutoRaise(true);
    PinButton->setFocusPolicy(Qt::NoFocus);
    PinButton->setCheckable(true);
    PinButton->setChecked(true);
    PinButton->setIcon(wizards::PinGlyph());
    PinButton->setGeometry(448, 22, 24, 22);
    PinButton->setToolTip("Keep the wizard open after Insert");

    PreviewDBImage = new machdata::DBImage(this);
    PreviewDBImage->setGeometry(8, 168, 80, 80);
    PreviewDBImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PreviewDBImage->setAutoFillBackground(true);
    QPalette white = PreviewDBImage->palette();
    white.setColor(QPalette::Window, Qt::white);
    PreviewDBImage->setPalette(white);
    NewLabel("Macro-program description:", this, 8, 150);

    HelpDBMemo = new machdata::DBMemo(this);
    HelpDBMemo->setGeometry(96, 168, 304, 80);
    HelpDBMemo->setReadOnly(true);
    HelpDBMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    HelpDBMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    HelpDBMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PaintInfo(HelpDBMemo);

    MacroParamsGrid = new platform::TParamsGrid(20, 180, this);
    MacroParamsGrid->setGeometry(8, 274, 222, 98);
    NewLabel("Macro-program &parameters:", this, 8, 256, MacroParamsGrid);

    HelpPanel = new QFrame(this);
    HelpPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    HelpPanel->setGeometry(238, 274, 162, 98);
    PaintInfo(HelpPanel);
    ParamHelpLabel = new QLabel(HelpPanel);
    ParamHelpLabel->setGeometry(4, 4, 154, 90);
    ParamHelpLabel->setWordWrap(true);
    ParamHelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ModalCheckBox = new QCheckBox("&Modal call", this);
    ModalCheckBox->setGeometry(8, 378, 120, 20);
    InsertMacroTextCheckBox = new QCheckBox("&Insert macro text", this);
    InsertMacroTextCheckBox->setGeometry(136, 378, 160, 20);

    InsertBtn = platform::NewKindButton(platform::ButtonKind::Ok, "Insert", this);
    InsertBtn->setGeometry(408, 274, 66, InsertBtn->height());
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    CancelBtn->setGeometry(408, 306, 66, CancelBtn->height());
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    HelpBtn->setGeometry(408, 338, 66, HelpBtn->height());

    connect(InsertBtn, &QPushButton::clicked, this, [this] { InsertBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(HelpButton, &QToolButton::clicked, this, [this] { HelpButtonClick(); });
    connect(MacroParamsGrid, &platform::TParamsGrid::CellSelected, this, [this] { MacroParamsGridClick(); });
    connect(MacroParamsGrid, &platform::TParamsGrid::Exited, this, [this] { MacroParamsGridExit(); });
}

// --- Creation and settings -------------------------------------------------------------------

void TMacroWizardForm::FormCreate()
{
    platform::ApplyPlainButtonRule({InsertBtn, CancelBtn, HelpBtn});

    platform::Registry& reg = host_.WizardRegistry();
    bool placed = false;
    try {
        if (reg.OpenKeyReadOnly(kPlacementKey)) {
            const int top = reg.ReadInteger("Top");
            const int left = reg.ReadInteger("Left");
            move(left, top);
            placed = true;
            PinButton->setChecked(reg.ReadInteger("PinDown") != 0);
            ModalCheckBox->setChecked(reg.ReadInteger("ModalCall") != 0);
            InsertMacroTextCheckBox->setChecked(reg.ReadInteger("InsertText") != 0);
        }
    } catch (const platform::RegistryError&) {
        placed = false;
    }
    reg.CloseKey();
    if (!placed) move(150, 150);

    GroupsDBGrid->SetDataSource(&library_.GroupsDataSource);
    GroupsDBGrid->SetColumns({{"Name", {}, -1, true}});
    GroupsDBGrid->horizontalHeader()->setStretchLastSection(true);
    PreviewDBImage->SetDataField("SmallPicture");
    HelpDBMemo->SetDataField("Description");
    SelectMacroSource();
    FillParams();
    MacroParamsGridClick();
}

void TMacroWizardForm::WriteSettings()
{
    platform::Registry& reg = host_.WizardRegistry();
    try {
        if (reg.OpenKey(kPlacementKey, true)) {
            reg.WriteInteger("Top", y());
            reg.WriteInteger("Left", x());
            reg.WriteInteger("PinDown", PinButton->isChecked() ? 1 : 0);
            reg.WriteInteger("ModalCall", ModalCheckBox->isChecked() ? 1 : 0);
            reg.WriteInteger("InsertText", InsertMacroTextCheckBox->isChecked() ? 1 : 0);
        }
    } catch (const platform::RegistryError&) {
    }
    reg.CloseKey();
}

// --- The library tables ----------------------------------------------------------------------

Table* TMacroWizardForm::MacroSourceTable() const
{
    const bool all = !library_.GroupsTableID || library_.GroupsTableID->AsInteger() == 0;
    return all ? library_.MacrosTable.get() : library_.GroupMacrosTable.get();
}

void TMacroWizardForm::SelectMacroSource()
{
    const bool all = MacroSourceTable() == library_.MacrosTable.get();
    machdata::DataSource* source = all ? &library_.MacrosDataSource : &library_.GroupMacrosDataSource;
    MacrosDBGrid->SetDataSource(source);
    MacrosDBGrid->SetColumns({{"Number", {}, 40, false}, {"Name", {}, -1, true}});
    MacrosDBGrid->horizontalHeader()->setStretchLastSection(true);
    PreviewDBImage->SetDataSource(source);
    HelpDBMemo->SetDataSource(source);
}

void TMacroWizardForm::FillParams()
{
    const Table* table = MacroSourceTable();
    const machdata::Field* field = table ? table->FindField("Description") : nullptr;
    const std::vector<machdata::TMacroParam> params =
        machdata::MacroDescriptionParams(field && !table->IsEmpty() ? field->AsString() : std::string());
    MacroParamsGrid->ClearValues();
    MacroParamsGrid->SetRows(static_cast<int>(params.size()));
    MacroParamsGrid->ClearValues();
    ParamHints.clear();
    MacroParamsGrid->SetLetter(0, {});
    for (std::size_t row = 0; row < params.size(); ++row) {
        MacroParamsGrid->SetLetter(static_cast<int>(row), params[row].letter);
        ParamHints.push_back(params[row].hint);
    }
}

void TMacroWizardForm::GroupChanged()
{
    SelectMacroSource();
    FillParams();
}

void TMacroWizardForm::MacroChanged() { FillParams(); }

void TMacroWizardForm::TakeTableEvents()
{
    if (holding_) return;
    Table& groups = *library_.GroupsTable;
    Table& macros = *library_.MacrosTable;
    Table& groupMacros = *library_.GroupMacrosTable;
    SavedGroupsAfterScroll = groups.AfterScroll;
    SavedMacrosAfterScroll = macros.AfterScroll;
    SavedGroupMacrosAfterScroll = groupMacros.AfterScroll;
    groups.AfterScroll = [this](Table&) { GroupChanged(); };
    macros.AfterScroll = [this](Table&) { MacroChanged(); };
    groupMacros.AfterScroll = [this](Table&) { MacroChanged(); };
    holding_ = true;
}

void TMacroWizardForm::GiveTableEventsBack()
{
    if (!holding_) return;
    library_.GroupsTable->AfterScroll = SavedGroupsAfterScroll;
    library_.MacrosTable->AfterScroll = SavedMacrosAfterScroll;
    library_.GroupMacrosTable->AfterScroll = SavedGroupMacrosAfterScroll;
    holding_ = false;
}

// --- Showing and hiding ----------------------------------------------------------------------

void TMacroWizardForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FormShow();
    host_.WizardVisibilityChanged(TWizardKind::Macro, true);
}

void TMacroWizardForm::ActiveProgramChanged() { clearance_->ActiveProgramChanged(); }

void TMacroWizardForm::FormShow()
{
    library_.MacrosTable->SetFilter("Number<20000");
    library_.MacrosTable->SetFiltered(true);
    library_.GroupsTable->SetFilter("Procedure>=0");
    library_.GroupsTable->SetFiltered(true);
    library_.GroupMacrosTable->SetFilter("Number<20000");
    library_.GroupMacrosTable->SetFiltered(true);
    TakeTableEvents();
    // The filters may have moved the cursors: show what is current now.
    GroupChanged();
    GroupsDBGrid->setFocus();
    // Without a library folder there is no source to insert. The state
    // restored at creation stays otherwise.
    if (host_.WizardMacroLibraryPath().empty()) {
        InsertMacroTextCheckBox->setChecked(false);
        InsertMacroTextCheckBox->setEnabled(false);
    } else {
        InsertMacroTextCheckBox->setEnabled(true);
    }
}

void TMacroWizardForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous()) GiveTableEventsBack();
}

void TMacroWizardForm::ToggleOff()
{
    hide();
    host_.WizardVisibilityChanged(TWizardKind::Macro, false);
}

void TMacroWizardForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    ToggleOff();
}

void TMacroWizardForm::reject() { ToggleOff(); }

void TMacroWizardForm::CancelBtnClick() { ToggleOff(); }

// --- Parameters, insert, help ----------------------------------------------------------------

void TMacroWizardForm::MacroParamsGridClick()
{
    const int row = MacroParamsGrid->currentRow();
    ParamHelpLabel->setText(row >= 0 && row < static_cast<int>(ParamHints.size())
                                ? QString::fromStdString(ParamHints[static_cast<std::size_t>(row)])
                                : QString());
}

void TMacroWizardForm::MacroParamsGridExit() { ParamHelpLabel->clear(); }

int TMacroWizardForm::CurrentMacroNumber() const
{
    const Table* table = MacroSourceTable();
    if (!table || !table->Active() || table->IsEmpty() || table->RecNo() < 1) return -1;
    return table->FieldByName("Number").AsInteger();
}

std::string TMacroWizardForm::MacroCallText() const
{
    const TLangDefFile* lang = host_.WizardLangDef();
    const int number = CurrentMacroNumber();
    if (!lang || number < 0) return {};
    // The call code is program text; the composed line is the dialogs' UTF-8.
    const std::string call = platform::FromProgramText(ModalCheckBox->isChecked() ? lang->ModalCall : lang->MacroCall);
    return wizards::BuildMacroCall(call, number, wizards::AddressValues(*MacroParamsGrid), lang->AddSpaces,
                                   lang->UseDecPoint);
}

void TMacroWizardForm::InsertBtnClick()
{
    const std::string text = MacroCallText();
    // No macro-program chosen: there is nothing to call.
    ProgEdit::TProgramEditModel* editor = text.empty() ? nullptr : host_.WizardActiveProgram();
    // A call the program cannot hold keeps the wizard open, to be changed.
    if (editor && !wizards::InsertIntoProgram(*editor, {text}, true, host_.WizardAutoBlockNumbers(), this)) return;
    if (!PinButton->isChecked()) ToggleOff();
    if (!editor) return;
    if (InsertMacroTextCheckBox->isChecked() && InsertMacroTextCheckBox->isEnabled()) {
        const std::string folder = host_.WizardMacroLibraryPath();
        if (!folder.empty()) editor->OpenFile(machdata::MacroSourcePath(folder, CurrentMacroNumber()), true, false);
    }
}

void TMacroWizardForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(host_.WizardInstallPath(), "Plenwork.chm", "ProgMacroWizard.htm"),
                            this);
}

void TMacroWizardForm::HelpButtonClick()
{
    const int number = CurrentMacroNumber();
    if (number < 0) return;
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(host_.WizardInstallPath(), "ovra.chm", "o" + std::to_string(number) + ".htm"), this);
}
