/*
 * Shows the macro-program library in a modeless window whose grids, navigators, picture and
 * description are all bound to the data module's two data sources. The picture and the description
 * use the same source as the macro-program grid, so they follow its current record without code
 * here. Showing the window takes a pause on the after-scroll handlers. Hiding it settles unsaved
 * edits in both tables and then gives the pause back, whichever way the window was closed.
 */
#include "machdata/BrowseMacroForm.h"

#include "machdata/LibraryPictures.h"
#include "machdata/MacroLibraryHost.h"
#include "machdata/dbctrls/DBGrid.h"
#include "machdata/dbctrls/DBImage.h"
#include "machdata/dbctrls/DBMemo.h"
#include "machdata/dbctrls/DBNavigator.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using machdata::DataSetState;
using machdata::DBNavigator;

// The data module is held through a QPointer, which turns null when the module is destroyed, so
// later methods test it before use. The host is a plain reference and must outlive the dialog.
TBrowseMacroForm::TBrowseMacroForm(QWidget* owner, TMacrosDataModule& data, TMacroLibraryHost& host)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowContextHelpButtonHint | Qt::WindowStaysOnTopHint),
      data_(&data), host_(host)
{
    setWindowTitle("Browse Macro Library");
    setModal(false);

    GroupsDBGrid = new machdata::DBGrid(this);
    GroupsDBGrid->SetColumns({{"Name", "Name", 180, true}});
    GroupsDBNavigator = new DBNavigator(this);
    // The hints are matched to the buttons by position, so their order matters.
    GroupsDBNavigator->SetHints({"Move to previous group", "Move to next group", "Add a new group",
                                 "Delete selected group", "Edit selected group", "Save changes", "Discard changes",
                                 "Refresh group list"});
    MacrosDBGrid = new machdata::DBGrid(this);
    MacrosDBGrid->SetColumns({{"Number", "O", 30}, {"Name", "", 200}, {"GroupName", "Group", 160}});
    // The numbers of the library have four digits.
    MacrosDBGrid->setColumnWidth(0, std::max(MacrosDBGrid->columnWidth(0), fontMetrics().horizontalAdvance("9999") + 12));
    GroupsDBGrid->horizontalHeader()->setStretchLastSection(true);
    MacrosDBNavigator = new DBNavigator(this);
    MacrosDBNavigator->SetHints({"Move to previous macro-program", "Move to next macro-program",
                                 "Add a new macro-program", "Delete selected macro-program",
                                 "Edit selected macro-program", "Save changes", "Discard changes",
                                 "Refresh macro-program list"});
    for (machdata::DBGrid* grid : {GroupsDBGrid, MacrosDBGrid}) {
        grid->SetEditable(true);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    PreviewDBImage = new machdata::DBImage(this);
    PreviewDBImage->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Room for a standard macro-program's picture as it is drawn.
    const int frame = 2 * PreviewDBImage->frameWidth();
    // The frame takes its width from both sides, so a frame one pixel wide makes the minimum 302
    // by 182 for a 300 by 180 picture.
    PreviewDBImage->setMinimumSize(machdata::kLibraryPictureSize + QSize(frame, frame));
    PreviewDBImage->setBackgroundRole(QPalette::Base);
    PreviewDBImage->setAutoFillBackground(true);
    DescriptionDBMemo = new machdata::DBMemo(this);
    DescriptionDBMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    DescriptionDBMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DescriptionDBMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextBtn = new QPushButton("&View Source", this);
    CutBtn = new QPushButton("C&ut", this);
    CopyBtn = new QPushButton("&Copy", this);
    PasteBtn = new QPushButton("&Paste", this);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "Close", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    for (QPushButton* b : {TextBtn, CutBtn, CopyBtn, PasteBtn}) {
        b->setFixedHeight(platform::kDialogButtonHeight);
        // Push buttons in a QDialog are auto-default, so without this Enter could press one of
        // these.
        b->setAutoDefault(false);
    }

    // The buddy receives the focus when the label's underlined letter is pressed with Alt.
    const auto labelFor = [this](const char* text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    auto* left = new QVBoxLayout;
    left->addWidget(labelFor("Macro-Program &groups:", GroupsDBGrid));
    left->addWidget(GroupsDBGrid, 2);
    left->addWidget(GroupsDBNavigator);
    left->addSpacing(6);
    left->addWidget(labelFor("&Macro-Programs:", MacrosDBGrid));
    left->addWidget(MacrosDBGrid, 3);
    auto* macroRow = new QHBoxLayout;
    macroRow->addWidget(MacrosDBNavigator);
    macroRow->addStretch();
    macroRow->addWidget(TextBtn);
    left->addLayout(macroRow);

    auto* clipboardRow = new QHBoxLayout;
    clipboardRow->addWidget(CutBtn);
    clipboardRow->addWidget(CopyBtn);
    clipboardRow->addWidget(PasteBtn);
    clipboardRow->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Macro preview:", this));
    right->addWidget(PreviewDBImage, 2);
    right->addLayout(clipboardRow);
    right->addSpacing(6);
    right->addWidget(labelFor("&Parameters &description:", DescriptionDBMemo));
    right->addWidget(DescriptionDBMemo, 3);

    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 3);
    panes->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(platform::NewButtonRow({OkBtn, HelpBtn}));
    resize(MacrosDBGrid->FullWidth() + 300, 520);

    connect(OkBtn, &QPushButton::clicked, this, &TBrowseMacroForm::OkBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "ProgBrowseMacro.htm"));
    });
    connect(TextBtn, &QPushButton::clicked, this, &TBrowseMacroForm::TextBtnClick);
    connect(CutBtn, &QPushButton::clicked, this, &TBrowseMacroForm::CutBtnClick);
    connect(CopyBtn, &QPushButton::clicked, this, &TBrowseMacroForm::CopyBtnClick);
    connect(PasteBtn, &QPushButton::clicked, this, &TBrowseMacroForm::PasteBtnClick);

    GroupsDBGrid->SetDataSource(&data.GroupsDataSource);
    GroupsDBNavigator->SetDataSource(&data.GroupsDataSource);
    MacrosDBGrid->SetDataSource(&data.MacrosDataSource);
    MacrosDBNavigator->SetDataSource(&data.MacrosDataSource);
    PreviewDBImage->SetDataSource(&data.MacrosDataSource);
    PreviewDBImage->SetDataField("SmallPicture");
    DescriptionDBMemo->SetDataSource(&data.MacrosDataSource);
    DescriptionDBMemo->SetDataField("Description");
    FormCreate();
    // The library as it is now.
    GroupsDBNavigator->BtnClick(DBNavigator::Refresh);
    MacrosDBNavigator->BtnClick(DBNavigator::Refresh);
}

