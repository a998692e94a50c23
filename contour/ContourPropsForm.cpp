// The dialog's frame and its General page: loading a contour, the window's
// place, OK, Apply, Cancel and Help.
#include "contour/ContourPropsForm.h"

#include "contour/Contour.h"
#include "contour/ContourPropsHost.h"
#include "drawing/DrawDocument.h"
#include "drawing/FieldDecimals.h"
#include "geometry/GeomEntity.h"
#include "langdef/LangDefFile.h"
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
#include "tasks/SafetyLevelCheck.h"
#include "tasks/TaskNames.h"
#include "tasks/TaskStateChange.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The constructor restores the window's place from this key and the destructor writes it back, so
// both must use the same string.
const char* const kPlacementKey = "Windows\\Contour Properties";

// The help page of each tab, in tab order.
const char* const kHelpTopics[] = {"TransContPropsGen.htm",     "TransContPropsManApp.htm",
                                   "TransContPropsAutoApp.htm", "TransContPropsAutoEsc.htm",
                                   "TransContPropsManEsc.htm",  "TransContPropsTech.htm"};

} // namespace

// The dialog works on two contours: WorkContour, a private copy made here and filled by
// SetContour, and Contour, the caller's own, which stays unset until then. Pages are filled from
// the copy, and the Apply methods carry its data over to Contour. host_ may be null, and every use
// of it in this code is guarded.
TContourPropsForm::TContourPropsForm(QWidget* owner, TContourPropsHost* host)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      WorkContour(std::make_unique<TContour>("", "")),
      host_(host)
{
    setObjectName("ContourPropsForm");
    setWindowTitle("Contour Properties");

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    // Every tab in sight with its whole caption: the dialog is as wide as
    // the tabs need.
    PageControl->tabBar()->setElideMode(Qt::ElideNone);
    // Without scroll buttons the tab bar cannot shrink below its tabs, which is what makes the
    // tabs set the dialog's width.
    PageControl->tabBar()->setUsesScrollButtons(false);
    // Both manual pages come from the same BuildManualPage, so each record must know its direction
    // before it is handed over.
    ManApproach.approach = true;
    ManEscape.approach = false;
    GeneralTabSheet = BuildGeneralPage();
    ManApproachTabSheet = BuildManualPage(ManApproach);
    AutoApproachTabSheet = BuildAutoApproachPage();
    AutoEscapeTabSheet = BuildAutoEscapePage();
    ManEscapeTabSheet = BuildManualPage(ManEscape);
    TechnologyTabSheet = BuildTechnologyPage();
    // Read only after BuildManualPage has run on both records, as these are second pointers to the
    // same lists.
    ManApproachListView = ManApproach.List;
    ManEscListView = ManEscape.List;
    // The order of these calls fixes each tab's index, and HelpBtnClick uses that index to pick
    // from kHelpTopics. A tab added or moved here needs the same change in that table.
    PageControl->addTab(GeneralTabSheet, "General");
    PageControl->addTab(ManApproachTabSheet, "Manual approach");
    PageControl->addTab(AutoApproachTabSheet, "Auto approach");
    PageControl->addTab(AutoEscapeTabSheet, "Auto escape");
    PageControl->addTab(ManEscapeTabSheet, "Manual escape");
    PageControl->addTab(TechnologyTabSheet, "Technologic commands");

    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    ApplyBtn = new QPushButton("Apply", this);
    ApplyBtn->setObjectName("ApplyBtn");
    // Push buttons in a QDialog are auto-default unless told otherwise, and would take Enter over
    // when focused. Turning it off leaves Enter to OK, the default button.
    ApplyBtn->setAutoDefault(false);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    OkBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, ApplyBtn, HelpBtn}));

    connect(OkBtn, &QPushButton::clicked, this, &TContourPropsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ApplyBtn, &QPushButton::clicked, this, &TContourPropsForm::ApplyBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TContourPropsForm::HelpBtnClick);
    // The pages turn from any field.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // The remainder wraps from the last page to the first: with six tabs, index 5 gives (5 + 1) %
    // 6 = 0.
    connect(next, &QShortcut::activated, this,
            [this] { PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count()); });
    // Qt reports Tab pressed with Shift as Key_Backtab, so a sequence built on Key_Tab would not
    // catch this stroke.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previous, &QShortcut::activated, this, [this] {
        // Adding count - 1 steps back without going negative: from index 0 of six, (0 + 5) % 6 =
        // 5. A plain 0 - 1 would leave -1 after the remainder in C++.
        PageControl->setCurrentIndex((PageControl->currentIndex() + PageControl->count() - 1) % PageControl->count());
    });
    // The list is refilled each time its page comes up, because other pages change the commands it
    // is drawn from: ApplyGeneral, for one, writes feeds into the working copy's motion commands.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (PageControl->currentWidget() == TechnologyTabSheet) FillTechList();
    });

    // FormCreate: plain buttons unless pictures are wanted; the place the
    // window was left at.
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, ApplyBtn, HelpBtn});
    // Comes last, when all children and the layout exist, so that the saved place is applied to
    // the finished window.
    platform::ApplyFormPlacement(kPlacementKey, *this);
}

