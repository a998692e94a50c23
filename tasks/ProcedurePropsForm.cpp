/*
 * Edits one procedure in a modal dialog, with name, state, tool and cutting conditions on one
 * page, and the pattern and its parameter values on the other. The controls are built first and
 * then loaded from the procedure and the shared database tables, whose current records decide
 * which pattern is selected. While the dialog is shown, scroll handlers on those tables refill the
 * parameter grid; closing puts the former handlers back and changes the filters. OK checks the
 * fields, stores them and builds the path. A static entry point repeats the dialog until a build
 * succeeds or the user cancels.
 */
#include "tasks/ProcedurePropsForm.h"

#include "drawing/DrawDocument.h"
#include "drawing/FieldDecimals.h"
#include "machdata/LibraryPictures.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/SelectToolForm.h"
#include "machdata/db/FieldValue.h"
#include "machdata/dbctrls/DBGrid.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberField.h"
#include "platform/NumberFormat.h"
#include "platform/ParamsGrid.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/CuttingWizardRunner.h"
#include "tasks/Procedure.h"
#include "tasks/SafetyLevelCheck.h"
#include "tasks/TaskNames.h"
#include "tasks/TaskPropsSteps.h"
#include "tasks/ToolComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using machdata::Table;
using Plenwork::TProcedure;

namespace {

// Selectors for KeyRow, not grid rows: the actual row depends on the selected pattern and may not
// exist.
enum { DiameterRow = 0, FeedRow = 1 };

// The first placeholder takes what the cell holds now, the second the value proposed.
const char* const DiameterQuestion = "Do you want to override current value of tool diameter (%s) with a new value (%s)?";
const char* const FeedQuestion = "Do you want to override current value of feedrate parameter (%s) with a new value?";

QString General(double value) { return QString::fromStdString(platform::FloatToStr(value)); }

// The description's lines (without line ends); a last empty line is none.
QStringList DescriptionLines(const std::string& text)
{
    // Dropping '\r' makes both kinds of line end equal. "A\r\n\r\nB\r\n\r\n" splits into "A", "",
    // "B", "", "" and ends as three lines: a blank line in the middle keeps its place, because a
    // line's index is also its parameter row.
    QStringList lines = QString::fromStdString(text).remove('\r').split('\n');
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The texts of one field in every record the table shows.
QStringList FieldTexts(const Table& table, const char* field)
{
    QStringList texts;
    const machdata::Field& f = table.FieldByName(field);
    // Rows are read by display index, so the table need not be stepped from record to record.
    for (int row = 0; row < table.DisplayRowCount(); ++row)
        texts << QString::fromStdString(machdata::ValueText(table.DisplayValue(row, f)));
    return texts;
}

// Widens a grid's first column to its widest text (with the cell's margins
// and grid line), and the grid to its column.
void FitFirstColumn(machdata::DBGrid& grid, const QStringList& texts)
{
    const QFontMetrics metrics(grid.font());
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    int width = grid.columnWidth(0);
    // Starts from the present width, so the column can grow but not shrink. With a margin of 3, a
    // text 100 pixels wide asks for 100 + 6 + 1 = 107.
    for (const QString& text : texts) width = std::max(width, metrics.horizontalAdvance(text) + 2 * margin + 1);
    grid.setColumnWidth(0, width);
    // Taken after the column is set, so that the full width counts the new column.
    grid.setMinimumWidth(grid.FullWidth());
}

const unsigned Error = platform::MB_OK | platform::MB_ICONEXCLAMATION;
const unsigned Question = platform::MB_YESNO | platform::MB_ICONQUESTION;

} // namespace

// The procedure is held by reference and written to directly, so it must outlive the dialog. The
// host may be null, and each use of it checks for that.
TProcedurePropsForm::TProcedurePropsForm(QWidget* owner, TProcedure& procedure, TProcedurePropsHost* host)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      procedure_(procedure),
      host_(host)
{
    setObjectName("ProcedurePropsForm");
    setWindowTitle("Procedure Properties");
    if (host_) host_->HideMacroWizard();
    // The controls must exist before FormCreate fills them.
    BuildLayout();
    FormCreate();
}

// Covers a dialog destroyed without passing through done(): the constructor has already changed
// the table filters. After done() this second call returns at once.
TProcedurePropsForm::~TProcedurePropsForm() { FormClose(); }

// Creates the controls, lays them out and connects them, without reading the procedure. Qt parents
// own the widgets, so nothing here is deleted by hand; the two pages get their parent from addTab.
void TProcedurePropsForm::BuildLayout()
{
    PageControl = new QTabWidget(this);
    generalPage_ = new QWidget;
    paramsPage_ = new QWidget;
    PageControl->addTab(generalPage_, "General");
    PageControl->addTab(paramsPage_, "Procedure Parameters");

    // General: the task, its tool and its cutting conditions.
    ProcedureNameEdit = new QLineEdit(generalPage_);
    ProcedureDescriptEdit = new QLineEdit(generalPage_);
    ProcedureStateComboBox = new QComboBox(generalPage_);
    // The item order is the stored state: FormCreate uses the state as index, and OkBtnClick
    // passes the index back as the state. Moving an item would change the meaning of existing
    // procedures.
    ProcedureStateComboBox->addItems({"Not Marked", "Marked for Translation", "Translated to Program"});
    auto* info = new QGroupBox("Procedure Information", generalPage_);
    auto* infoGrid = new QGridLayout(info);
    const std::pair<const char*, QWidget*> infoRows[] = {{"Procedure &name:", ProcedureNameEdit},
                                                         {"Procedure &description:", ProcedureDescriptEdit},
                                                         {"Procedure &state:", ProcedureStateComboBox}};
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(infoRows[row].first, info);
        // The buddy lets the letter marked with & in the label move the focus to the field.
        label->setBuddy(infoRows[row].second);
        infoGrid->addWidget(label, row, 0);
        infoGrid->addWidget(infoRows[row].second, row, 1);
    }