// A pause still held at this point ends with its unique_ptr.
TBrowseMacroForm::~TBrowseMacroForm() = default;

void TBrowseMacroForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, HelpBtn, CutBtn, CopyBtn, PasteBtn, TextBtn});
}

void TBrowseMacroForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres on the first show only, so a window the user has moved keeps its place when it is
    // shown again.
    if (!centred_) {
        centred_ = true;
        platform::CentreOnScreen(this);
    }
    FormShow();
}

// The closing work hangs on the hide event, not on the Close button, so Escape and the title bar's
// button lead to it too.
void TBrowseMacroForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    FormClose();
}

void TBrowseMacroForm::FormShow()
{
    // Show events can come more than once, and the test on scrollPause_ keeps a second one from
    // taking another pause.
    if (data_ && !scrollPause_) scrollPause_ = std::make_unique<TMacrosDataModule::AfterScrollPause>(*data_);
}

void TBrowseMacroForm::FormClose()
{
    // Changes typed and not saved are saved, as moving to another record
    // would; what the library refuses is dropped, so no table stays in edit.
    if (data_) {
        // Each table is settled on its own, so a refusal in the groups table does not keep the
        // macro-programs table from being saved.
        for (machdata::Table* table : {data_->GroupsTable.get(), data_->MacrosTable.get()}) {
            // Starts as false so that an exception ends in Cancel just as a false result does.
            bool kept = false;
            try {
                kept = table->CheckBrowseMode();
            } catch (const std::exception& e) {
                machdata::ShowDataError(e, this);
            }
            if (!kept) table->Cancel();
        }
    }
    // Released last, so that the saves and cancels above still run while the after-scroll handlers
    // are held off.
    scrollPause_.reset();
}

void TBrowseMacroForm::CopyBtnClick() { PreviewDBImage->CopyToClipboard(); }

void TBrowseMacroForm::CutBtnClick() { PreviewDBImage->CutToClipboard(); }

void TBrowseMacroForm::PasteBtnClick() { PreviewDBImage->PasteFromClipboard(); }

void TBrowseMacroForm::TextBtnClick()
{
    // The path is built from the current record's number, so nothing happens when the table is
    // empty or the record is still being inserted. A stored record that is being edited is let
    // through.
    if (!data_ || data_->MacrosTable->IsEmpty() || data_->MacrosTable->State() == DataSetState::Insert) return;
    host_.ViewMacroSource(data_->SourcePath(data_->MacrosTableNumber->AsInteger()));
}

// Closing hides the window, and the hide event then runs FormClose, so this button needs no saving
// of its own.
void TBrowseMacroForm::OkBtnClick() { close(); }
