/*
 * Runs the modal dialog that edits one pocket: its general values on one page, its boundary and
 * islands on the other. The constructor copies the drawing's tasks into working_, with originals_
 * holding the source pointer at the same index, and the edits on the Contents page act on these
 * copies. OK checks the fields, writes them into the working pocket, and Commit then rebuilds the
 * drawing's task list from the copies; Cancel drops them. List rows carry raw contour pointers,
 * and selecting a row makes its contour the drawing's current one, so both must be let go before a
 * contour is destroyed.
 */
#include "tasks/PocketPropsForm.h"

#include "contour/Contour.h"
#include "contour/ContourPropsForm.h"
#include "contour/ContourPropsHost.h"
#include "drawing/DrawDocument.h"
#include "drawing/FieldDecimals.h"
#include "machdata/ParamsDataModule.h"
#include "machdata/SelectToolForm.h"
#include "platform/BitmapButtons.h"
#include "platform/FormPlacement.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberField.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/CuttingWizardRunner.h"
#include "tasks/Pocket.h"
#include "tasks/SafetyLevelCheck.h"
#include "tasks/TaskCopy.h"
#include "tasks/TaskListForm.h"
#include "tasks/TaskPropsSteps.h"
#include "tasks/ToolComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const kPlacementKey = "Windows\\Pocket Properties";
const unsigned Error = platform::MB_OK | platform::MB_ICONEXCLAMATION;
const unsigned Question = platform::MB_YESNO | platform::MB_ICONQUESTION;

const char* const BetweenOneAndHundred = "This parameter must have a value between 1 and 100.";
// The first %s takes what the diameter field shows now, the second the diameter from the tool
// database. Both are filled with C strings, so numbers must be formatted before they are passed.
const char* const DiameterQuestion = "Do you want to override current value of tool diameter (%s) with a new value (%s)?";

} // namespace

// What the contour properties dialog asks while it edits a boundary or an
// island: the dialog's copies live only here until OK, so the drawing
// changes nothing and no program text is renamed for them (they have none
// of their own; a rename would hit the task they were copied from).
class TPocketPropsForm::ContourEditor final : public TTaskPropertiesEditor, public TContourPropsHost {
public:
    explicit ContourEditor(TPocketPropsForm& form) : form_(form) {}

    // The editor passes itself on as the host, so whatever the contour dialog asks for while it is
    // open comes back to the overrides below.
    bool EditContour(TContour& contour) override { return TContourPropsForm::Edit(contour, this, &form_); }

    ProgEdit::TProgramEditModel* ProgramEditor() override { return nullptr; }
    void ShowContour(TContour* contour) override
    {
        // The contour shown here is usually one of the dialog's own copies, which is why done and
        // Commit clear the drawing's current tasks before those copies go.
        if (TDrawDocument* drawing = form_.edited_.drawing) drawing->CurrentContour = contour;
        Redraw();
    }
    void Redraw() override
    {
        if (form_.host_) form_.host_->Redraw();
    }
    void ContourApplied(TContour&, bool) override {}
    // A pocket's contours have no manual moves to pick.
    void StartLocate(const TContour&, TContour*, int, bool) override {}
    const TLangDefFile* LangDef() override { return form_.host_ ? form_.host_->LangDef() : nullptr; }

private:
    TPocketPropsForm& form_;
};

// The parsed fields of the General page. ReadValues fills this instead of the pocket, so a field
// refused halfway leaves the pocket with none of the new values.
struct TPocketPropsForm::Values {
    double toolDiameter = 0, cutFeed = 0, zFeed = 0, safetyLevel = 0, allowance = 0, depth = 0, top = 0, bottom = 0,
           depthPerPass = 0, spindle = 0;
    int toolNumber = 0, cutWidth = 0;
};

// Builds the pages, fills the General page and makes the working copies, in that order. FormCreate
// comes last because it fills the boundary and island lists from workingPocket_, which is set only
// once the copies exist.
TPocketPropsForm::TPocketPropsForm(QWidget* owner, TPocket& pocket, TPocketPropsHost* host)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      edited_(pocket),
      host_(host),
      contourEditor_(std::make_unique<ContourEditor>(*this))
{
    setObjectName("PocketPropsForm");
    setWindowTitle("Pocket Properties");
    PageControl = new QTabWidget(this);
    GeneralTabSheet = new QWidget;
    ContentsTabSheet = new QWidget;
    PageControl->addTab(GeneralTabSheet, "General");
    PageControl->addTab(ContentsTabSheet, "Contents");
    BuildGeneralPage();
    BuildContentsPage();
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));
    connect(OkBtn, &QPushButton::clicked, this, &TPocketPropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TPocketPropsForm::HelpBtnClick);
    // This is the default size; a placement stored earlier is applied later, in FormCreate.
    resize(620, 480);

    FillGeneralPage();
    // Asked before the tool list is filled, so that a tool the user agrees to add is already in
    // the table when the combo box is built.
    AskForMissingTool();
    {
        // Without the blocker, filling the list and setting the index would fire
        // ToolNumComboBoxChange, and the question about the diameter could pop up before the
        // dialog is even shown.
        const QSignalBlocker quiet(ToolNumComboBox);
        ToolNumComboBox->setCurrentIndex(FillToolList(pocket.tool_num));
    }
    LoweringCheckBox->setChecked(pocket.low);
    UniDirectRadioButton->setChecked(pocket.uni_dir);
    // The two buttons are not auto-exclusive, so the opposite value has to be set by hand.
    BiDirectRadioButton->setChecked(!pocket.uni_dir);

    // The working copies, in the drawing's order.
    const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;
    if (TDrawDocument* drawing = pocket.drawing) {
        // The extra place is for a pocket that is not in the drawing's list yet and is appended
        // below.
        working_.reserve(drawing->Tasks.size() + 1);
        for (const auto& task : drawing->Tasks) {
            working_.push_back(CopyOfTask(*task, false, lang));
            // originals_ must grow and shrink together with working_. Commit uses the pointer at
            // the same index to find a task that could not be copied.
            originals_.push_back(task.get());
            // The pocket is recognised by address, not by name. The working copies sit behind
            // owning pointers, so workingPocket_ stays valid while working_ grows or loses other
            // entries.
            if (task.get() == &pocket) workingPocket_ = static_cast<TPocket*>(working_.back().get());
        }
    }
    // Also reached when there is no drawing at all, so from here on workingPocket_ can be used
    // without a null check.
    if (!workingPocket_) {
        // A pocket not yet in the list joins it at the end on OK.
        working_.push_back(CopyOfTask(pocket, false, lang));
        originals_.push_back(&pocket);
        workingPocket_ = static_cast<TPocket*>(working_.back().get());
    }
    FormCreate();
}

