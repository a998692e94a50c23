/*
 * Runs one registration as an insert on the shared macros table, with data-bound controls writing
 * straight into the pending record. The constructor binds the controls and starts the insert; OK
 * posts it, which sets off the data module's number checks and file renames, and only then has the
 * host write the source. When that write fails, the steps are taken back in reverse and the typed
 * values are put into a fresh insert. Every other way out cancels the pending record, in reject or
 * at the latest in the destructor.
 */
#include "machdata/MacroRegForm.h"

#include "machdata/AddGroupForm.h"
#include "machdata/MacroLibraryHost.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBEdit.h"
#include "machdata/dbctrls/DBImage.h"
#include "machdata/dbctrls/DBLookupListBox.h"
#include "machdata/dbctrls/DBMemo.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/BitmapButtons.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/ScreenCentre.h"
#include "platform/TextUtil.h"
#include "platform/SettingsKey.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using machdata::DataSetState;

namespace {

const std::string kFoldersKey = platform::SettingsKey("Folders");
constexpr const char* kLoadPictureValue = "Load Picture";

// The folder the picture dialog starts in: the one remembered (none when the
// key or value is missing); the installation folder when it cannot be read.
std::string PictureFolder()
{
    platform::Registry reg;
    std::string folder;
    try {
        if (reg.OpenKeyReadOnly(kFoldersKey)) folder = reg.ReadString(kLoadPictureValue);
    } catch (const platform::RegistryError&) {
        folder = platform::InstallDir();
    }
    reg.CloseKey();
    return folder;
}

// Remembers the chosen picture's folder, with its closing separator.
void RememberPictureFolder(const std::string& file)
{
    platform::Registry reg;
    // Failing to open or create the key only means that the folder is not remembered; loading the
    // picture goes on.
    if (!reg.OpenKey(kFoldersKey, true)) return;
    reg.WriteString(kLoadPictureValue, platform::ExtractFilePath(file));
    reg.CloseKey();
}

} // namespace

