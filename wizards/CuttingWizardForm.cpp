// The cutting wizard window: its pages, lists and buttons as made, shown and
// closed. What the steps do is in CuttingWizardSteps.cpp, the fields and the
// units in CuttingWizardFields.cpp.
#include "wizards/CuttingWizardForm.h"

#include "platform/BitmapButtons.h"
#include "platform/RadioGroup.h"
#include "platform/ScreenCentre.h"
#include "tasks/Task.h"
#include "wizards/ProgramClearance.h"
#include "wizards/WizardHost.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order is the one FillToolRows uses for its own names, but that function counts from 1: entry
// 0 here, Drill, is type 1 there.
constexpr const char* kToolTypes[] = {"Drill", "Center Drill", "Tap", "Reamer", "Bore", "Face Mill", "End Mill",
                                      "Chamfer"};
// Same order as the materials in FillToolRows, which also count from 0, though the report spells
// the carbides out more fully.
constexpr const char* kToolMaterials[] = {"Polycristalline Diamond", "High Speed Steel", "Uncoated Carbide",
                                          "Coated Carbide", "Ceramic"};
// The order follows the values of TMachiningKind, End Milling 0 to Tapping 5, so a list index and
// a kind are the same number. A kind added to one must be added at the same place in the other.
constexpr const char* kMachiningTypes[] = {"End Milling", "Face Milling", "Slot Milling",
                                           "Reaming",     "Drilling",     "Tapping"};
constexpr const char* kLifeTimes[] = {"15", "45", "90", "180"};
// NewList stores no data with an item, so a material is known only by its position here. Inserting
// or moving a name changes the index of those after it.
constexpr const char* kMaterials[] = {"Aluminum Wrought",
                                      "Aluminum Die Casting Alloy",
                                      "Free Carbon Steel",
                                      "Plain Carbon Steel",
                                      "Free Alloy Steel",
                                      "Alloy Steel",
                                      "Ultra Strength Steel",
                                      "Maraging Steel",
                                      "Nitriding Steel",
                                      "Tool Steel Water Hardening",
                                      "Stainless Steel",
                                      "Gray Cast Iron",
                                      "Malleable Cast Iron",
                                      "Ductile Iron",
                                      "Cast Steel",
                                      "Titanium",
                                      "Magnesium Alloy",
                                      "Copper Alloy"};

// The array is taken by reference so that its length N comes from its type, and a list can grow
// without a count to update. The parent owns the new box. Adding the first item to an empty combo
// box also makes it the current one.
template <std::size_t N> QComboBox* NewList(QWidget* parent, const char* const (&items)[N], const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const char* item : items) list->addItem(item);
    return list;
}