    auto* tool = new QGroupBox("Default tool", generalPage_);
    DefaultToolCheckBox = new QCheckBox("&Change tool for this procedure", tool);
    DefaultToolLabel = new QLabel("&Tool number:", tool);
    DefaultToolComboBox = new QComboBox(tool);
    DefaultToolLabel->setBuddy(DefaultToolComboBox);
    ToolsDBButton = new QToolButton(tool);
    ToolsDBButton->setAutoRaise(true);
    ToolsDBButton->setText("...");
    ToolsDBButton->setToolTip("Display database of registered tools");
    auto* toolGrid = new QGridLayout(tool);
    toolGrid->addWidget(DefaultToolCheckBox, 0, 0, 1, 3);
    toolGrid->addWidget(DefaultToolLabel, 1, 0);
    toolGrid->addWidget(DefaultToolComboBox, 1, 1);
    toolGrid->addWidget(ToolsDBButton, 1, 2);

    auto* cutting = new QGroupBox("Default cutting conditions", generalPage_);
    DefaultFeedEdit = new QLineEdit(cutting);
    DefaultSpindleEdit = new QLineEdit(cutting);
    CuttingWizardButton = new QPushButton("&Wizard...", cutting);
    CuttingWizardButton->setFlat(true);
    CuttingWizardButton->setToolTip("Opens Cutting Wizard");
    // Without a host, or with a host that has no wizard, the button stays grey.
    CuttingWizardButton->setEnabled(host_ && host_->CuttingWizard());
    connect(CuttingWizardButton, &QPushButton::clicked, this, &TProcedurePropsForm::CuttingWizardButtonClick);
    auto* feedLabel = new QLabel("&Feedrate:", cutting);
    feedLabel->setBuddy(DefaultFeedEdit);
    auto* spindleLabel = new QLabel("Spindle sp&eed:", cutting);
    spindleLabel->setBuddy(DefaultSpindleEdit);
    auto* cuttingGrid = new QGridLayout(cutting);
    cuttingGrid->addWidget(feedLabel, 0, 0);
    cuttingGrid->addWidget(DefaultFeedEdit, 0, 1);
    cuttingGrid->addWidget(spindleLabel, 1, 0);
    cuttingGrid->addWidget(DefaultSpindleEdit, 1, 1);
    cuttingGrid->addWidget(CuttingWizardButton, 0, 2, 2, 1);

    auto* generalLayout = new QVBoxLayout(generalPage_);
    generalLayout->addWidget(info);
    generalLayout->addWidget(tool);
    generalLayout->addWidget(cutting);
    generalLayout->addStretch();

    // Procedure parameters: the pattern chosen by group and type, its
    // picture and description, and its values.
    GroupsDBGrid = new machdata::DBGrid(paramsPage_);
    GroupsDBGrid->SetColumns({{"Name", "Name", 150, true}});
    MacrosDBGrid = new machdata::DBGrid(paramsPage_);
    MacrosDBGrid->SetColumns({{"Name", "Name", 150, true}});
    for (machdata::DBGrid* grid : {GroupsDBGrid, MacrosDBGrid}) {
        grid->SetConfirmDelete(false);
        // The grids are for choosing a record, so keys and clicks must not open a cell for
        // editing.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    // Help on the selected pattern, unlike HelpBtn below, which explains the current page of the
    // dialog.
    HelpButton = new QToolButton(paramsPage_);
    HelpButton->setAutoRaise(true);
    HelpButton->setText("?");
    HelpButton->setToolTip("Display information about selected procedure");
    PreviewDBImage = new QLabel(paramsPage_);
    // Room for a standard pattern's picture as it is drawn.
    PreviewDBImage->setMinimumSize(machdata::kLibraryPictureSize);
    PreviewDBImage->setAlignment(Qt::AlignCenter);
    PreviewDBImage->setAutoFillBackground(true);
    PreviewDBImage->setStyleSheet("background: white");
    HelpDBMemo = new QPlainTextEdit(paramsPage_);
    HelpDBMemo->setReadOnly(true);
    // Lines are kept whole because each describes one parameter; FitToTexts makes the box wide
    // enough for them.
    HelpDBMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    HelpDBMemo->setStyleSheet("background: #ffffe1");
    ParamHelpLabel = new QLabel(paramsPage_);
    ParamHelpLabel->setWordWrap(true);
    ParamHelpLabel->setAutoFillBackground(true);
    ParamHelpLabel->setStyleSheet("background: #ffffe1; padding: 3px");
    ParamHelpLabel->setMinimumHeight(40);
    ParamHelpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProcedureParamsGrid = new platform::TParamsGrid(20, 150, paramsPage_);

    auto* groupsLabel = new QLabel("Procedure &groups:", paramsPage_);
    groupsLabel->setBuddy(GroupsDBGrid);
    auto* typeLabel = new QLabel("Procedure &type:", paramsPage_);
    typeLabel->setBuddy(MacrosDBGrid);
    auto* descriptionLabel = new QLabel("Procedure description:", paramsPage_);
    auto* paramsLabel = new QLabel("Procedure &parameters:", paramsPage_);
    paramsLabel->setBuddy(ProcedureParamsGrid);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeLabel);
    typeRow->addStretch();
    typeRow->addWidget(HelpButton);
    auto* left = new QVBoxLayout;
    left->addWidget(groupsLabel);
    left->addWidget(GroupsDBGrid);
    left->addLayout(typeRow);
    left->addWidget(MacrosDBGrid);
    auto* middle = new QVBoxLayout;
    middle->addWidget(descriptionLabel);
    middle->addWidget(PreviewDBImage);
    middle->addWidget(HelpDBMemo);
    auto* right = new QVBoxLayout;
    right->addWidget(paramsLabel);
    right->addWidget(ProcedureParamsGrid);
    right->addWidget(ParamHelpLabel);
    auto* paramsLayout = new QHBoxLayout(paramsPage_);
    // The stretch factors 2, 3 and 3 give the lists a quarter of the width and the other two
    // columns three eighths each, as far as their minimum widths allow.
    paramsLayout->addLayout(left, 2);
    paramsLayout->addLayout(middle, 3);
    paramsLayout->addLayout(right, 3);