TMacroRegForm::TMacroRegForm(QWidget* owner, TMacrosDataModule& data, TMacroLibraryHost& host)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      data_(data), host_(host)
{
    setWindowTitle("Register Macro-Program");
    NumberDBEdit = new machdata::DBEdit(this);
    NameDBEdit = new machdata::DBEdit(this);
    GroupDBLookupListBox = new machdata::DBLookupListBox(this);
    DescriptionDBMemo = new machdata::DBMemo(this);
    DescriptionDBMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    DescriptionDBMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DescriptionDBMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DescriptionDBMemo->SetWantTabs(true);
    PreviewDBImage = new machdata::DBImage(this);
    PreviewDBImage->setMinimumSize(160, 120);
    PreviewDBImage->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    PreviewDBImage->setBackgroundRole(QPalette::Base);
    PreviewDBImage->setAutoFillBackground(true);
    LoadBtn = new QPushButton("Load...", this);
    PasteBtn = new QPushButton("Paste", this);
    NewBtn = new QPushButton("&Add group", this);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);
    for (QPushButton* b : {LoadBtn, PasteBtn, NewBtn}) b->setFixedHeight(platform::kDialogButtonHeight);

    const auto labelFor = [this](const char* text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        // The buddy is what receives the focus when the label's underlined letter is pressed with
        // Alt, as with N for the number.
        label->setBuddy(buddy);
        return label;
    };
    auto* numbers = new QGridLayout;
    numbers->addWidget(labelFor("&Number:", NumberDBEdit), 0, 0);
    numbers->addWidget(NumberDBEdit, 0, 1);
    numbers->addWidget(labelFor("Na&me:", NameDBEdit), 1, 0);
    numbers->addWidget(NameDBEdit, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(numbers);
    left->addWidget(labelFor("Macroprogram group:", GroupDBLookupListBox));
    left->addWidget(GroupDBLookupListBox, 1);
    auto* groupRow = new QHBoxLayout;
    groupRow->addStretch();
    groupRow->addWidget(NewBtn);
    left->addLayout(groupRow);

    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(LoadBtn);
    pictureButtons->addWidget(PasteBtn);
    pictureButtons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(labelFor("Macro Preiview:", PreviewDBImage));
    right->addWidget(PreviewDBImage, 1);
    right->addLayout(pictureButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(labelFor("Parameters &Description:", DescriptionDBMemo));
    layout->addWidget(DescriptionDBMemo, 2);
    layout->addLayout(platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn}));

    // Each call places its second widget right after its first, so the pairs must stay in this
    // chained order. The chain visits the group and picture buttons before the description, unlike
    // the order in which the widgets were created.
    setTabOrder(NumberDBEdit, NameDBEdit);
    setTabOrder(NameDBEdit, GroupDBLookupListBox);
    setTabOrder(GroupDBLookupListBox, NewBtn);
    setTabOrder(NewBtn, LoadBtn);
    setTabOrder(LoadBtn, PasteBtn);
    setTabOrder(PasteBtn, DescriptionDBMemo);
    setTabOrder(DescriptionDBMemo, OkBtn);
    setTabOrder(OkBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    connect(OkBtn, &QPushButton::clicked, this, &TMacroRegForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMacroRegForm::CancelBtnClick);
    connect(LoadBtn, &QPushButton::clicked, this, &TMacroRegForm::LoadBtnClick);
    connect(PasteBtn, &QPushButton::clicked, this, &TMacroRegForm::PasteBtnClick);
    connect(NewBtn, &QPushButton::clicked, this, &TMacroRegForm::NewBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMacroRegForm::HelpBtnClick);

    machdata::DataSource* source = &data_.MacrosDataSource;
    NumberDBEdit->SetDataSource(source);
    NumberDBEdit->SetDataField("Number");
    NameDBEdit->SetDataSource(source);
    NameDBEdit->SetDataField("Name");
    GroupDBLookupListBox->SetDataSource(source);
    GroupDBLookupListBox->SetDataField("GroupName");
    DescriptionDBMemo->SetDataSource(source);
    DescriptionDBMemo->SetDataField("Description");
    PreviewDBImage->SetDataSource(source);
    PreviewDBImage->SetDataField("SmallPicture");
    // Inserting also fires the module's OnNewRecord handler, which sets ProcedureID to -1. It
    // comes after the bindings, so that all five controls are already attached when the new record
    // starts.
    data_.MacrosTable->Insert();
    FormCreate();
    resize(520, 440);
}

// The state test tells an abandoned record from a finished one: after a successful OK or a reject
// the table is no longer inserting, and nothing is cancelled. It matters when the dialog is
// destroyed without being closed first.
TMacroRegForm::~TMacroRegForm()
{
    // A macro-program not stored by OK goes with the dialog.
    if (data_.MacrosTable->State() == DataSetState::Insert) data_.MacrosTable->Cancel();
}

void TMacroRegForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn, LoadBtn, PasteBtn, NewBtn});
}

// Selecting the whole text lets the next typed digit replace the refused number.
void TMacroRegForm::StayOnNumber()
{
    NumberDBEdit->setFocus();
    NumberDBEdit->selectAll();
}

// The row is posted before the file is written, because the post is what asks about a number in
// use and moves that number's old source to its backup name. Saving first would write over the old
// source before the user had agreed.
void TMacroRegForm::OkBtnClick()
{
    machdata::Table& macros = *data_.MacrosTable;
    // Without an active program there would be no source to save, so nothing is posted.
    // UpdateRecord comes before the values are read, so that the record has what the controls
    // hold.
    if (!host_.HasActiveProgram() || !macros.UpdateRecord()) return;
    // The copy is taken before the post, since after it the table may stand on another row. It
    // serves twice on failure: to find the stored row and to refill the new record.
    const machdata::RecordValues typed = machdata::WritableValues(macros);
    // The stored number names the file, so a number typed with leading zeros
    // still finds its source later.
    const int number = data_.MacrosTableNumber->AsInteger();
    // A number in use is given up only when the user agrees; the
    // macro-program it replaces comes back if the registration fails.
    if (!machdata::PostOrKeep(macros, this)) {
        // Calling this again after the table's own OnPostError handler is harmless, as the first
        // call empties both the list of rows and the list of renames.
        data_.PutBackReplaced();
        StayOnNumber();
        return;
    }
    if (!host_.SaveActiveProgramAs(data_.SourcePath(number))) {
        // No macro-program without its source: the new row goes again, and
        // the entries come back for another try.
        DeleteStoredRow(typed);
        // The new row must be gone before this call. Otherwise two rows would hold the number, and
        // DeleteStoredRow could meet the replaced one first if group, number and name all agree.
        data_.PutBackReplaced();
        machdata::InsertWith(macros, typed);
        StayOnNumber();
        return;
    }
    accept();
}