// The placement is stored however the dialog was closed, after Cancel as well as after OK.
TPocketPropsForm::~TPocketPropsForm() { platform::WriteFormPlacement(kPlacementKey, *this); }

// Returns true only after OK. By then Commit has put copies in place of the drawing's tasks, so a
// pocket that was in the list has been destroyed and the caller must not use its reference again;
// the host learns the new position through TasksReplaced.
bool TPocketPropsForm::Edit(TPocket& pocket, TPocketPropsHost* host, QWidget* owner)
{
    TPocketPropsForm form(owner, pocket, host);
    return form.exec() == QDialog::Accepted;
}

// --- Layout ------------------------------------------------------------------------------------

void TPocketPropsForm::BuildGeneralPage()
{
    QWidget* page = GeneralTabSheet;
    const auto edit = [page] {
        auto* e = new QLineEdit(page);
        e->setMaximumWidth(90);
        return e;
    };
    // Appends caption and field pairs below what the grid already holds. The buddy link makes the
    // letter after & in a caption move the focus to its field.
    const auto addRows = [](QGridLayout* grid, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
        int row = grid->rowCount();
        for (const auto& [caption, field] : rows) {
            auto* label = new QLabel(caption);
            label->setBuddy(field);
            grid->addWidget(label, row, 0);
            grid->addWidget(field, row++, 1);
        }
    };

    PocketNameEdit = new QLineEdit(page);
    PocketDescriptEdit = new QLineEdit(page);
    PocketStateComboBox = new QComboBox(page);
    // The index of an entry is used directly as the task's state, both when the form is filled and
    // on OK, so the order of these texts must follow the state values.
    PocketStateComboBox->addItems({"Not Marked", "Marked to Translate", "Translated to Program"});
    auto* info = new QGroupBox("Pocket Information", page);
    auto* infoGrid = new QGridLayout(info);
    addRows(infoGrid, {{"Pocket &name:", PocketNameEdit},
                       {"Pocket &description:", PocketDescriptEdit},
                       {"Pocket &state:", PocketStateComboBox}});

    ToolNumComboBox = new QComboBox(page);
    ToolNumComboBox->setMinimumWidth(70);
    ToolsDBButton = new QToolButton(page);
    ToolsDBButton->setAutoRaise(true);
    ToolsDBButton->setText("...");
    ToolsDBButton->setToolTip("Display database of registered tools");
    ToolDiameterEdit = edit();
    CutWidthEdit = edit();
    auto* toolBox = new QGroupBox("Tool", page);
    auto* toolGrid = new QGridLayout(toolBox);
    auto* toolRow = new QWidget(toolBox);
    auto* toolRowLayout = new QHBoxLayout(toolRow);
    toolRowLayout->setContentsMargins(0, 0, 0, 0);
    toolRowLayout->addWidget(ToolNumComboBox);
    toolRowLayout->addWidget(ToolsDBButton);
    toolRowLayout->addStretch();
    auto* toolLabel = new QLabel("Tool n&umber:");
    toolLabel->setBuddy(ToolNumComboBox);
    toolGrid->addWidget(toolLabel, 0, 0);
    toolGrid->addWidget(toolRow, 0, 1);
    addRows(toolGrid, {{"&Tool diameter:", ToolDiameterEdit}});
    auto* widthLabel = new QLabel("Cutting widt&h:");
    widthLabel->setBuddy(CutWidthEdit);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(CutWidthEdit);
    widthRow->addWidget(new QLabel("%"));
    widthRow->addStretch();
    // Row 0 holds the tool number and addRows has put the diameter in row 1, the first free one. A
    // row added above must move this fixed 2 as well.
    toolGrid->addWidget(widthLabel, 2, 0);
    toolGrid->addLayout(widthRow, 2, 1);

    CutFeedEdit = edit();
    SpindleSpeedEdit = edit();
    ZAxisFeedEdit = edit();
    CuttingWizardButton = new QPushButton("W&izard...", page);
    CuttingWizardButton->setFlat(true);
    CuttingWizardButton->setToolTip("Opens Cutting Wizard");
    // The wizard needs settings from the host, so without a host or without those settings the
    // button stays grey.
    CuttingWizardButton->setEnabled(host_ && host_->CuttingWizard());
    connect(CuttingWizardButton, &QPushButton::clicked, this, &TPocketPropsForm::CuttingWizardButtonClick);
    auto* cutting = new QGroupBox("Cutting conditions", page);
    auto* cuttingGrid = new QGridLayout(cutting);
    addRows(cuttingGrid, {{"&Cutting feedrate:", CutFeedEdit},
                          {"Spindle sp&eed:", SpindleSpeedEdit},
                          {"&Z-axis feedrate:", ZAxisFeedEdit}});
    cuttingGrid->addWidget(CuttingWizardButton, 0, 2, 2, 1);

    SafetyLevelEdit = edit();
    PocketTopEdit = edit();
    PocketDepthEdit = edit();
    DepthPerPassEdit = edit();
    FinishAllowanceEdit = edit();
    BottomFinishingEdit = edit();
    auto* machining = new QGroupBox("Machining parameters", page);
    auto* machiningGrid = new QGridLayout(machining);
    addRows(machiningGrid, {{"Safet&y level:", SafetyLevelEdit},
                            {"&Workpiece level:", PocketTopEdit},
                            {"Poc&ket depth:", PocketDepthEdit},
                            {"Depth per &pass:", DepthPerPassEdit},
                            {"Finishing &allowance:", FinishAllowanceEdit},
                            {"Finishing &bottom:", BottomFinishingEdit}});
    // Carried through the dialog unchanged; the path does not read them.
    CuttingDirectionLabel = new QLabel("Cutting direction:", machining);
    UniDirectRadioButton = new QRadioButton("&Uni-directional", machining);
    BiDirectRadioButton = new QRadioButton("B&i-directional", machining);
    LoweringCheckBox = new QCheckBox("&Lowering", machining);
    // Radio buttons with the same parent normally switch each other off. That is turned off here,
    // and the two click handlers keep the pair opposite instead.
    UniDirectRadioButton->setAutoExclusive(false);
    BiDirectRadioButton->setAutoExclusive(false);
    for (QWidget* hidden : std::initializer_list<QWidget*>{CuttingDirectionLabel, UniDirectRadioButton,
                                                           BiDirectRadioButton, LoweringCheckBox})
        hidden->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(toolBox);
    left->addWidget(cutting);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(machining, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(info);
    layout->addLayout(columns);
    layout->addStretch();

    connect(ToolsDBButton, &QToolButton::clicked, this, &TPocketPropsForm::ToolsDBButtonClick);
    connect(ToolNumComboBox, &QComboBox::currentIndexChanged, this, &TPocketPropsForm::ToolNumComboBoxChange);
    connect(UniDirectRadioButton, &QRadioButton::clicked, this, &TPocketPropsForm::UniDirectRadioButtonClick);
    connect(BiDirectRadioButton, &QRadioButton::clicked, this, &TPocketPropsForm::BiDirectRadioButtonClick);
    // Only these two fields are checked as soon as the focus leaves them; the others wait for OK.
    // See eventFilter.
    CutFeedEdit->installEventFilter(this);
    SpindleSpeedEdit->installEventFilter(this);
}

// Lays out the contours available in the task list on the left and the pocket's own boundary and
// islands on the right, with the copy and move buttons between them.
void TPocketPropsForm::BuildContentsPage()
{
    QWidget* page = ContentsTabSheet;
    const auto list = [page] {
        auto* view = new QTreeWidget(page);
        view->setColumnCount(2);
        view->setHeaderLabels({"Name", "Description"});
        view->setRootIsDecorated(false);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->header()->setSectionsClickable(false);
        view->header()->setSectionResizeMode(QHeaderView::Stretch);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setIconSize(QSize(13, 13));
        return view;
    };
    const auto speedButton = [page](QStyle::StandardPixmap picture, const char* hint) {
        auto* button = new QToolButton(page);
        button->setAutoRaise(true);
        button->setIcon(QApplication::style()->standardIcon(picture));
        button->setToolTip(hint);
        return button;
    };
    const auto labelled = [page](const char* caption, QWidget* buddy) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(buddy);
        return label;
    };

    ContourListView = list();
    ExternalListView = list();
    InternalListView = list();
    ExternalListView->setMaximumHeight(72);
    CopyExternalButton = new QPushButton("&Copy", page);
    MoveExternalButton = new QPushButton("&Move", page);
    CopyInternalButton = new QPushButton("C&opy", page);
    MoveInternalButton = new QPushButton("Mo&ve", page);
    CopyExternalButton->setToolTip("Copy selected contour to external list");
    MoveExternalButton->setToolTip("Move selected contour to external list");
    CopyInternalButton->setToolTip("Copy selected contour to internal list");
    MoveInternalButton->setToolTip("Move selected contour to internal list");
    ExternalDeleteButton = speedButton(QStyle::SP_DialogDiscardButton, "Remove external contour");
    ExternalPropsButton = speedButton(QStyle::SP_FileDialogDetailedView, "Set properties of external contour");
    InternalPropsButton = speedButton(QStyle::SP_FileDialogDetailedView, "Set properties of internal contour");
    InternalDeleteButton = speedButton(QStyle::SP_DialogDiscardButton, "Remove internal contour");

    auto* available = new QVBoxLayout;
    available->addWidget(labelled("Contours &available in Task List:", ContourListView));
    available->addWidget(ContourListView);

    const auto buttonColumn = [](QPushButton* copy, QPushButton* move) {
        auto* column = new QVBoxLayout;
        column->addStretch();
        column->addWidget(copy);
        column->addWidget(move);
        column->addStretch();
        return column;
    };
    const auto speedRow = [](QLabel* label, QToolButton* props, QToolButton* remove) {
        auto* row = new QHBoxLayout;
        row->addWidget(label);
        row->addStretch();
        row->addWidget(props);
        row->addWidget(remove);
        return row;
    };
    auto* pocketSide = new QGridLayout;
    pocketSide->addLayout(buttonColumn(CopyExternalButton, MoveExternalButton), 0, 0, 2, 1);
    pocketSide->addLayout(speedRow(labelled("Pocket &boundary:", ExternalListView), ExternalPropsButton,
                                   ExternalDeleteButton),
                          0, 1);
    pocketSide->addWidget(ExternalListView, 1, 1);
    pocketSide->addLayout(buttonColumn(CopyInternalButton, MoveInternalButton), 2, 0, 2, 1);
    pocketSide->addLayout(speedRow(labelled("Pocket's &islands:", InternalListView), InternalPropsButton,
                                   InternalDeleteButton),
                          2, 1);
    pocketSide->addWidget(InternalListView, 3, 1);
    pocketSide->setRowStretch(3, 1);
    pocketSide->setColumnStretch(1, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(available, 1);
    layout->addLayout(pocketSide, 1);

    // One handler serves all three lists; the lambda captures the view, so the handler knows whose
    // selection changed.
    for (QTreeWidget* view : {ContourListView, ExternalListView, InternalListView})
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, view] { ListViewSelectItem(view); });
    connect(CopyInternalButton, &QPushButton::clicked, this, &TPocketPropsForm::CopyInternalButtonClick);
    connect(MoveInternalButton, &QPushButton::clicked, this, &TPocketPropsForm::MoveInternalButtonClick);
    connect(InternalDeleteButton, &QToolButton::clicked, this, &TPocketPropsForm::InternalDeleteButtonClick);
    connect(CopyExternalButton, &QPushButton::clicked, this, &TPocketPropsForm::CopyExternalButtonClick);
    connect(MoveExternalButton, &QPushButton::clicked, this, &TPocketPropsForm::MoveExternalButtonClick);
    connect(ExternalDeleteButton, &QToolButton::clicked, this, &TPocketPropsForm::ExternalDeleteButtonClick);
    connect(ExternalPropsButton, &QToolButton::clicked, this, &TPocketPropsForm::ExternalPropsButtonClick);
    connect(InternalPropsButton, &QToolButton::clicked, this, &TPocketPropsForm::InternalPropsButtonClick);
    // A double click selects the row before this signal arrives, so the same handler works for it
    // as for the button. Qt lets a slot ignore the item and column the signal carries.
    connect(ExternalListView, &QTreeWidget::itemDoubleClicked, this, &TPocketPropsForm::ExternalPropsButtonClick);
    connect(InternalListView, &QTreeWidget::itemDoubleClicked, this, &TPocketPropsForm::InternalPropsButtonClick);
}