QLabel* Prompt(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

// The edit gets no validator, so any text can be typed. Numeric fields are parsed only when they
// are left, by the handler that ValidateOnExit registers for them.
QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// "&Label:" beside its field, the label's key focusing the field.
void AddRow(QFormLayout* form, const char* caption, QWidget* field)
{
    // The label takes the field's parent and not the form's, because a form made with
    // NewForm(nullptr) belongs to no widget yet. The buddy is what makes the letter after the
    // ampersand work as a shortcut to the field.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    form->addRow(label, field);
}

// With a parent the form installs itself as that widget's layout, as in the group boxes. With null
// it stays free, and the caller must add it to another layout, which then owns it.
QFormLayout* NewForm(QWidget* parent)
{
    auto* form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

QPushButton* NewStepButton(const QString& caption, QStyle::StandardPixmap picture, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setFixedHeight(platform::kDialogButtonHeight);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in a field
    // could then press Back or Next. Switching it off leaves the default to the button that asks
    // for it, InsertBtn.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// A result record makes the wizard modal, as RunModal uses it; a null one means the modeless
// wizard of the main window, and Result is tested for this wherever the two differ. The steps
// below depend on their order: the model gets its units before the pages read them, the widgets
// exist before they are laid out, and signals are connected before the size is fixed and the
// window placed.
TCuttingWizardForm::TCuttingWizardForm(TWizardHost& host, QWidget* owner, TCutCond* result,
                                       wizards::TUnitSystem units)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      host_(host), Result(result)
{
    setWindowTitle("Cutting Wizard");
    setObjectName("CuttingWizardForm");
    model_.CurrentTool = &TCuttingWizardForm::CurrentToolRecord;
    // Must come before the pages are built, since BuildGeneralPage sets the unit buttons from
    // model_.Units.
    model_.SetUnits(units);
    // Kept apart from the units of the window, which the user can switch on the General page.
    model_.ResultUnits = units;

    StepsPageControl = new QTabWidget(this);
    StepsPageControl->setObjectName("StepsPageControl");
    StepsPageControl->setDocumentMode(true);
    // The elements of a braced list are evaluated from left to right, so the pages are built in
    // tab order. They have no parent until addTab hands them to the tab widget. StepTabSheets
    // keeps them by the same index, so the order here is also the order of the steps.
    const std::pair<QWidget*, const char*> pages[] = {{BuildGeneralPage(), "General"},
                                                      {BuildToolPage(), "Tool"},
                                                      {BuildMachiningPage(), "Machining"},
                                                      {BuildMachinePage(), "Machine"},
                                                      {BuildFinishPage(), "Finish"}};
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        StepTabSheets[i] = pages[i].first;
        StepsPageControl->addTab(pages[i].first, pages[i].second);
    }
    // Creates the label, line, button and list that the layouts below place, so it cannot move
    // further down.
    BuildReport();

    BackBtn = NewStepButton("Back", QStyle::SP_ArrowBack, this);
    BackBtn->setObjectName("BackBtn");
    // The wizard opens on the first page, which has nothing before it.
    BackBtn->setEnabled(false);
    NextBtn = NewStepButton("Next", QStyle::SP_ArrowForward, this);
    NextBtn->setObjectName("NextBtn");
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "&Help", this);
    HelpBtn->setObjectName("HelpBtn");

    auto* reportRow = new QHBoxLayout;
    reportRow->addWidget(ReportLabel);
    reportRow->addWidget(Bevel1, 1);
    reportRow->addWidget(ShowInfoBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackBtn);
    buttons->addWidget(NextBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StepsPageControl);
    layout->addLayout(reportRow);
    layout->addWidget(ReportListView);
    layout->addLayout(buttons);
    // The list and the spacing above it fill the panel's height.
    ReportListView->setFixedHeight(kReportHeight - std::max(layout->spacing(), 0));

    // Connected only after the tabs are in place, because a QTabWidget reports a changed page as
    // soon as its first tab is added. The handler would otherwise run before the buttons and the
    // report exist.
    connect(StepsPageControl, &QTabWidget::currentChanged, this, &TCuttingWizardForm::StepsPageControlChange);
    connect(BackBtn, &QPushButton::clicked, this, &TCuttingWizardForm::BackBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TCuttingWizardForm::NextBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCuttingWizardForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TCuttingWizardForm::HelpBtnClick);
    connect(InsertBtn, &QPushButton::clicked, this, &TCuttingWizardForm::InsertBtnClick);
    connect(ShowInfoBtn, &QToolButton::clicked, this, &TCuttingWizardForm::ShowInfoBtnClick);

    // The report starts folded away; the window keeps its size whatever the
    // page, and only the report changes its height.
    ReportLabel->hide();
    ReportListView->hide();
    StepsPageControl->setCurrentIndex(0);
    // The size is taken after the report is hidden, as a layout leaves hidden widgets out of its
    // hint. The tab widget's hint covers its largest page, so no step needs more room. Centring
    // comes last because it needs the final size.
    setFixedSize(sizeHint());
    platform::CentreOnScreen(this);
    // Opened by the main window it inserts at the active program's caret,
    // which it keeps in view.
    if (!Result) new wizards::TProgramClearance(*this, host_);
}

TCuttingWizardForm::~TCuttingWizardForm() = default;

// Runs the wizard for a caller that wants the conditions back. It returns 1 when the user inserts,
// with cond updated, and 2 in every other case, with cond as it was.
int TCuttingWizardForm::RunModal(TWizardHost& host, QWidget* owner, TCutCond& cond, wizards::TUnitSystem units)
{
    // The wizard writes its record at every estimate; the caller's changes
    // only when the user inserts.
    TCutCond estimate = cond;
    // Passing the address of the local copy also selects the modal behaviour: reject ends the
    // dialog with a code, and no TProgramClearance is made. The copy is declared before the
    // wizard, so it outlives the pointer the wizard holds.
    TCuttingWizardForm wizard(host, owner, &estimate, units);
    const int result = wizard.exec();
    if (result == 1) cond = estimate;
    // Every code but 1 is folded into 2, including the 0 that QDialog uses for a rejected dialog.
    return result == 1 ? 1 : 2;
}

QWidget* TCuttingWizardForm::BuildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName("Step1TabSheet");
    MaterialComboBox = NewList(page, kMaterials, "MaterialComboBox");
    BrinellHardness = new QComboBox(page);
    BrinellHardness->setObjectName("BrinellHardness");
    // One range is enough to give the list a current entry from the start.
    BrinellHardness->addItem("100-150");
    MachiningType = NewList(page, kMachiningTypes, "MachiningType");
    UnitsRadioGroup = new platform::TRadioGroup("Measurement units", {"&millimeters", "i&nches"}, page, 2);
    UnitsRadioGroup->setObjectName("UnitsRadioGroup");
    // Set before the Clicked signal is connected below. UnitsRadioGroupClick leads to ShowInUnits,
    // which reads the edits of the Tool, Machining and Machine pages, and those are not built yet.
    // Index 1 stands for inches here and in that handler.
    UnitsRadioGroup->SetItemIndex(model_.Units == wizards::TUnitSystem::Inches ? 1 : 0);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Prompt("What material the workpiece is made of?", page));
    auto* material = NewForm(nullptr);
    AddRow(material, "&Workpiece material:", MaterialComboBox);
    AddRow(material, "Brinell &hardness:", BrinellHardness);
    layout->addLayout(material);
    layout->addWidget(Prompt("What type of machining do you want to use?", page));
    auto* kind = NewForm(nullptr);
    AddRow(kind, "Machining &type:", MachiningType);
    layout->addLayout(kind);
    layout->addWidget(UnitsRadioGroup);
    layout->addStretch();

    MaterialComboBox->setCurrentIndex(0);
    MachiningType->setCurrentIndex(0);
    // The lists use activated, which fires for a choice by the user and not for setCurrentIndex.
    // Code can therefore preset or refill a list without running its handler.
    connect(MaterialComboBox, &QComboBox::activated, this, &TCuttingWizardForm::MaterialComboBoxChange);
    connect(BrinellHardness, &QComboBox::activated, this, &TCuttingWizardForm::BrinellHardnessChange);
    connect(MachiningType, &QComboBox::activated, this, &TCuttingWizardForm::MachiningTypeChange);
    connect(UnitsRadioGroup, &platform::TRadioGroup::Clicked, this, &TCuttingWizardForm::UnitsRadioGroupClick);
    return page;
}