void TMacroRegForm::DeleteStoredRow(const machdata::RecordValues& values)
{
    // Found by its key on a table of its own: the library's view may be
    // filtered so that the new row is not its current one.
    machdata::Table& macros = *data_.MacrosTable;
    // This local table has none of the module's event handlers, so its delete passes no guard and
    // shows no message. It also leaves the position of the shared table alone.
    machdata::Table rows(macros.GetDatabase(), macros.Def());
    rows.Open();
    // Record numbers run from 1 up to and including RecordCount.
    for (int recNo = 1; recNo <= rows.RecordCount(); ++recNo) {
        rows.SetRecNo(recNo);
        // Only group, number and name decide; other fields, such as a description or a picture,
        // count as equal without being compared. The values must therefore include those keys, as
        // an empty list would match the first row.
        const bool same = std::all_of(values.begin(), values.end(), [&rows](const auto& v) {
            const std::string& name = v.first->Name();
            return (name != "GroupNo" && name != "Number" && name != "Name") ||
                   machdata::CompareValues(rows.FieldByName(name).Value(), v.second) == 0;
        });
        if (same) {
            // The search stops at the first match, so one row at most is removed and the loop
            // never goes on over changed record numbers.
            rows.Delete();
            return;
        }
    }
}

void TMacroRegForm::CancelBtnClick() { reject(); }

// Escape and the window's close button end up here as well as the Cancel button. The record is
// dropped before the base class closes the dialog, so whoever runs the dialog finds the table out
// of its insert.
void TMacroRegForm::reject()
{
    data_.MacrosTable->Cancel();
    QDialog::reject();
}

void TMacroRegForm::LoadBtnClick()
{
    platform::FileDialogRequest request;
    request.title = "Load Picture";
    request.defaultExt = "BMP";
    request.filter = "Bitmap File (*.BMP)|*.BMP|Windows MetaFile (*.WMF)|*.WMF|All Files (*.*)|*.*";
    request.initialDir = PictureFolder();
    request.owner = this;
    const std::vector<std::string> chosen = platform::RunFileDialog(request);
    // An empty list means the user backed out; the picture and the remembered folder stay as they
    // were.
    if (chosen.empty()) return;
    // The folder is stored before the picture is loaded, so it is remembered even when the chosen
    // file turns out to be no usable picture.
    RememberPictureFolder(chosen.front());
    PreviewDBImage->LoadPicture(chosen.front());
}

void TMacroRegForm::PasteBtnClick() { PreviewDBImage->PasteFromClipboard(); }

// The group dialog works on the same data module, whose GroupsTable is also the lookup set behind
// this dialog's group list. The pending macro-program stays in its insert meanwhile.
void TMacroRegForm::NewBtnClick()
{
    TAddGroupForm dialog(this, data_);
    dialog.exec();
}

void TMacroRegForm::HelpBtnClick()
{
    platform::ShowHelpTopic(
        platform::HelpTopicAddress(platform::InstallDir(), "vedidide.chm", "PE Registering Custom Macro.htm"));
}

// Centring waits for the base class's show handling. The focus is set on every showing, so typing
// begins with the number.
void TMacroRegForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::CentreOnScreen(this);
    NumberDBEdit->setFocus();
}