// --- Opening -----------------------------------------------------------------------------------

void TPocketPropsForm::FillGeneralPage()
{
    const TPocket& p = edited_;
    // Lengths get a number of decimals that depends on the drawing's unit, while the feeds and the
    // spindle speed below use one fixed number.
    const int length = FieldLengthDecimals(UnitsOf(p.drawing));
    const std::pair<QLineEdit*, double> lengths[] = {
        {ToolDiameterEdit, p.tool_diam}, {SafetyLevelEdit, p.safe_level}, {FinishAllowanceEdit, p.fin_all},
        {PocketDepthEdit, p.depth},      {PocketTopEdit, p.top},          {BottomFinishingEdit, p.fin_bot},
        {DepthPerPassEdit, p.dpp}};
    for (const auto& [edit, value] : lengths) platform::ShowNumber(*edit, value, length);
    // The cutting width is a whole percentage, so it is shown without decimals and read back with
    // StrToInt.
    CutWidthEdit->setText(QString::number(p.cut_width));
    // The task's cutting conditions are what the feed edit shows and sets.
    const std::pair<QLineEdit*, double> rates[] = {
        {ZAxisFeedEdit, p.z_feed}, {CutFeedEdit, p.cutCond.feed}, {SpindleSpeedEdit, p.cutCond.spindle}};
    for (const auto& [edit, value] : rates) platform::ShowNumber(*edit, value, FieldRateDecimals);
}