QWidget* TCuttingWizardForm::BuildToolPage()
{
    auto* page = new QWidget;
    page->setObjectName("Step2TabSheet");
    ToolDBLookupComboBox = new QComboBox(page);
    ToolDBLookupComboBox->setObjectName("ToolDBLookupComboBox");
    LifeTime = NewList(page, kLifeTimes, "LifeTime");
    // Entry 1 is "45", the same tool life that TEstimateInput starts with.
    LifeTime->setCurrentIndex(1);
    ToolStateRadioGroup = new platform::TRadioGroup("Tool shape", {"&Sharp", "&Dull"}, page, 2);
    ToolStateRadioGroup->setObjectName("ToolStateRadioGroup");
    ToolStateRadioGroup->SetItemIndex(0);
    auto* info = new QGroupBox("Tool information", page);
    ToolTypeComboBox = NewList(info, kToolTypes, "ToolTypeComboBox");
    ToolTypeComboBox->setCurrentIndex(1);
    ToolMaterialComboBox = NewList(info, kToolMaterials, "ToolMaterialComboBox");
    // Entry 1 is High Speed Steel; the type above likewise starts at entry 1, Center Drill.
    ToolMaterialComboBox->setCurrentIndex(1);
    // The number fields start empty, and that has a meaning: ShowInUnits skips an empty field, so
    // switching units does not write a zero where no step has put a value yet.
    ToolDiameterEdit = NewEdit(info, "ToolDiameterEdit");
    TeethNumberEdit = NewEdit(info, "TeethNumberEdit");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Prompt("What tool do you want to use?", page));
    auto* top = NewForm(nullptr);
    AddRow(top, "&Tool ID:", ToolDBLookupComboBox);
    AddRow(top, "Tool &life time:", LifeTime);
    layout->addLayout(top);
    layout->addWidget(ToolStateRadioGroup);
    // This form gets the group box as its parent and becomes its layout, unlike the form above it,
    // which is added to the page's layout.
    auto* form = NewForm(info);
    AddRow(form, "T&ype:", ToolTypeComboBox);
    AddRow(form, "&Material:", ToolMaterialComboBox);
    AddRow(form, "&Diameter:", ToolDiameterEdit);
    AddRow(form, "Teeth &number:", TeethNumberEdit);
    layout->addWidget(info);
    layout->addStretch();

    connect(ToolDBLookupComboBox, &QComboBox::activated, this, &TCuttingWizardForm::ToolDBLookupComboBoxClick);
    connect(LifeTime, &QComboBox::activated, this, &TCuttingWizardForm::LifeTimeChange);
    // Sharp is button 0 and Dull is button 1. In ConditionEstimation a dull tool raises the power
    // demand of milling by 1.2, so a cut that needs 5 kW counts as 6 kW and may have its feed
    // reduced.
    connect(ToolStateRadioGroup, &platform::TRadioGroup::Clicked, this,
            [this](int index) { model_.Dull = index == 1; });
    connect(ToolTypeComboBox, &QComboBox::activated, this, &TCuttingWizardForm::ToolTypeComboBoxChange);
    connect(ToolMaterialComboBox, &QComboBox::activated, this, &TCuttingWizardForm::ToolMaterialComboBoxChange);
    // Despite their names, the Change handlers run when the field is left and not at each
    // keystroke, so a half-typed number is not refused. The diameter is read as a decimal number,
    // the teeth as a whole one.
    ValidateOnExit(ToolDiameterEdit, &TCuttingWizardForm::ToolDiameterEditChange);
    ValidateOnExit(TeethNumberEdit, &TCuttingWizardForm::TeethNumberEditChange);
    return page;
}