// The base QDialog is still whole while this body runs, so the window's geometry can still be
// read. It runs however the dialog was closed.
TContourPropsForm::~TContourPropsForm() { platform::WriteFormPlacement(kPlacementKey, *this); }

// Runs the dialog modally on a form that lives on the stack, so the contour must stay alive until
// this returns. The result tells only whether OK closed the dialog: what Apply wrote before a
// Cancel stays in the contour although false is returned.
bool TContourPropsForm::Edit(TContour& contour, TContourPropsHost* host, QWidget* owner)
{
    TContourPropsForm form(owner, host);
    form.SetContour(&contour);
    return form.exec() == QDialog::Accepted;
}

// Creates the fields empty; FillGeneral gives them their values later. The page has no parent at
// first and is taken over by the tab widget in addTab, while the fields belong to the page. host_
// must already be set, as the wizard button's state depends on it.
QWidget* TContourPropsForm::BuildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName("GeneralTabSheet");
    auto edit = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        return e;
    };
    auto label = [page](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, page);
        // The buddy is what makes the ampersand in a caption work: Alt with that letter moves the
        // focus to the field.
        l->setBuddy(buddy);
        return l;
    };
    ContourNameEdit = edit("ContourNameEdit");
    ContourDescriptEdit = edit("ContourDescriptEdit");
    ContourStateComboBox = new QComboBox(page);
    ContourStateComboBox->setObjectName("ContourStateComboBox");
    // The order of the items is the stored state: FillGeneral uses the contour's state as the
    // index, and ApplyGeneral turns the index back into a state. Reordering them would change the
    // meaning of contours already marked.
    ContourStateComboBox->addItems({"Not Marked", "Marked for Translation", "Translated to Program"});
    ContourDepthEdit = edit("ContourDepthEdit");
    DepthPerPassEdit = edit("DepthPerPassEdit");
    DefaultFeedEdit = edit("DefaultFeedEdit");
    DefaultSpindleEdit = edit("DefaultSpindleEdit");
    ContourStateLabel = label("Contour &state:", ContourStateComboBox);
    SideCuttingLabel = new QLabel("Side cutting", page);
    auto* sideBevel = new QFrame(page);
    sideBevel->setFrameShape(QFrame::HLine);
    sideBevel->setFrameShadow(QFrame::Sunken);
    SideCuttingBevel = sideBevel;
    ContourDepthLabel = label("Contour dep&th:", ContourDepthEdit);
    DepthPerPassLabel = label("Depth per &pass:", DepthPerPassEdit);
    DefaultFeedLabel = label("&Feedrate:", DefaultFeedEdit);
    DefaultSpindleLabel = label("Spindle sp&eed:", DefaultSpindleEdit);
    CuttingWizardButton = new QPushButton("&Wizard...", page);
    CuttingWizardButton->setObjectName("CuttingWizardButton");
    CuttingWizardButton->setToolTip("Opens Cutting Wizard");
    CuttingWizardButton->setAutoDefault(false);
    // Decided once, when the page is built. With no host or no wizard to call, the button stays
    // grey.
    CuttingWizardButton->setEnabled(host_ && host_->CuttingWizard());
    connect(CuttingWizardButton, &QPushButton::clicked, this, &TContourPropsForm::CuttingWizardButtonClick);

    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(new QLabel("<b>Contour information</b>", page), row++, 0, 1, 4);
    grid->addWidget(label("Contour &name:", ContourNameEdit), row, 0);
    grid->addWidget(ContourNameEdit, row++, 1, 1, 3);
    grid->addWidget(label("Contour &description:", ContourDescriptEdit), row, 0);
    grid->addWidget(ContourDescriptEdit, row++, 1, 1, 3);
    grid->addWidget(ContourStateLabel, row, 0);
    grid->addWidget(ContourStateComboBox, row++, 1, 1, 3);
    grid->addWidget(SideCuttingLabel, row, 0);
    grid->addWidget(SideCuttingBevel, row++, 1, 1, 3);
    grid->addWidget(ContourDepthLabel, row, 0);
    grid->addWidget(ContourDepthEdit, row, 1);
    grid->addWidget(DepthPerPassLabel, row, 2);
    grid->addWidget(DepthPerPassEdit, row++, 3);
    grid->addWidget(new QLabel("<b>Default cutting conditions</b>", page), row++, 0, 1, 4);
    grid->addWidget(DefaultFeedLabel, row, 0);
    grid->addWidget(DefaultFeedEdit, row, 1);
    grid->addWidget(DefaultSpindleLabel, row, 2);
    grid->addWidget(DefaultSpindleEdit, row++, 3);
    grid->addWidget(CuttingWizardButton, row++, 3);
    // By now row is 9, one past the wizard button's row. The empty row takes all spare height,
    // which keeps the fields together at the top.
    grid->setRowStretch(row, 1);
    return page;
}