// Offers to add the pocket's tool to the database when its number is not found there. Answering No
// changes nothing, and the dialog opens either way.
void TPocketPropsForm::AskForMissingTool()
{
    if (!ParamsDataModule) return;
    TParamsDataModule& params = *ParamsDataModule;
    if (params.tbTools->Locate("TCode", std::int64_t{edited_.tool_num})) return;
    const std::string question =
        platform::Format(platform::LoadStr(269).c_str(), edited_.tool_num, edited_.name.c_str());
    if (platform::ShowMessage(question, platform::AppTitle(), Question, this) == platform::IDYES)
        params.InsertTool(edited_.tool_num, 0, 5.0f, 7, 1, 5);
}

// Returns the index the caller should select for this tool number; it does not select it itself.
int TPocketPropsForm::FillToolList(int toolNumber) { return FillToolComboBox(*ToolNumComboBox, toolNumber); }

void TPocketPropsForm::FormCreate()
{
    // Pictured buttons unless the user switched them off.
    if (const auto pictures = platform::BitmapButtonsSetting(); pictures && !*pictures)
        platform::MakePlainButtons({OkBtn, CancelBtn, HelpBtn});
    platform::ApplyFormPlacement(kPlacementKey, *this);

    if (TDrawDocument* drawing = edited_.drawing)
        for (const auto& task : drawing->Tasks)
            if (task->GetKind() == TTask::KindContour) AddRow(ContourListView, static_cast<TContour&>(*task));
    TPocket& p = *workingPocket_;
    // Boundary and island rows point into the working pocket, so the properties dialog and the
    // drawing work on the same copy. The island rows are added in the order of the islands vector,
    // and the two must stay in step, because the handlers use a row's index as the island's index.
    if (p.boundary) AddRow(ExternalListView, *p.boundary);
    for (const auto& island : p.islands) AddRow(InternalListView, *island);

    PocketNameEdit->setText(QString::fromStdString(p.name));
    PocketDescriptEdit->setText(QString::fromStdString(p.description));
    PocketStateComboBox->setCurrentIndex(p.state);
}

void TPocketPropsForm::showEvent(QShowEvent* event)
{
    // It opens where it was left (FormCreate), as Contour Properties does.
    QDialog::showEvent(event);
    PocketNameEdit->setFocus();
}