    // A child of the dialog and not of a page, so it stays in sight on both tabs. FillParamsGrid
    // hides it for patterns outside the cycle range.
    UsePatternCheckBox = new QCheckBox("&Use in conjunction with pattern", this);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(UsePatternCheckBox);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    resize(700, 460);

    // OK is not tied to accept(): OkBtnClick calls it at its end, once the fields have passed
    // their checks.
    connect(OkBtn, &QPushButton::clicked, this, &TProcedurePropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TProcedurePropsForm::HelpBtnClick);
    connect(HelpButton, &QToolButton::clicked, this, &TProcedurePropsForm::HelpButtonClick);
    connect(ToolsDBButton, &QToolButton::clicked, this, &TProcedurePropsForm::ToolsDBButtonClick);
    // clicked comes from the user and not from setChecked, so code that sets the box must call the
    // handler itself, as FormCreate does.
    connect(DefaultToolCheckBox, &QCheckBox::clicked, this, &TProcedurePropsForm::DefaultToolCheckBoxClick);
    // This signal also fires when code changes the index, hence the blockSignals pairs around such
    // changes.
    connect(DefaultToolComboBox, &QComboBox::currentIndexChanged, this,
            &TProcedurePropsForm::DefaultToolComboBoxChange);
    connect(ProcedureParamsGrid, &platform::TParamsGrid::CellSelected, this,
            &TProcedurePropsForm::ProcedureParamsGridClick);
    connect(ProcedureParamsGrid, &platform::TParamsGrid::Exited, this, &TProcedurePropsForm::ProcedureParamsGridExit);
    // Both fields are checked when they lose the focus, through eventFilter, and not at each key.
    DefaultFeedEdit->installEventFilter(this);
    DefaultSpindleEdit->installEventFilter(this);
}

// --- Loading ------------------------------------------------------------------------------

void TProcedurePropsForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    ProcedureNameEdit->setText(QString::fromStdString(procedure_.name));
    ProcedureDescriptEdit->setText(QString::fromStdString(procedure_.description));
    ProcedureStateComboBox->setCurrentIndex(procedure_.state);

    // The tool: one the database lacks may be added, or the procedure does
    // without (which stays even when the dialog is cancelled).
    int tool = procedure_.toolNumber;
    // A negative number means no tool and asks nothing. Without the tools module the number is
    // kept as it is, since there is nothing to look it up in.
    if (tool >= 0 && ParamsDataModule && !ParamsDataModule->tbTools->Locate("TCode", std::int64_t{tool})) {
        const std::string question =
            platform::Format(platform::LoadStr(269).c_str(), tool, procedure_.name.c_str());
        if (platform::ShowMessage(question, platform::AppTitle(), Question, this) == platform::IDYES) {
            // A failed insert ends like the answer No: the procedure goes on without a tool.
            if (!ParamsDataModule->InsertTool(tool, 0, 5.0f, 7, 1, 5)) tool = -1;
        } else {
            tool = -1;
        }
    }
    // Brings every negative number to the one value used for no tool, so -7 becomes -1.
    if (tool < 0) tool = -1;
    procedure_.toolNumber = tool;
    const int index = FillToolList(tool);
    // The change handler would otherwise offer the tool's diameter to the parameter grid before
    // that grid has been filled.
    DefaultToolComboBox->blockSignals(true);
    DefaultToolComboBox->setCurrentIndex(tool >= 0 ? index : -1);
    DefaultToolComboBox->blockSignals(false);
    DefaultToolCheckBox->setChecked(tool >= 0);
    DefaultToolCheckBoxClick();

    // The feed field, like the tool above, must be set before FillParamsGrid runs, because an
    // empty feed row takes its proposal from here.
    platform::ShowNumber(*DefaultFeedEdit, procedure_.cutCond.feed, FieldRateDecimals);
    platform::ShowNumber(*DefaultSpindleEdit, procedure_.cutCond.spindle, FieldRateDecimals);

    if (MacrosDataModule) {
        TMacrosDataModule& m = *MacrosDataModule;
        // Where the caller put the groups table stays, unless the
        // procedure's own pattern is found.
        const std::int64_t group = m.GroupsTable->IsEmpty() ? 0 : m.GroupsTableID->AsInteger();
        // Records with ProcedureID -1 are left out, since SelectedProcedureId returns -1 for no
        // selection. FormClose replaces all three filters.
        m.MacrosTable->SetFilter("ProcedureID<>-1");
        m.GroupsTable->SetFilter("Procedure>0");
        m.GroupMacrosTable->SetFilter("ProcedureID<>-1");
        m.GroupsTable->Locate("ID", group);
        // Finds the pattern among all groups first, as only its record tells the group. Then the
        // group and the pattern inside GroupMacrosTable are made current, so that whichever table
        // ProcedureTable picks stands on the right record.
        if (m.MacrosTable->Locate("ProcedureID", std::int64_t{procedure_.procedureNumber})) {
            m.GroupsTable->Locate("ID", std::int64_t{m.MacrosTableGroupNo->AsInteger()});
            m.GroupMacrosTable->Locate("ProcedureID", std::int64_t{procedure_.procedureNumber});
        }
    }
    // The scroll handlers are not attached until FormShow, so the first fill is made by hand. The
    // help text comes after the grid because it is looked up in ParamHelpTexts.
    SelectProcedureSource();
    FillParamsGrid();
    ProcedureParamsGridClick();
    UsePatternCheckBox->setChecked(false);
    FitToTexts();
}