// Loads a contour into the dialog. The copy must be made first, since the pages and ShowLength
// read WorkContour, and the host is then given the copy, so that the drawing shows edits before
// they are applied. A null contour only clears the target and leaves the fields and the copy as
// they were.
void TContourPropsForm::SetContour(TContour* contour)
{
    TechElementIndex = 0;
    Contour = contour;
    if (!contour) return;
    WorkContour->Assign(*contour, false);
    if (host_) host_->ShowContour(WorkContour.get());
    FillGeneral();
    FillManualList(ManApproach);
    FillManualList(ManEscape);
    FillAuto();
    SetHighlight(true);
    FillTechList();
    Redraw();
}

// Shows the working copy's values, and for a member of a pocket also locks or hides what does not
// apply to it. Nothing here shows those controls again, so a form that has held a pocket member
// keeps them hidden.
void TContourPropsForm::FillGeneral()
{
    const TContour& c = *WorkContour;
    ContourNameEdit->setText(QString::fromStdString(c.name));
    ContourDescriptEdit->setText(QString::fromStdString(c.description));
    ContourStateComboBox->setCurrentIndex(c.state);
    ShowLength(ContourDepthEdit, c.depth);
    ShowLength(DepthPerPassEdit, c.depthPerPass);
    ShowRate(DefaultFeedEdit, c.cutCond.feed);
    ShowRate(DefaultSpindleEdit, c.cutCond.spindle);
    if (c.pocketMember) {
        // A pocket's boundary or island: the pocket decides these.
        ContourStateLabel->setEnabled(false);
        ContourStateComboBox->setEnabled(false);
        // The hidden fields were filled above all the same, and need to be: ValidateGeneral still
        // checks them and ApplyGeneral still reads its values from them.
        for (QWidget* w : std::initializer_list<QWidget*>{SideCuttingLabel, SideCuttingBevel, ContourDepthLabel,
                                                          ContourDepthEdit, DepthPerPassLabel, DepthPerPassEdit,
                                                          DefaultFeedLabel, DefaultFeedEdit, DefaultSpindleLabel,
                                                          DefaultSpindleEdit})
            w->hide();
        // A hidden tab keeps its index, so the Technology page is still number 5 and its help
        // topic still matches.
        for (QWidget* tab : {ManApproachTabSheet, ManEscapeTabSheet, AutoApproachTabSheet, AutoEscapeTabSheet})
            PageControl->setTabVisible(PageControl->indexOf(tab), false);
    }
}

// --- Numbers ----------------------------------------------------------------------

void TContourPropsForm::ConversionError(QLineEdit* edit, const std::string& message)
{
    // Climbs from the field to the page that holds it: indexOf gives -1 for any widget that is not
    // a page. Turning to that page first means the user sees the field the message is about.
    for (QWidget* w = edit->parentWidget(); w; w = w->parentWidget())
        if (PageControl->indexOf(w) >= 0) PageControl->setCurrentWidget(w);
    platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    edit->setFocus();
    edit->selectAll();
}

// Reads a field and, on a bad entry, reports it through ConversionError before returning false.
// Callers therefore just stop and need no message of their own. The value is left untouched on
// failure.
bool TContourPropsForm::Number(QLineEdit* edit, double& value)
{
    try {
        value = platform::FieldNumber(*edit);
        return true;
    } catch (const platform::ConvertError& e) {
        ConversionError(edit, e.what());
        return false;
    }
}