// OK, Cancel, Escape and the window's close button all end here, since QDialog sends accept,
// reject and closing through done. After OK edited_ may already be destroyed by Commit, so it may
// be touched only on the cancelled path.
void TPocketPropsForm::done(int result)
{
    // Cancelled: the drawing shows the pocket again, and no contour of the
    // dialog's that is about to go.
    if (result != QDialog::Accepted)
        if (TDrawDocument* drawing = edited_.drawing) {
            // The current contour can be a copy owned by this dialog, perhaps an island selected
            // last. It has to be dropped while the copy still exists.
            drawing->ClearCurrentTasks();
            drawing->CurrentPocket = &edited_;
            if (host_) host_->Redraw();
        }
    QDialog::done(result);
}

// --- Rows --------------------------------------------------------------------------------------

QTreeWidgetItem* TPocketPropsForm::AddRow(QTreeWidget* list, TContour& contour)
{
    auto* item = new QTreeWidgetItem(list, {QString::fromStdString(contour.name), QString::fromStdString(contour.description)});
    const QList<QIcon>& images = TTaskListForm::TaskListImageList();
    const int image = contour.GetImageIndex();
    // An image index outside the list simply leaves the row without an icon.
    if (image >= 0 && image < images.size()) item->setIcon(0, images[image]);
    // The address travels as a plain integer in the row's user data; RowContour turns it back into
    // a pointer.
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&contour)));
    return item;
}

TContour* TPocketPropsForm::RowContour(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TContour*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* TPocketPropsForm::SelectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Makes the selected row's contour the drawing's current one and redraws. When the selection has
// been cleared, RowContour gives null and no contour is current any more.
void TPocketPropsForm::ListViewSelectItem(QTreeWidget* list)
{
    TDrawDocument* drawing = edited_.drawing;
    if (!drawing) return;
    drawing->CurrentContour = RowContour(SelectedRow(list));
    drawing->CurrentProcedure = nullptr;
    if (host_) host_->Redraw();
}

// Returns the index of the first working task with exactly this name, or -1. Empty entries are
// skipped; they stand for tasks of a kind that cannot be copied.
int TPocketPropsForm::FindWorkingTask(const TTaskArray& tasks, const std::string& name)
{
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i] && tasks[i]->name == name) return static_cast<int>(i);
    return -1;
}

// Makes an independent copy for the pocket (member true) or for the task list (member false). A
// member carries no translation state of its own, so it starts as not marked, whatever the source
// was.
std::unique_ptr<TContour> TPocketPropsForm::ContourCopy(const TContour& source, bool member) const
{
    auto copy = std::make_unique<TContour>("", "", host_ ? host_->LangDef() : nullptr, source.drawing);
    copy->Assign(source, false);
    copy->pocketMember = member;
    if (member) copy->state = TTask::StateNotMarked;
    return copy;
}

// Finds the working copy behind the row selected in the available list and hands the row back too,
// so that a move can delete it. The search goes by the name in the row, because the row may point
// at the drawing's contour instead. Null means nothing usable is selected.
TContour* TPocketPropsForm::AvailableWorkingContour(QTreeWidgetItem*& row)
{
    row = SelectedRow(ContourListView);
    if (!row) return nullptr;
    const int index = FindWorkingTask(working_, row->text(0).toStdString());
    if (index < 0 || working_[std::size_t(index)]->GetKind() != TTask::KindContour) return nullptr;
    return static_cast<TContour*>(working_[std::size_t(index)].get());
}

// Puts a contour taken out of the pocket back among the available ones, unless a working task
// already has its name. After Copy the source is still there, so nothing is added; after Move the
// name is gone, so a new copy joins at the end.
void TPocketPropsForm::ReturnContour(const TContour& contour)
{
    if (FindWorkingTask(working_, contour.name) != -1) return;
    std::unique_ptr<TContour> copy = ContourCopy(contour, false);
    AddRow(ContourListView, *copy);
    working_.push_back(std::move(copy));
    // There is no task of the drawing behind this one, but the null keeps both arrays the same
    // length.
    originals_.push_back(nullptr);
}

// Removes a moved contour from the available list and from the tasks OK will store. The reference
// points into working_, so it is dead once the entry is erased, and the caller must have made its
// copy before.
void TPocketPropsForm::DropAvailable(QTreeWidgetItem* row, const TContour& working)
{
    TDrawDocument* drawing = edited_.drawing;
    // This matters for a contour that ReturnContour put in the list, whose row points at the
    // working copy itself.
    if (drawing && drawing->CurrentContour == &working) drawing->CurrentContour = nullptr;
    for (std::size_t i = 0; i < working_.size(); ++i)
        if (working_[i].get() == &working) {
            working_.erase(working_.begin() + std::ptrdiff_t(i));
            originals_.erase(originals_.begin() + std::ptrdiff_t(i));
            break;
        }
    delete row;
}

// --- Contents ----------------------------------------------------------------------------------

bool TPocketPropsForm::CopyToIslands(bool move)
{
    QTreeWidgetItem* row = nullptr;
    TContour* work = AvailableWorkingContour(row);
    if (!work) return false;
    TPocket& p = *workingPocket_;
    if (p.boundary && p.boundary->IsEqual(*work)) {
        platform::ShowMessage("Cannot add this contour to the island list because its copy is already used as pocket boundary.",
                              platform::AppTitle(), Error, this);
        return false;
    }
    // Vector and list both get the new island at the end, which keeps the row index equal to the
    // island index. The copy must come before DropAvailable destroys its source.
    p.islands.push_back(ContourCopy(*work, true));
    AddRow(InternalListView, *p.islands.back());
    if (move) DropAvailable(row, *work);
    return true;
}