// Sets minimum widths once from the texts of all records in the filtered tables, so that moving to
// another pattern needs no new measuring. It must run after the filters are set.
void TProcedurePropsForm::FitToTexts()
{
    // The parameters' two columns stay in sight.
    ProcedureParamsGrid->setMinimumWidth(ProcedureParamsGrid->horizontalHeader()->length() +
                                         ProcedureParamsGrid->verticalScrollBar()->sizeHint().width() +
                                         2 * ProcedureParamsGrid->frameWidth());
    if (!MacrosDataModule) return;
    TMacrosDataModule& m = *MacrosDataModule;
    // Every group and every pattern the lists may show reads whole.
    FitFirstColumn(*GroupsDBGrid, FieldTexts(*m.GroupsTable, "Name"));
    // Measured on MacrosTable even when the list shows GroupMacrosTable, so the width still fits
    // after a change of group.
    FitFirstColumn(*MacrosDBGrid, FieldTexts(*m.MacrosTable, "Name"));
    // The description box shows the longest line of any pattern without
    // scrolling sideways, up to half the screen's width.
    const QFontMetrics metrics(HelpDBMemo->font());
    int line = 0;
    for (const QString& description : FieldTexts(*m.MacrosTable, "Description"))
        for (const QString& text : DescriptionLines(description.toStdString()))
            line = std::max(line, metrics.horizontalAdvance(text));
    // What the box needs besides the text: document margins and frame on both sides, the cursor,
    // one spare pixel and the scroll bar. With 4, 1, 1 and 17 for margin, cursor, frame and bar
    // this is 8 + 1 + 1 + 2 + 17 = 29.
    const int margins = 2 * static_cast<int>(std::ceil(HelpDBMemo->document()->documentMargin())) +
                        HelpDBMemo->cursorWidth() + 1 + 2 * HelpDBMemo->frameWidth() +
                        HelpDBMemo->verticalScrollBar()->sizeHint().width();
    // On a screen 1920 wide the limit is 960, so a need of 1100 is cut to 960. With no screen
    // known the limit equals the need and cuts nothing.
    const int room = HelpDBMemo->screen() ? HelpDBMemo->screen()->availableGeometry().width() / 2 : line + margins;
    HelpDBMemo->setMinimumWidth(std::min(line + margins, room));
}

// Returns the list index to select for toolNumber; FormCreate uses it only when there is a tool.
int TProcedurePropsForm::FillToolList(int toolNumber) { return FillToolComboBox(*DefaultToolComboBox, toolNumber); }

// The group with ID 0 lists the patterns of all groups and so reads MacrosTable; another group
// reads GroupMacrosTable. The caller must have made sure that MacrosDataModule exists.
// SelectProcedureSource makes the same choice, and the two must agree or the list would show one
// table while the values came from the other.
Table& TProcedurePropsForm::ProcedureTable() const
{
    TMacrosDataModule& m = *MacrosDataModule;
    return m.GroupsTableID->AsInteger() == 0 ? *m.MacrosTable : *m.GroupMacrosTable;
}

// Takes the id from the current record of the table on show; -1 stands for no database as well as
// for an empty list.
int TProcedurePropsForm::SelectedProcedureId() const
{
    if (!MacrosDataModule) return -1;
    const Table& table = ProcedureTable();
    if (table.IsEmpty()) return -1;
    return table.FieldByName("ProcedureID").AsInteger();
}