QWidget* TCuttingWizardForm::BuildMachiningPage()
{
    auto* page = new QWidget;
    page->setObjectName("Step3TabSheet");
    auto* machining = new QGroupBox("Machining", page);
    WidthEdit = NewEdit(machining, "WidthEdit");
    DepthEdit = NewEdit(machining, "DepthEdit");
    FeedPerToothEdit = NewEdit(machining, "FeedPerToothEdit");
    auto* optimal = new QGroupBox("Optimal cutting conditions", page);
    OptCuttingSpeedEdit = NewEdit(optimal, "OptCuttingSpeedEdit");
    OptFeedEdit = NewEdit(optimal, "OptFeedEdit");
    auto* average = new QGroupBox("Average cutting conditions", page);
    AvgCuttingSpeedEdit = NewEdit(average, "AvgCuttingSpeedEdit");
    AvgFeedEdit = NewEdit(average, "AvgFeedEdit");

    auto* form = NewForm(machining);
    AddRow(form, "Cut &width:", WidthEdit);
    AddRow(form, "Cut &depth:", DepthEdit);
    AddRow(form, "Feed per &tooth:", FeedPerToothEdit);
    auto* opt = NewForm(optimal);
    AddRow(opt, "&Speed:", OptCuttingSpeedEdit);
    AddRow(opt, "&Feed:", OptFeedEdit);
    auto* avg = NewForm(average);
    // Speed and Feed appear twice on this page, so the average pair uses the letters p and e,
    // leaving s and f to the optimal pair. A new field here needs a letter that none of the others
    // has.
    AddRow(avg, "S&peed:", AvgCuttingSpeedEdit);
    AddRow(avg, "F&eed:", AvgFeedEdit);
    auto* conditions = new QHBoxLayout;
    conditions->addWidget(optimal);
    conditions->addWidget(average);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Prompt("How do you want to machine the workpiece?", page));
    layout->addWidget(machining);
    layout->addLayout(conditions);
    layout->addStretch();

    ValidateOnExit(WidthEdit, &TCuttingWizardForm::WidthEditChange);
    ValidateOnExit(DepthEdit, &TCuttingWizardForm::DepthEditChange);
    ValidateOnExit(FeedPerToothEdit, &TCuttingWizardForm::FeedPerToothEditChange);
    // The four speed and feed handlers go through TakeCuttingData, which marks a value as typed
    // only when the user changed the text. The estimate's look-up keeps typed values where the
    // table has none, so merely tabbing through these fields must not mark them.
    ValidateOnExit(OptCuttingSpeedEdit, &TCuttingWizardForm::OptCuttingSpeedEditChange);
    ValidateOnExit(OptFeedEdit, &TCuttingWizardForm::OptFeedEditChange);
    ValidateOnExit(AvgCuttingSpeedEdit, &TCuttingWizardForm::AvgCuttingSpeedEditChange);
    ValidateOnExit(AvgFeedEdit, &TCuttingWizardForm::AvgFeedEditChange);
    return page;
}