// Makes the selected contour the boundary, of which there is at most one. A contour equal to an
// island is refused before the question about replacing is asked, so a refusal leaves the old
// boundary in place.
bool TPocketPropsForm::CopyToBoundary(bool move)
{
    QTreeWidgetItem* row = nullptr;
    TContour* work = AvailableWorkingContour(row);
    if (!work) return false;
    TPocket& p = *workingPocket_;
    for (const auto& island : p.islands)
        if (island->IsEqual(*work)) {
            platform::ShowMessage(
                "Cannot designate this contour as pocket boundary because its copy has been added to the island list.",
                platform::AppTitle(), Error, this);
            return false;
        }
    if (p.boundary) {
        if (platform::ShowMessage("External contour is already defined. Do you want to replace it?", platform::AppTitle(),
                                  Question, this) != platform::IDYES)
            return false;
        // The old boundary is copied back first, while it still exists. This may enlarge working_,
        // but work stays valid because the array holds pointers, not the contours themselves.
        ReturnContour(*p.boundary);
        TDrawDocument* drawing = edited_.drawing;
        if (drawing && drawing->CurrentContour == p.boundary.get()) drawing->CurrentContour = nullptr;
        // The row goes before its contour, so a selection change caused by clearing the list never
        // meets a dead pointer.
        ExternalListView->clear();
        p.boundary.reset();
    }
    p.boundary = ContourCopy(*work, true);
    AddRow(ExternalListView, *p.boundary);
    if (move) DropAvailable(row, *work);
    return true;
}

void TPocketPropsForm::CopyInternalButtonClick() { CopyToIslands(false); }

void TPocketPropsForm::MoveInternalButtonClick() { CopyToIslands(true); }

void TPocketPropsForm::CopyExternalButtonClick() { CopyToBoundary(false); }

void TPocketPropsForm::MoveExternalButtonClick() { CopyToBoundary(true); }

void TPocketPropsForm::ExternalDeleteButtonClick()
{
    QTreeWidgetItem* row = SelectedRow(ExternalListView);
    TPocket& p = *workingPocket_;
    // The boundary row has to be selected; having a boundary alone is not enough for the delete
    // button.
    if (!row || !p.boundary) return;
    ReturnContour(*p.boundary);
    TDrawDocument* drawing = edited_.drawing;
    if (drawing && drawing->CurrentContour == p.boundary.get()) drawing->CurrentContour = nullptr;
    delete row;
    p.boundary.reset();
}

void TPocketPropsForm::InternalDeleteButtonClick()
{
    QTreeWidgetItem* row = SelectedRow(InternalListView);
    TPocket& p = *workingPocket_;
    const int index = row ? InternalListView->indexOfTopLevelItem(row) : -1;
    // Covers an empty selection, which gives -1, as well as an index past the islands.
    if (index < 0 || index >= static_cast<int>(p.islands.size())) return;
    const auto island = p.islands.begin() + index;
    // This adds to working_ and leaves the islands alone, so the iterator is still good for the
    // erase at the end.
    ReturnContour(**island);
    TDrawDocument* drawing = edited_.drawing;
    if (drawing && drawing->CurrentContour == island->get()) drawing->CurrentContour = nullptr;
    delete row;
    p.islands.erase(island);
}

// Edits the copy in place and then refreshes the row, since the name or description may have
// changed. The boundary needs no selection because its list has at most one row.
void TPocketPropsForm::EditContourRow(QTreeWidget* list, TContour* contour)
{
    QTreeWidgetItem* row = list == ExternalListView ? list->topLevelItem(0) : SelectedRow(list);
    if (!contour || !row) return;
    // contourEditor_ supplies the dialog call and the drawing hooks, so the edit touches no
    // program text.
    contour->EditProperties(*contourEditor_);
    row->setText(0, QString::fromStdString(contour->name));
    row->setText(1, QString::fromStdString(contour->description));
}

void TPocketPropsForm::ExternalPropsButtonClick() { EditContourRow(ExternalListView, workingPocket_->boundary.get()); }

void TPocketPropsForm::InternalPropsButtonClick()
{
    // With no row selected the index is -1 and nothing is opened.
    const int index = InternalListView->indexOfTopLevelItem(SelectedRow(InternalListView));
    TPocket& p = *workingPocket_;
    if (index >= 0 && index < static_cast<int>(p.islands.size()))
        EditContourRow(InternalListView, p.islands[std::size_t(index)].get());
}

// --- General -----------------------------------------------------------------------------------

void TPocketPropsForm::UniDirectRadioButtonClick()
{
    // With auto-exclusion off, a click on a button that is already checked would uncheck it, so it
    // is set again here.
    UniDirectRadioButton->setChecked(true);
    BiDirectRadioButton->setChecked(false);
}

void TPocketPropsForm::BiDirectRadioButtonClick()
{
    BiDirectRadioButton->setChecked(true);
    UniDirectRadioButton->setChecked(false);
}

// Offers the database diameter of the current tool when the field holds another one. Callers must
// have checked ParamsDataModule and moved the tool table to the wanted record. Answering No keeps
// the diameter although the tool number has changed.
void TPocketPropsForm::ProposeDiameter()
{
    // The pocket's diameter is in its drawing's unit, the database's in
    // millimetres.
    const double value = ParamsDataModule->CurrentToolDiameter(UnitsOf(edited_.drawing));
    const std::string text = ToolDiameterEdit->text().trimmed().toStdString();
    double current = 0;
    // A text that is no number counts as different.
    const bool isNumber = platform::TryFieldNumber(*ToolDiameterEdit, current);
    // Differences below a thousandth are rounding: 6 against 6.0005 asks nothing, while 6 against
    // 6.35 does.
    if (isNumber && std::fabs(current - value) < 0.001) return;
    const std::string shown = isNumber ? platform::FormatFloat("0.#####", current) : text;
    const std::string question =
        platform::Format(DiameterQuestion, shown.c_str(), platform::FormatFloat("0.#####", value).c_str());
    if (platform::ShowMessage(question, platform::AppTitle(), Question, this) == platform::IDYES)
        platform::ShowNumber(*ToolDiameterEdit, value, FieldLengthDecimals(UnitsOf(edited_.drawing)));
}