void TProcedurePropsForm::SelectProcedureSource()
{
    if (!MacrosDataModule) return;
    TMacrosDataModule& m = *MacrosDataModule;
    GroupsDBGrid->SetDataSource(&m.GroupsDataSource);
    // Chosen anew at each change of group, because the move may be to or from group 0.
    MacrosDBGrid->SetDataSource(m.GroupsTableID->AsInteger() == 0 ? &m.MacrosDataSource : &m.GroupMacrosDataSource);
}

void TProcedurePropsForm::FillParamsGrid()
{
    // Values typed for the previous pattern must not turn up under the new one, whose rows mean
    // something else.
    ProcedureParamsGrid->ClearValues();
    const int id = SelectedProcedureId();
    QStringList lines;
    if (id != -1) {
        const Table& table = ProcedureTable();
        const std::string description = table.FieldByName("Description").AsString();
        lines = DescriptionLines(description);
        HelpDBMemo->setPlainText(QString::fromStdString(description));
        QPixmap picture;
        const auto bytes = table.FieldByName("SmallPicture").AsBlob();
        // With no bytes, or bytes that are no picture, the pixmap stays null, and setting it
        // clears the previous pattern's picture.
        if (!bytes.empty()) picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
        PreviewDBImage->setPixmap(picture);
    } else {
        HelpDBMemo->clear();
        PreviewDBImage->clear();
    }
    ProcedureParamsGrid->SetRows(int(lines.size()));
    ParamHelpTexts.clear();
    for (int row = 0; row < lines.size(); ++row) {
        // The first character is the parameter's letter and the help text starts at the fifth: "A
        // = Depth" gives "A" and "Depth". A line of four characters or fewer gets an empty help
        // text, so ParamHelpTexts keeps one entry for each row.
        ProcedureParamsGrid->SetLetter(row, lines[row].left(1).toStdString());
        ParamHelpTexts << lines[row].mid(4);
    }
    // The task's own pattern shows its values; another starts empty. Only
    // rows the pattern has are filled.
    if (id != -1 && id == procedure_.procedureNumber) {
        // With six stored values and a pattern of four lines, rows 0 to 3 are filled; with two
        // stored values, rows 2 and 3 stay empty.
        const int rows = std::min(procedure_.ParamCount(), ProcedureParamsGrid->Rows());
        for (int row = 0; row < rows; ++row) {
            const double value = procedure_.Param(row);
            // A value not specified becomes an empty cell, which OkBtnClick turns back into
            // NotSpecified.
            ProcedureParamsGrid->SetValue(row, Plenwork::IsSpecified(value) ? General(value).toStdString() : "");
        }
    }
    // Comes after the stored values, so that only rows still empty receive a proposal.
    ProposeEmptyKeyValues();
    UsePatternCheckBox->setVisible(id >= Plenwork::FirstCycle && id <= Plenwork::LastCycle);
}

// --- Table events --------------------------------------------------------------------------

void TProcedurePropsForm::FormShow()
{
    // A dialog can be shown more than once. Hooking again would save this form's own handlers as
    // the former ones, and FormClose would then leave the tables calling a destroyed form.
    if (hooked_ || !MacrosDataModule) return;
    TMacrosDataModule& m = *MacrosDataModule;
    savedGroupsScroll_ = m.GroupsTable->AfterScroll;
    savedMacrosScroll_ = m.MacrosTable->AfterScroll;
    savedGroupMacrosScroll_ = m.GroupMacrosTable->AfterScroll;
    // The former handlers are replaced, not called along, while the dialog is open. A new group
    // may also change which table the list reads, so the source is chosen before the grid is
    // filled.
    m.GroupsTable->AfterScroll = [this](Table&) {
        SelectProcedureSource();
        FillParamsGrid();
    };
    const auto procedures = [this](Table&) { FillParamsGrid(); };
    m.MacrosTable->AfterScroll = procedures;
    m.GroupMacrosTable->AfterScroll = procedures;
    hooked_ = true;
}

// Reached from both done() and the destructor; closed_ lets the work happen once, so filters set
// by later code are not overwritten when the dialog is destroyed.
void TProcedurePropsForm::FormClose()
{
    if (closed_ || !MacrosDataModule) return;
    closed_ = true;
    TMacrosDataModule& m = *MacrosDataModule;
    if (hooked_) {
        // The handlers go back first, so that scrolls caused by detaching the grids or by the new
        // filters no longer reach this form.
        m.GroupsTable->AfterScroll = savedGroupsScroll_;
        m.MacrosTable->AfterScroll = savedMacrosScroll_;
        m.GroupMacrosTable->AfterScroll = savedGroupMacrosScroll_;
        hooked_ = false;
    }
    GroupsDBGrid->SetDataSource(nullptr);
    MacrosDBGrid->SetDataSource(nullptr);
    // These filters are fixed and not the ones found at opening, so a caller that needs others
    // must set them after the dialog.
    m.MacrosTable->SetFilter("GroupNo<>0");
    m.GroupsTable->SetFilter("Procedure<2");
    m.GroupMacrosTable->SetFilter("GroupNo<>0");
}

void TProcedurePropsForm::showEvent(QShowEvent* event)
{
    platform::CentreOnScreen(this);
    FormShow();
    QDialog::showEvent(event);
}