// The number of decimals follows the units of the working copy's drawing, so the copy must have
// been assigned before lengths are shown.
void TContourPropsForm::ShowLength(QLineEdit* edit, double value) const
{
    platform::ShowNumber(*edit, value, FieldLengthDecimals(UnitsOf(WorkContour->drawing)));
}

void TContourPropsForm::ShowRate(QLineEdit* edit, double value) { platform::ShowNumber(*edit, value, FieldRateDecimals); }

// Drops the fraction towards zero rather than rounding: 2.9 gives 2 and -2.9 gives -2. On a bad
// entry the value keeps what it had.
bool TContourPropsForm::Integer(QLineEdit* edit, int& value)
{
    double number = 0;
    if (!Number(edit, number)) return false;
    value = static_cast<int>(std::trunc(number));
    return true;
}

// --- General page ---------------------------------------------------------------------

bool TContourPropsForm::ValidateGeneral()
{
    // Turns back to the General page first, because OK runs this check from whichever page is
    // open. It always returns false, so a caller can return its result directly.
    auto refuse = [this](QLineEdit* edit, const std::string& message = platform::LoadStr(274)) {
        PageControl->setCurrentWidget(GeneralTabSheet);
        platform::ShowMessage(message, platform::AppTitle(), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        edit->setFocus();
        return false;
    };
    double depth = 0, perPass = 0, value = 0;
    if (!Number(ContourDepthEdit, depth)) return false;
    if (depth < 0) return refuse(ContourDepthEdit);
    if (!Number(DepthPerPassEdit, perPass)) return false;
    // A pass of 0 is accepted only when there is no depth to cut: depth 0 with pass 0 goes
    // through, while depth 5 with pass 0 is refused.
    if (perPass < 0 || (perPass <= 0 && depth != 0)) return refuse(DepthPerPassEdit);
    // A pass so thin that the translation would be refused. A pocket's
    // boundary or island has no passes of its own (and no edits to mend).
    if (const TDepthPasses passes = CountDepthPasses(depth, perPass);
        !WorkContour->pocketMember && passes.numbers && !WorkContour->PassesFit(passes))
        return refuse(DepthPerPassEdit, platform::Format(platform::LoadStr(1342).c_str(),
                                                         platform::FloatToStr(passes.count).c_str(),
                                                         platform::FloatToStr(depth).c_str()));
    // An empty field is valid and means the contour has no feed of its own; ApplyGeneral stores it
    // as 0.
    if (!DefaultFeedEdit->text().isEmpty()) {
        if (!Number(DefaultFeedEdit, value)) return false;
        if (value < 0) return refuse(DefaultFeedEdit);
    }
    if (!DefaultSpindleEdit->text().isEmpty() && !Number(DefaultSpindleEdit, value)) return false;
    return true;
}

// Writes the General page to the real contour and then brings the working copy into line. A
// refused name or description is reported and skipped while the rest is still applied, so the
// contour may keep its old name after this returns. The numbers are expected to have passed
// ValidateGeneral.
void TContourPropsForm::ApplyGeneral()
{
    if (!Contour) return;
    TContour& c = *Contour;
    const unsigned warning = platform::MB_OK | platform::MB_ICONEXCLAMATION;

    const std::string name = ContourNameEdit->text().toStdString();
    // The checks run only for a changed name; otherwise the duplicate search would find the
    // contour itself among the drawing's tasks.
    if (name != c.name) {
        const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;
        std::string fault;
        if (name.find('&') != std::string::npos)
            fault = platform::LoadStr(272);
        else if (c.drawing && FindTask(c.drawing->Tasks, name) != -1)
            fault = platform::Format(platform::LoadStr(239).c_str(), name.c_str());
        else
            // A name that would break its marker comments could never be found
            // in the program again.
            fault = TaskNameFault(name, lang);
        if (!fault.empty()) {
            platform::ShowMessage(fault, platform::AppTitle(), warning, this);
        } else {
            // Its text in the program follows, also while the program's
            // window is closed.
            if (host_) host_->RenameTaskText(c.name, name);
            c.name = name;
        }
    }

    ProgEdit::TProgramEditModel* editor = host_ ? host_->ProgramEditor() : nullptr;
    // The state goes through SetChosenTaskState rather than being assigned, and is read back from
    // the contour at the end of this method. The editor is null when there is no host.
    SetChosenTaskState(c, static_cast<int8_t>(ContourStateComboBox->currentIndex()), editor, this);

    const std::string description = ContourDescriptEdit->text().toStdString();
    if (description != c.description) {
        if (const std::string fault = TaskDescriptionFault(description); !fault.empty())
            platform::ShowMessage(fault, platform::AppTitle(), warning, this);
        else
            c.description = description;
    }

    double value = 0;
    // A field that does not parse leaves the stored value alone.
    if (platform::TryFieldNumber(*ContourDepthEdit, value)) c.depth = value;
    if (platform::TryFieldNumber(*DepthPerPassEdit, value)) c.depthPerPass = value;

    double feed = 0;
    // Any feed but 0 is the contour's own: one too small to print is
    // written at the smallest that prints, and the translation says so.
    const bool ownFeed = !DefaultFeedEdit->text().isEmpty() &&
                         platform::TryFieldNumber(*DefaultFeedEdit, feed) && feed != 0;
    const TLangDefFile* lang = host_ ? host_->LangDef() : nullptr;
    // The feed for motions that have none: the language's default in the drawing's units or,
    // without a language, the default the working copy carries.
    const double languageFeed = lang ? lang->DefaultFeedInUnits(UnitsOf(c.drawing)) : WorkContour->defaultFeed;
    c.cutCond.feed = ownFeed ? feed : 0;
    // An own feed replaces that of every motion command. Without one, only motions whose feed is
    // practically zero get the default: 0.0004 is replaced, 0.01 is kept. The commands changed are
    // the working copy's; ApplyTechnology is what copies the entities to the real contour.
    for (TGeomEntity* element : WorkContour->Elements()) {
        TTechCommandArray* commands = element->GetTechCommands(WorkContour.get());
        if (!commands) continue;
        for (auto& command : *commands) {
            if (command->type != TTechCommand::Motion) continue;
            if (ownFeed)
                command->prm2 = feed;
            else if (std::fabs(command->prm2) < 0.001)
                command->prm2 = languageFeed;
        }
    }

    double spindle = 0;
    // An empty or unreadable spindle field is stored as 0.
    c.cutCond.spindle = DefaultSpindleEdit->text().isEmpty() ||
                                !platform::TryFieldNumber(*DefaultSpindleEdit, spindle)
                            ? 0
                            : spindle;
    // The working copy follows, so that a locate keeps what was applied.
    WorkContour->name = c.name;
    WorkContour->description = c.description;
    WorkContour->state = c.state;
    WorkContour->depth = c.depth;
    WorkContour->depthPerPass = c.depthPerPass;
    WorkContour->cutCond = c.cutCond;
}

// --- Applying ----------------------------------------------------------------------------

void TContourPropsForm::ApplyAutoApproach()
{
    WorkContour->CalcApproach();
    if (Contour) Contour->AssignAutoApproach(*WorkContour);
}

void TContourPropsForm::ApplyAutoEscape()
{
    WorkContour->CalcEscape();
    if (Contour) Contour->AssignAutoEscape(*WorkContour);
}

// Copies the working copy's entities, with their commands, to the real contour. The first command
// of each element that has any gets nf set to 1 beforehand, so the mark is carried over too.
void TContourPropsForm::ApplyTechnology()
{
    if (!Contour) return;
    for (TGeomEntity* element : WorkContour->Elements()) {
        TTechCommandArray* commands = element->GetTechCommands(WorkContour.get());
        if (commands && !commands->empty()) commands->front()->nf = 1;
    }
    // The highlight belongs to the dialog's display. It is taken off around the copy so that it
    // does not end up in the real contour, and put back because the dialog may stay open.
    SetHighlight(false);
    Contour->AssignEntities(*WorkContour, true);
    SetHighlight(true);
}

// Applies every page, whichever is open. ApplyGeneral has to come before ApplyTechnology, since it
// writes the feeds into the working copy's commands that the latter copies. The host is told once,
// after everything is in place.
void TContourPropsForm::ApplyAll()
{
    ApplyGeneral();
    if (Contour) {
        Contour->AssignManualApproach(*WorkContour);
        Contour->AssignManualEscape(*WorkContour);
    }
    ApplyAutoApproach();
    ApplyAutoEscape();
    ApplyTechnology();
    Applied();
}

void TContourPropsForm::Applied()
{
    if (Contour && host_) host_->ContourApplied(*Contour, !Contour->pocketMember);
}

void TContourPropsForm::Redraw()
{
    if (host_) host_->Redraw();
}

// Takes over what is typed on the open page, and returns false if that page refuses it. The
// General page has nothing to store: its fields are read directly by ValidateGeneral and
// ApplyGeneral.
bool TContourPropsForm::StoreActivePage()
{
    QWidget* page = PageControl->currentWidget();
    if (page == ManApproachTabSheet) return StoreManual(ManApproach);
    if (page == ManEscapeTabSheet) return StoreManual(ManEscape);
    if (page == AutoApproachTabSheet) return StoreAutoApproach();
    if (page == AutoEscapeTabSheet) return StoreAutoEscape();
    if (page == TechnologyTabSheet) return StoreTechCommand();
    return true;
}

void TContourPropsForm::OkBtnClick()
{
    // A field that holds no number keeps the dialog open on it: closing would
    // drop what the user typed there.
    if (!StoreActivePage()) return;
    // All checks come before ApplyAll, so a refusal on one page does not leave the others already
    // applied.
    if (!ValidateGeneral() || !ValidateAutoApproach() || !ValidateAutoEscape()) return;
    ApplyAll();
    Redraw();
    // Has to follow ApplyAll, because it reads the levels from the real contour and not from the
    // fields, and to precede accept, so that the message still has the open dialog as its parent.
    WarnOfLevelsInTheWork();
    accept();
}

void TContourPropsForm::WarnOfLevelsInTheWork()
{
    // Any level is taken, but one the rapid moves would run at in the
    // contour's work is said at once: translation refuses the contour until
    // it is raised. A pocket's outline or island has no rapids of its own.
    if (!Contour || Contour->pocketMember || !Contour->drawing) return;
    const TRapidLevels levels = RapidLevelsOf(*Contour->drawing, host_ ? host_->LangDef() : nullptr);
    if (const std::string warning = TaskLevelWarning(*Contour, levels); !warning.empty())
        platform::ShowMessage(warning, platform::AppTitle(), platform::MB_OK | platform::MB_ICONWARNING, this);
}

// Applies the open page only and leaves the dialog open. Each branch returns when its page is
// refused, so the host is told and the drawing redrawn only after something was applied.
void TContourPropsForm::ApplyBtnClick()
{
    QWidget* page = PageControl->currentWidget();
    if (page == GeneralTabSheet) {
        if (!ValidateGeneral()) return;
        ApplyGeneral();
    } else if (page == ManApproachTabSheet) {
        if (!StoreManual(ManApproach)) return;
        if (Contour) Contour->AssignManualApproach(*WorkContour);
    } else if (page == ManEscapeTabSheet) {
        if (!StoreManual(ManEscape)) return;
        if (Contour) Contour->AssignManualEscape(*WorkContour);
    } else if (page == AutoApproachTabSheet) {
        if (!ValidateAutoApproach() || !StoreAutoApproach()) return;
        ApplyAutoApproach();
    } else if (page == AutoEscapeTabSheet) {
        if (!ValidateAutoEscape() || !StoreAutoEscape()) return;
        ApplyAutoEscape();
    } else if (page == TechnologyTabSheet) {
        if (!StoreTechCommand()) return;
        ApplyTechnology();
    }
    Applied();
    Redraw();
}

void TContourPropsForm::CuttingWizardButtonClick()
{
    if (!host_) return;
    // The wizard's answer goes into the fields only. It reaches the contour through OK or Apply,
    // and Cancel drops it. No answer leaves the fields as they are.
    if (const auto cond = AskCuttingWizard(host_->CuttingWizard(), this, host_->LangDef(),
                                           UnitsOf(Contour ? Contour->drawing : nullptr))) {
        ShowRate(DefaultFeedEdit, cond->feed);
        ShowRate(DefaultSpindleEdit, cond->spindle);
    }
}

void TContourPropsForm::HelpBtnClick()
{
    // currentIndex is -1 when no page is current; the lower bound keeps the table index valid.
    const int page = std::max(0, PageControl->currentIndex());
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", kHelpTopics[page]));
}

// OK, Cancel and the window's close button all end here, which makes it the one place for closing
// work. The host still holds the pointer to the working copy given in SetContour, and that copy is
// destroyed with the form.
void TContourPropsForm::done(int result)
{
    // FormClose: the element shown loses its highlight, and the drawing shows
    // the real contour again unless a point is being picked for it.
    SetHighlight(false);
    if (!Locating && host_) host_->ShowContour(Contour);
    QDialog::done(result);
}