// Lets the user pick a tool in the database window, which leaves the table on the chosen record.
// The diameter is then offered from that record.
void TPocketPropsForm::ToolsDBButtonClick()
{
    if (!ParamsDataModule) return;
    TSelectToolForm select(this);
    if (select.exec() != QDialog::Accepted) return;
    ProposeDiameter();
    // The index is set quietly because the diameter has just been offered; the change signal would
    // ask a second time.
    const QSignalBlocker quiet(ToolNumComboBox);
    // Records count from 1 and combo entries from 0, so record 3 is entry 2. This relies on the
    // combo box listing the tools in table order.
    ToolNumComboBox->setCurrentIndex(ParamsDataModule->tbTools->RecNo() - 1);
}

void TPocketPropsForm::ToolNumComboBoxChange()
{
    int code = 0;
    if (!ParamsDataModule || !platform::TryStrToInt(ToolNumComboBox->currentText().toStdString(), code)) return;
    // Locate moves the table to the chosen tool, and ProposeDiameter then reads that record. A
    // number not in the table leaves the diameter alone.
    if (ParamsDataModule->tbTools->Locate("TCode", std::int64_t{code})) ProposeDiameter();
}

// Shows the General page first, because a field on a hidden page cannot take the focus. The focus
// is set after the message box closes, and the text is selected so that typing replaces it.
void TPocketPropsForm::Refuse(QWidget* focus, const std::string& message)
{
    PageControl->setCurrentWidget(GeneralTabSheet);
    platform::ShowMessage(message, platform::AppTitle(), Error, this);
    focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
}

// Reads a number from a field. A text that does not convert is refused with the converter's own
// message and gives false, with value left at 0. An empty text passes as 0 only where the caller
// allows it.
bool TPocketPropsForm::ReadReal(QLineEdit* edit, double& value, bool emptyIsZero)
{
    const std::string text = edit->text().trimmed().toStdString();
    value = 0;
    if (emptyIsZero && text.empty()) return true;
    try {
        value = platform::FieldNumber(*edit);
    } catch (const platform::ConvertError& e) {
        Refuse(edit, e.what());
        return false;
    }
    return true;
}

// Checks a field the focus is leaving. Despite its name, positive refuses only values below zero;
// 0 and an empty field pass.
bool TPocketPropsForm::LeaveNumberEdit(QLineEdit* edit, bool positive)
{
    // Refuse opens a message box and moves the focus, which can send another focus-out here. The
    // flag stops that from starting a second check and a second message.
    if (leaving_) return true;
    leaving_ = true;
    double value = 0;
    bool accepted = ReadReal(edit, value, true);
    if (accepted && positive && value < 0) {
        Refuse(edit, platform::LoadStr(274));
        accepted = false;
    }
    if (!accepted) setResult(0);
    leaving_ = false;
    return accepted;
}

void TPocketPropsForm::CutFeedEditExit() { LeaveNumberEdit(CutFeedEdit, true); }

void TPocketPropsForm::SpindleSpeedEditExit() { LeaveNumberEdit(SpindleSpeedEdit, false); }

bool TPocketPropsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus moving on within the dialog leaves the edit; a message box or
    // another window taking it does not.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == CutFeedEdit) CutFeedEditExit();
            if (watched == SpindleSpeedEdit) SpindleSpeedEditExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- OK ----------------------------------------------------------------------------------------

bool TPocketPropsForm::ReadValues(Values& v)
{
    try {
        v.toolNumber = platform::StrToInt(ToolNumComboBox->currentText().trimmed().toStdString());
    } catch (const platform::ConvertError& e) {
        Refuse(ToolNumComboBox, e.what());
        return false;
    }
    try {
        v.cutWidth = platform::StrToInt(CutWidthEdit->text().trimmed().toStdString());
    } catch (const platform::ConvertError& e) {
        Refuse(CutWidthEdit, e.what());
        return false;
    }
    // The || chain ends at the first field that fails. Only the cutting feed and the spindle speed
    // may be empty, the same rule their focus check uses.
    if (!ReadReal(ToolDiameterEdit, v.toolDiameter) || !ReadReal(CutFeedEdit, v.cutFeed, true) ||
        !ReadReal(ZAxisFeedEdit, v.zFeed) || !ReadReal(SafetyLevelEdit, v.safetyLevel) ||
        !ReadReal(FinishAllowanceEdit, v.allowance) || !ReadReal(PocketDepthEdit, v.depth) ||
        !ReadReal(PocketTopEdit, v.top) || !ReadReal(BottomFinishingEdit, v.bottom) ||
        !ReadReal(DepthPerPassEdit, v.depthPerPass) || !ReadReal(SpindleSpeedEdit, v.spindle, true))
        return false;

    const std::string positive = platform::LoadStr(274);
    // The order of the table decides which field is refused first. Depth, depth per pass and
    // diameter must be above 0, while feed, allowance and bottom may be 0. The two levels are not
    // listed, as a level may lie below zero.
    const std::pair<bool, QLineEdit*> checks[] = {
        {v.cutFeed >= 0, CutFeedEdit},         {v.depth > 0, PocketDepthEdit},
        {v.depthPerPass > 0, DepthPerPassEdit}, {v.toolDiameter > 0, ToolDiameterEdit},
        {v.allowance >= 0, FinishAllowanceEdit}, {v.bottom >= 0, BottomFinishingEdit},
    };
    for (const auto& [ok, edit] : checks)
        if (!ok) {
            Refuse(edit, positive);
            return false;
        }
    // Both ends are allowed: 1 and 100 pass, 0 and 101 are refused.
    if (v.cutWidth < 1 || v.cutWidth > 100) {
        Refuse(CutWidthEdit, BetweenOneAndHundred);
        return false;
    }
    return true;
}