QWidget* TCuttingWizardForm::BuildMachinePage()
{
    auto* page = new QWidget;
    page->setObjectName("Step4TabSheet");
    MachineDBLookupComboBox = new QComboBox(page);
    MachineDBLookupComboBox->setObjectName("MachineDBLookupComboBox");
    SpindleRadioGroup = new platform::TRadioGroup("Spindle", {"&Off", "&CW", "CC&W"}, page, 3);
    SpindleRadioGroup->setObjectName("SpindleRadioGroup");
    // Entry 1 is CW, the direction TEstimateInput also starts with.
    SpindleRadioGroup->SetItemIndex(1);
    auto* data = new QGroupBox("Machine data", page);
    MachineNameEdit = NewEdit(data, "MachineNameEdit");
    SpindlePowerEdit = NewEdit(data, "SpindlePowerEdit");
    MaxSpindleSpeedEdit = NewEdit(data, "MaxSpindleSpeedEdit");
    MaxFeedrateEdit = NewEdit(data, "MaxFeedrateEdit");
    EfficiencyEdit = NewEdit(data, "EfficiencyEdit");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Prompt("What are characteristics of your machine tool?", page));
    auto* top = NewForm(nullptr);
    AddRow(top, "Machine &tool:", MachineDBLookupComboBox);
    layout->addLayout(top);
    layout->addWidget(SpindleRadioGroup);
    auto* form = NewForm(data);
    // The name is free text, so it is not registered with ValidateOnExit like the four number
    // fields below it.
    AddRow(form, "&Name:", MachineNameEdit);
    AddRow(form, "Spindle &power:", SpindlePowerEdit);
    AddRow(form, "Max spindle &speed:", MaxSpindleSpeedEdit);
    AddRow(form, "Max &feed rate:", MaxFeedrateEdit);
    AddRow(form, "E&fficiency:", EfficiencyEdit);
    layout->addWidget(data);
    layout->addStretch();

    connect(MachineDBLookupComboBox, &QComboBox::activated, this,
            &TCuttingWizardForm::MachineDBLookupComboBoxClick);
    // The index is cast straight to TSpindle, which works because the buttons stand in the order
    // of its values: Off 0, CW 1, CCW 2. Reordering the captions would write the wrong spindle
    // word into the command.
    connect(SpindleRadioGroup, &platform::TRadioGroup::Clicked, this,
            [this](int index) { model_.Spindle = static_cast<wizards::TSpindle>(index); });
    ValidateOnExit(SpindlePowerEdit, &TCuttingWizardForm::SpindlePowerEditChange);
    ValidateOnExit(MaxSpindleSpeedEdit, &TCuttingWizardForm::MaxSpindleSpeedEditChange);
    // This handler also records whether the number was entered in inches, so the limit keeps its
    // unit along with its value.
    ValidateOnExit(MaxFeedrateEdit, &TCuttingWizardForm::MaxFeedrateEditChange);
    // Zero is accepted as typed; ConditionEstimation replaces an efficiency that is not above 0
    // with 0.8.
    ValidateOnExit(EfficiencyEdit, &TCuttingWizardForm::EfficiencyEditChange);
    return page;
}

QWidget* TCuttingWizardForm::BuildFinishPage()
{
    auto* page = new QWidget;
    page->setObjectName("Step5TabSheet");
    // The command is plain text, so leaving this field triggers no number check.
    CommandEdit = NewEdit(page, "CommandEdit");
    InsertBtn = NewStepButton("Insert", QStyle::SP_DialogYesButton, page);
    InsertBtn->setObjectName("InsertBtn");
    // Return inserts: the window's default button, which it is only while
    // its step is shown.
    InsertBtn->setDefault(true);
    PinButton = new QToolButton(page);
    PinButton->setObjectName("PinButton");
    PinButton->setCheckable(true);
    PinButton->setAutoRaise(true);
    PinButton->setFocusPolicy(Qt::NoFocus);   // a speed button: the keys pass it by
    PinButton->setText("Pin");
    PinButton->setToolTip("Keep Wizard open after command inserted to program text");
    StatusLabel = new QLabel("Done!", page);
    StatusLabel->setObjectName("StatusLabel");
    QFont bold = StatusLabel->font();
    bold.setBold(true);
    StatusLabel->setFont(bold);
    StatusLabel->setStyleSheet("color: green");
    MessageLabel = new QLabel(page);
    MessageLabel->setObjectName("MessageLabel");
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The caption stands above the field and not beside it, so the buddy is set by hand and AddRow
    // is not used.
    auto* label = new QLabel("C&ommand:", page);
    label->setBuddy(CommandEdit);
    auto* command = new QHBoxLayout;
    command->addWidget(CommandEdit, 1);
    command->addWidget(InsertBtn);
    command->addWidget(PinButton);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addLayout(command);
    layout->addWidget(StatusLabel);
    layout->addWidget(MessageLabel, 1);
    return page;
}