void TProcedurePropsForm::done(int result)
{
    // OK, Cancel and the window's close button all end here in QDialog, so the tables are released
    // before exec() returns.
    FormClose();
    QDialog::done(result);
}

bool TProcedurePropsForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is watched, not consumed: it still goes to the base class and on to the edit.
    if (event->type() == QEvent::FocusOut) {
        if (watched == DefaultFeedEdit) DefaultFeedEditExit();
        if (watched == DefaultSpindleEdit) DefaultSpindleEditExit();
    }
    return QDialog::eventFilter(watched, event);
}

// --- Controls --------------------------------------------------------------------------------

void TProcedurePropsForm::ProcedureParamsGridClick()
{
    const int row = ProcedureParamsGrid->currentRow();
    // With no current cell the row is -1, and the help text is blanked.
    ParamHelpLabel->setText(row >= 0 && row < ParamHelpTexts.size() ? ParamHelpTexts[row] : QString());
}

void TProcedurePropsForm::ProcedureParamsGridExit() { ParamHelpLabel->clear(); }

void TProcedurePropsForm::DefaultToolCheckBoxClick()
{
    // Unticking only greys the list and keeps its choice; OkBtnClick then ignores the list and
    // stores -1.
    const bool on = DefaultToolCheckBox->isChecked();
    DefaultToolLabel->setEnabled(on);
    DefaultToolComboBox->setEnabled(on);
}

// Translates DiameterRow or FeedRow into the grid row where the selected pattern keeps that value.
// A parameter index beyond the rows described gives -1, for example index 5 in a grid of four
// rows. Callers treat a negative result as no such row.
int TProcedurePropsForm::KeyRow(int which) const
{
    const int id = SelectedProcedureId();
    const int row = which == DiameterRow ? Plenwork::DiameterParamOf(id) : Plenwork::FeedParamOf(id);
    return row < ProcedureParamsGrid->Rows() ? row : -1;
}

// Fills blank diameter and feed rows without asking, as nothing the user entered is lost.
// ProposeKeyValue handles cells that may hold something.
void TProcedurePropsForm::ProposeEmptyKeyValues()
{
    const auto empty = [this](int row) { return row >= 0 && platform::Trim(ProcedureParamsGrid->Value(row)).empty(); };
    const int diameterRow = KeyRow(DiameterRow);
    int code = 0;
    // Locate stands last because it moves the tools table: ToolDiameter then reads the record
    // found.
    if (empty(diameterRow) && ParamsDataModule && DefaultToolCheckBox->isChecked() &&
        platform::TryStrToInt(DefaultToolComboBox->currentText().toStdString(), code) &&
        ParamsDataModule->tbTools->Locate("TCode", std::int64_t{code}))
        ProcedureParamsGrid->SetValue(diameterRow, General(ToolDiameter()).toStdString());
    const int feedRow = KeyRow(FeedRow);
    double feed = 0;
    // An unreadable feed is passed over without a message here, and zero or less is not proposed.
    if (empty(feedRow) && platform::TryFieldNumber(*DefaultFeedEdit, feed) &&
        feed > 0)
        ProcedureParamsGrid->SetValue(feedRow, General(feed).toStdString());
}

void TProcedurePropsForm::ShowRefusedValue(int row)
{
    PageControl->setCurrentWidget(paramsPage_);
    // Edit may pass -1 when no cell was current, and the pattern may have fewer rows than the
    // number given; both fall back to the first row.
    if (row < 0 || row >= ProcedureParamsGrid->Rows()) row = 0;
    ProcedureParamsGrid->SelectValue(row);
    ProcedureParamsGrid->setFocus();
    ProcedureParamsGridClick();
}

// Offers a value for the diameter or feed row. An empty cell, or one within 0.001 of the value, is
// filled silently; a different one is overwritten only after Yes. For a value of 10, a cell with
// 10.0004 becomes 10 unasked, while one with 12 brings the question.
void TProcedurePropsForm::ProposeKeyValue(int which, double value, const QString& text, const std::string& question)
{
    const int row = KeyRow(which);
    if (row < 0) return;
    const std::string current = platform::Trim(ProcedureParamsGrid->Value(row));
    double number = 0;
    // A cell that is no number counts as different.
    const bool isNumber = platform::TryStrToFloat(current, number);
    if (current.empty() || (isNumber && std::fabs(number - value) < 0.001)) {
        ProcedureParamsGrid->SetValue(row, text.toStdString());
        return;
    }
    // Text that is no number is quoted as it stands; a number is shown with up to five decimals
    // and no trailing zeros.
    const std::string shown = isNumber ? platform::FormatFloat("0.#####", number) : current;
    const std::string asked = platform::Format(question.c_str(), shown.c_str(),
                                               platform::FormatFloat("0.#####", value).c_str());
    if (platform::ShowMessage(asked, platform::AppTitle(), Question, this) == platform::IDYES)
        ProcedureParamsGrid->SetValue(row, text.toStdString());
}