// Works in three stages: check everything, write the values into the working pocket, then let
// Commit replace the drawing's tasks. Each refusal returns before the second stage and leaves the
// dialog open.
void TPocketPropsForm::OkBtnClick()
{
    TPocket& p = *workingPocket_;
    const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;

    // Everything is checked before anything changes, in the program text
    // above all: a refusal leaves it and the drawing as they were.
    const std::string name = PocketNameEdit->text().toStdString();
    bool rename = false;
    if (name != p.name) {
        if (const std::string fault = TaskNameFault(name, lang); !fault.empty()) return Refuse(PocketNameEdit, fault);
        // The names after OK are those of the working tasks.
        rename = FindWorkingTask(working_, name) == -1;
    }
    const std::string description = PocketDescriptEdit->text().toStdString();
    if (const std::string fault = TaskDescriptionFault(description); !fault.empty())
        return Refuse(PocketDescriptEdit, fault);
    Values v;
    if (!ReadValues(v)) return;

    if (name != p.name && !rename)
        platform::ShowMessage(platform::Format(platform::LoadStr(239).c_str(), name.c_str()), platform::AppTitle(),
                              Error, this);
    if (rename) {
        // The program text is renamed from the old name to the new one, so this has to run before
        // p.name is overwritten.
        if (host_) host_->RenameTaskText(p.name, name);
        p.name = name;
    }
    // The state chosen, in every case; leaving the translated state with a
    // program open asks whether to take the translation out of it.
    TakeTaskState(this, p, PocketStateComboBox->currentIndex(), {&working_, host_, lang});
    p.description = description;
    p.tool_diam = v.toolDiameter;
    p.tool_num = v.toolNumber;
    p.cut_width = v.cutWidth;
    p.cut_feed = v.cutFeed;
    p.z_feed = v.zFeed;
    p.safe_level = v.safetyLevel;
    p.fin_all = v.allowance;
    p.depth = v.depth;
    p.top = v.top;
    p.fin_bot = v.bottom;
    p.dpp = v.depthPerPass;
    p.low = LoweringCheckBox->isChecked();
    p.uni_dir = UniDirectRadioButton->isChecked();
    // The feed is kept in two places, cut_feed and the cutting conditions. The form is filled from
    // the second, so both must be written together.
    p.cutCond.feed = v.cutFeed;
    p.cutCond.spindle = v.spindle;
    p.ValuesStored();
    // Any level is taken, but one the rapid moves would run at in the
    // pocket's work is said at once: translation refuses the pocket until it
    // is raised.
    if (edited_.drawing)
        if (const std::string warning = TaskLevelWarning(p, RapidLevelsOf(*edited_.drawing, lang)); !warning.empty())
            platform::ShowMessage(warning, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
    // Must come before accept, while the dialog and its copies are alive. From here edited_ may
    // refer to a destroyed pocket, and accept does not use it.
    Commit();
    accept();
}

// Replaces the drawing's tasks with fresh copies of the working ones, in working order. Every
// pointer to an old task that was copied is invalid afterwards.
void TPocketPropsForm::Commit()
{
    TDrawDocument* drawing = edited_.drawing;
    if (!drawing) return;
    const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;
    // Nothing may show an old task while they go.
    drawing->ClearCurrentTasks();
    // The old tasks stay alive in this array until the new list is complete, since some of them
    // may have to be moved back into it.
    TTaskArray old = std::move(drawing->Tasks);
    drawing->Tasks.clear();
    int pocketIndex = -1;
    for (std::size_t i = 0; i < working_.size(); ++i) {
        // Taken before the push, the size is the pocket's place in the new list. If the tasks were
        // C1, C2, P1 and C1 was moved into the islands, the pocket goes from index 2 to 1.
        if (working_[i].get() == workingPocket_) pocketIndex = static_cast<int>(drawing->Tasks.size());
        if (working_[i]) {
            drawing->Tasks.push_back(CopyOfTask(*working_[i], false, lang));
            continue;
        }
        // A kind without a copy stays itself.
        for (auto& task : old)
            if (task && task.get() == originals_[i]) drawing->Tasks.push_back(std::move(task));
    }
    // What is left in old is about to be destroyed, so LocateTask must not go on pointing at it. A
    // task that was moved back keeps its address and its LocateTask.
    for (const auto& task : old)
        if (task && drawing->LocateTask == task.get()) drawing->LocateTask = nullptr;
    old.clear();
    drawing->CurrentPocket = drawing->Tasks[std::size_t(pocketIndex)].get();
    // The host is told last, when the list and the current pocket are both consistent again.
    if (host_) host_->TasksReplaced(pocketIndex);
}

// Each page of the dialog has its own help topic, so the choice follows the page now showing.
std::string TPocketPropsForm::HelpTopic() const
{
    const char* page = PageControl->currentWidget() == GeneralTabSheet ? "TransPockPropsGen.htm" : "TransPockPropsCont.htm";
    return platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", page);
}

void TPocketPropsForm::HelpBtnClick() { platform::ShowHelpTopic(HelpTopic()); }

void TPocketPropsForm::CuttingWizardButtonClick()
{
    if (!host_) return;
    // Cancelling the wizard gives an empty result and leaves the fields alone. Accepted values go
    // only into the edits and reach the pocket through the checks on OK.
    if (const auto cond = AskCuttingWizard(host_->CuttingWizard(), this, host_->LangDef(),
                                           UnitsOf(edited_.drawing))) {
        platform::ShowNumber(*CutFeedEdit, cond->feed, FieldRateDecimals);
        platform::ShowNumber(*SpindleSpeedEdit, cond->spindle, FieldRateDecimals);
    }
}