// Makes the report's widgets as children of the window, outside the pages, so that the report
// stays the same whichever step is shown. The constructor places them and folds them away.
void TCuttingWizardForm::BuildReport()
{
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    ReportLabel = new QLabel(" Report ", this);
    ShowInfoBtn = new QToolButton(this);
    ShowInfoBtn->setObjectName("ShowInfoBtn");
    ShowInfoBtn->setCheckable(true);
    ShowInfoBtn->setAutoRaise(true);
    // Without focus on click, the button does not take the caret from the field being edited, so
    // unfolding the report does not count as leaving that field.
    ShowInfoBtn->setFocusPolicy(Qt::NoFocus);
    ShowInfoBtn->setArrowType(Qt::DownArrow);
    ShowInfoBtn->setToolTip("Show/hide detailed report");

    ReportListView = new QTreeWidget(this);
    ReportListView->setObjectName("ReportListView");
    // Hiding the root decoration makes the tree look like a plain two-column list.
    ReportListView->setRootIsDecorated(false);
    ReportListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReportListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Setting two labels also creates the second column, so this has to come before its width is
    // set.
    ReportListView->setHeaderLabels({"Item", "Value"});
    ReportListView->setColumnWidth(0, 150);
    ReportListView->setColumnWidth(1, 150);
    // Items are added in caption order, so item number and row number in TReportValues are the
    // same. The value column stays blank until a report is shown.
    for (const char* caption : wizards::ReportCaptions())
        new QTreeWidgetItem(ReportListView, QStringList{caption, QString()});
}

// Registers a field to be checked when the focus leaves it. The handler takes no arguments and
// reads its own edit, so the pair passed here must belong together. A field registered twice would
// still run only its first handler, as eventFilter stops at the first match.
void TCuttingWizardForm::ValidateOnExit(QLineEdit* edit, void (TCuttingWizardForm::*handler)())
{
    validated_.emplace_back(edit, handler);
    edit->installEventFilter(this);
}

bool TCuttingWizardForm::eventFilter(QObject* watched, QEvent* event)
{
    // A field is left when the focus moves to another control of the window;
    // a message box or another window taking the focus does not count.
    if (event->type() == QEvent::FocusOut && !refocusing_) {
        // The cast is valid because the event type was tested first. The popup reason covers a
        // field's own context menu, which takes the focus only for a while.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (const auto& [edit, handler] : validated_)
                if (edit == watched) {
                    (this->*handler)();
                    break;
                }
    }
    // The event is passed on even after a handler has run, so the edit still does its own work on
    // losing the focus.
    return QDialog::eventFilter(watched, event);
}

void TCuttingWizardForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, while the button rule needs applying only the first
    // time.
    if (!FirstShow) return;
    FirstShow = false;
    platform::ApplyPlainButtonRule({InsertBtn, CancelBtn, NextBtn, BackBtn, HelpBtn});
}

// Replaces QDialog's own reject, which would end with code 0. In the modal case done(2) ends the
// exec in RunModal, which then leaves the caller's record untouched.
void TCuttingWizardForm::reject()
{
    // Cancel, Esc and the close box: the modal caller sees 2; the modeless
    // wizard goes and the main window unticks its command.
    if (Result)
        done(2);
    else
        TurnOff();
}

void TCuttingWizardForm::TurnOff()
{
    // A modal wizard is not the one the main window keeps track of, so there is nothing to report.
    // For the modeless one this method neither hides nor deletes the window itself; it only tells
    // the host that the cutting wizard is no longer to be visible.
    if (Result) return;
    host_.WizardVisibilityChanged(TWizardKind::Cutting, false);
}