void TProcedurePropsForm::ToolsDBButtonClick()
{
    if (!ParamsDataModule) return;
    TSelectToolForm select(this);
    if (select.exec() != QDialog::Accepted) return;
    TParamsDataModule& params = *ParamsDataModule;
    // The tool accepted in the selection form is read as the current record of the tools table.
    // The diameter is offered even when the procedure has no tool change of its own.
    ProposeKeyValue(DiameterRow, ToolDiameter(), General(ToolDiameter()), DiameterQuestion);
    if (DefaultToolComboBox->isEnabled()) {
        DefaultToolComboBox->blockSignals(true);
        // RecNo counts from 1 and the list from 0, so record 3 selects entry 2; this needs the
        // list in the table's order. Signals are blocked because the diameter question has just
        // been asked.
        DefaultToolComboBox->setCurrentIndex(params.tbTools->RecNo() - 1);
        DefaultToolComboBox->blockSignals(false);
    }
}

void TProcedurePropsForm::DefaultToolComboBoxChange()
{
    int code = 0;
    // An empty selection has no number in its text and ends here.
    if (!ParamsDataModule || !platform::TryStrToInt(DefaultToolComboBox->currentText().toStdString(), code)) return;
    TParamsDataModule& params = *ParamsDataModule;
    if (!params.tbTools->Locate("TCode", std::int64_t{code})) return;
    ProposeKeyValue(DiameterRow, ToolDiameter(), General(ToolDiameter()), DiameterQuestion);
}

// Reads the current record of the tools table, so callers must have checked ParamsDataModule and
// moved to the wanted tool.
double TProcedurePropsForm::ToolDiameter() const
{
    // The procedure's values are in its drawing's unit, the database's
    // sizes in millimetres.
    return ParamsDataModule->CurrentToolDiameter(UnitsOf(procedure_.drawing));
}

void TProcedurePropsForm::Refuse(QWidget* page, QWidget* focus, const std::string& message)
{
    // The page is turned before the message, so the field is in sight behind it. The focus is set
    // afterwards, as the message box takes it while open.
    PageControl->setCurrentWidget(page);
    platform::ShowMessage(message, platform::AppTitle(), Error, this);
    focus->setFocus();
}

// Returns false after telling the user what is wrong. An empty field is accepted and counts as 0.
// With positive set, only values below zero are refused: a feed of -5 fails and 0 passes, while
// the spindle speed may be negative.
bool TProcedurePropsForm::ReadNumber(QLineEdit* edit, bool positive, double& value)
{
    value = 0;
    if (edit->text().trimmed().isEmpty()) return true;
    try {
        value = platform::FieldNumber(*edit);
    } catch (const platform::ConvertError& e) {
        Refuse(generalPage_, edit, e.what());
        return false;
    }
    if (positive && value < 0) {
        Refuse(generalPage_, edit, platform::LoadStr(274));
        return false;
    }
    return true;
}

void TProcedurePropsForm::DefaultFeedEditExit()
{
    // ReadNumber would accept the empty field as 0, and that 0 would then be offered to the
    // pattern's feed row.
    if (DefaultFeedEdit->text().trimmed().isEmpty()) return;
    double feed = 0;
    if (!ReadNumber(DefaultFeedEdit, true, feed)) {
        // Only stores a result code; the dialog stays open.
        setResult(0);
        return;
    }
    ProposeKeyValue(FeedRow, feed, General(feed), FeedQuestion);
}

void TProcedurePropsForm::DefaultSpindleEditExit()
{
    double spindle = 0;
    // The number itself is dropped: this is an early check, and OkBtnClick reads the field again.
    if (!ReadNumber(DefaultSpindleEdit, false, spindle)) setResult(0);
}

// --- OK and help ------------------------------------------------------------------------------

void TProcedurePropsForm::OkBtnClick()
{
    TProcedure& p = procedure_;
    const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;

    // Every field is checked before anything changes: a refusal leaves the
    // procedure, and the program's task markers, as they were.
    const std::string name = ProcedureNameEdit->text().toStdString();
    // A name left unchanged is not checked, so a procedure can still be edited when its stored
    // name would not pass.
    if (name != p.name) {
        if (const std::string fault = TaskNameFault(name, lang); !fault.empty())
            return Refuse(generalPage_, ProcedureNameEdit, fault);
    }
    const std::string description = ProcedureDescriptEdit->text().toStdString();
    if (const std::string fault = TaskDescriptionFault(description); !fault.empty())
        return Refuse(generalPage_, ProcedureDescriptEdit, fault);
    int tool = -1;
    if (DefaultToolCheckBox->isChecked() &&
        !platform::TryStrToInt(DefaultToolComboBox->currentText().toStdString(), tool))
        return Refuse(generalPage_, DefaultToolComboBox, "Please choose the tool for this procedure.");
    double feed = 0, spindle = 0;
    if (!ReadNumber(DefaultFeedEdit, true, feed) || !ReadNumber(DefaultSpindleEdit, false, spindle)) return;
    const int id = SelectedProcedureId();
    // Without a pattern there is no meaning for the values, so OK is refused.
    if (id == -1) return Refuse(paramsPage_, MacrosDBGrid, "Please choose the procedure type.");
    // One value for each grid row, in row order. Empty cells keep NotSpecified, which is different
    // from an entered 0.
    std::vector<double> values(std::size_t(ProcedureParamsGrid->Rows()), Plenwork::NotSpecified);
    for (int row = 0; row < ProcedureParamsGrid->Rows(); ++row) {
        const std::string text = platform::Trim(ProcedureParamsGrid->Value(row));
        if (text.empty()) continue;
        try {
            values[std::size_t(row)] = platform::StrToFloat(text);
        } catch (const platform::ConvertError& e) {
            // Does not go through Refuse, because the faulty cell has to be selected before the
            // message appears.
            PageControl->setCurrentWidget(paramsPage_);
            ProcedureParamsGrid->SelectValue(row);
            platform::ShowMessage(e.what(), platform::AppTitle(), Error, this);
            ProcedureParamsGrid->setFocus();
            return;
        }
    }

    // 1. The name, in the task and in the program, unless another task has
    // it; 2. the state chosen, in every case.
    const TTaskPropsContext context{p.drawing ? &p.drawing->Tasks : nullptr, host_, lang};
    TakeTaskName(this, p, name, context);
    TakeTaskState(this, p, ProcedureStateComboBox->currentIndex(), context);
    p.description = description;
    p.toolNumber = DefaultToolCheckBox->isChecked() ? tool : -1;
    p.cutCond.feed = feed;
    p.cutCond.spindle = spindle;
    p.SetParams(std::move(values));
    // Stored in eight signed bits, so pattern ids must lie between -128 and 127.
    p.procedureNumber = static_cast<int8_t>(id);
    if (p.drawing) p.drawing->SetModified(true);
    if (host_) host_->TaskChanged(p);

    // The dialog is out of the way while the path is built, and the warning below therefore
    // belongs to the parent window. exec() returns only after this slot has finished, by which
    // time accept() has set the result.
    hide();
    built_ = p.BuildPath(false, lang, false);
    // Values the path is built from are taken with any level, but one the
    // rapid moves would run at in the work is said at once: translation
    // refuses the procedure until it is raised. Values refused were said.
    if (built_ && p.drawing)
        if (const std::string warning = TaskLevelWarning(p, RapidLevelsOf(*p.drawing, lang)); !warning.empty())
            platform::ShowMessage(warning, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING,
                                  parentWidget());
    // Reached even when the build was refused, as the values are stored by now. Edit learns the
    // outcome from Built().
    accept();
}

bool TProcedurePropsForm::PatternWanted() const
{
    // Asked after the dialog has closed, when isVisible() would be false for each control in it.
    // isHidden() still tells whether FillParamsGrid had hidden the box itself, so a tick left from
    // another pattern does not count.
    return !UsePatternCheckBox->isHidden() && UsePatternCheckBox->isChecked();
}

void TProcedurePropsForm::HelpBtnClick()
{
    // The topic follows the tab in front.
    const char* page = PageControl->currentWidget() == generalPage_ ? "TransProcPropsGen.htm" : "TransProcPropsParams.htm";
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", page));
}

void TProcedurePropsForm::HelpButtonClick()
{
    if (!MacrosDataModule || SelectedProcedureId() == -1) return;
    // The topic file is named after the pattern's Number field, so 81 opens "o81.htm".
    const int number = ProcedureTable().FieldByName("Number").AsInteger();
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "ovra.chm", "o" + std::to_string(number) + ".htm"));
}

// Returns 0 when the user cancels with nothing confirmed, 1 when values were stored, and 2 when
// they were stored, the path was built and the pattern was asked for. An OK with a refused build
// followed by Cancel gives 1.
int TProcedurePropsForm::Edit(TProcedure& procedure, TProcedurePropsHost* host, QWidget* owner)
{
    // A refused build brings the dialog back until the values build or the
    // user gives up. Giving up after an OK keeps what that OK stored: the
    // procedure stays, with an empty path, and no pattern follows it.
    // A dialog after a refusal shows the value refused, where the build
    // named it, else the one that was current at the OK.
    bool confirmed = false;
    int currentRow = -1;
    for (;;) {
        // Each round makes a new dialog, which loads what the last OK stored in the procedure.
        TProcedurePropsForm dialog(owner, procedure, host);
        // Also tested in the first round, so a procedure that was already refused opens at its
        // faulty value.
        if (procedure.Refused())
            dialog.ShowRefusedValue(procedure.RefusedParam() >= 0 ? procedure.RefusedParam() : currentRow);
        if (dialog.exec() != QDialog::Accepted) return confirmed ? 1 : 0;
        if (dialog.Built()) return dialog.PatternWanted() ? 2 : 1;
        confirmed = true;
        // Must be read here, before the dialog is destroyed at the end of the round.
        currentRow = dialog.ProcedureParamsGrid->currentRow();
    }
}

void TProcedurePropsForm::CuttingWizardButtonClick()
{
    if (!host_) return;
    // No conditions returned means the fields stay as they were.
    if (const auto cond = AskCuttingWizard(host_->CuttingWizard(), this, host_->LangDef(),
                                           UnitsOf(procedure_.drawing))) {
        platform::ShowNumber(*DefaultFeedEdit, cond->feed, FieldRateDecimals);
        platform::ShowNumber(*DefaultSpindleEdit, cond->spindle, FieldRateDecimals);
        // The pattern's feed row is offered the feed now shown.
        double feed = 0;
        // Setting the text raises no focus event, so the offer that DefaultFeedEditExit would make
        // is made here. Reading the field back gives the pattern the same rounded number the user
        // sees.
        if (platform::TryFieldNumber(*DefaultFeedEdit, feed))
            ProposeKeyValue(FeedRow, feed, General(feed), FeedQuestion);
    }
}
