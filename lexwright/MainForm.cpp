/*
 * Runs the main window of an editor that holds one language definition at a time and shows it on
 * four tabbed pages. Opening loads a file into a separate object, and ReplaceDocument then swaps
 * it in, refills the pages and clears the modified mark. Commands that would drop the current
 * document first pass SaveChangesQuery, and both ways of saving end in WriteLangDefFile. FileName,
 * Modified and LangDefFile are the state these paths share, while Filling marks the times when
 * code rather than the user sets the fields. FormCreate has to follow the constructor, since it
 * restores the window's placement and brings in the first document.
 */
#include "lexwright/MainForm.h"

#include "langdef/LangDefFile.h"
#include "lexwright/LdfWriter.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ProgramText.h"
#include "platform/Registry.h"
#include "platform/SafeSave.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "platform/SettingsKey.h"
#include "shell/AboutForm.h"
#include "shell/ProgramResources.h"
#include "shell/SplashForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace Lexwright {

namespace {

// Doubles as the mark of a document that has no file yet: saving under this name leads to the Save
// As dialog. The whole FileName is compared, so "/work/untitled.ldf" counts as an ordinary file.
constexpr const char* kUntitled = "untitled.ldf";
// The two keys below are built from this one during static initialisation, which runs in the order
// of definition, so it has to stay first.
const std::string kKey = platform::SettingsKey("Lexwright");
const std::string kFoldersKey = kKey + "\\Folders";
const std::string kPlacementKey = kKey + "\\Windows\\Main Window";

// These numbers are stored in the registry, so changing them would misread placements saved
// earlier.
enum : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

} // namespace

TMainForm::TMainForm(QWidget* owner)
    : QMainWindow(owner), MruList("Lexwright\\MRU"), Registry(std::make_unique<platform::Registry>())
{
    // The program's own pictures are part of its executable.
    if (const QString icon = shell::ProgramResource("AMainIcon"); QFile::exists(icon)) {
        QApplication::setWindowIcon(QIcon(icon));
        setWindowIcon(QIcon(icon));
    }
    // Used by UpdateTitle, so it has to be loaded before the first document is shown.
    StatusFormat = platform::LoadStr(109);
    InstallPath = platform::InstallDir();
    // An empty string stands for a cancelled dialog, and the callers test for that. Just the first
    // selected file is returned.
    RunFileDialog = [](QFileDialog& dialog) {
        return platform::ExecFileDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    CreateActions();
    CreateMenus();
    PageControl = new QTabWidget(this);
    PageControl->setDocumentMode(true);
    // The page pointers are kept because the View commands select a page by its widget.
    PageControl->addTab(SyntaxTabSheet = CreateSyntaxPage(), "Syntax");
    PageControl->addTab(GCodesTabSheet = CreateGCodesPage(), "G-Codes");
    PageControl->addTab(MCodesTabSheet = CreateMCodesPage(), "M-Codes");
    PageControl->addTab(KeywordsTabSheet = CreateKeywordsPage(), "Keywords");
    setCentralWidget(PageControl);
    StatusPanel = new QLabel(this);
    StatusPanel->setMinimumWidth(200);
    statusBar()->addWidget(StatusPanel, 1);
    OpenFileDialog = CreateFileDialog("Open File",
                                      {"Language description file (*.ldf *.xml)", "All files (*)"}, false);
    SaveFileDialog = CreateFileDialog("Save File As", {"Language description file (*.ldf)", "All files (*)"}, true);
    OpenPictureDialog = CreateFileDialog("Open", {"Bitmaps (*.bmp)"}, false);
    // CreateFileDialog sets "ldf" as the suffix, which would otherwise be added to a picture name
    // typed without one.
    OpenPictureDialog->setDefaultSuffix(QString());
    ConnectFields();
    // Leaving a Syntax field stores it; Ctrl+Del in any field edits its text.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
}

TMainForm::~TMainForm()
{
    // The trees go with the window's children, after the document: they must
    // not call back into a window that is half gone.
    for (QTreeWidget* tree : {GCodesTreeView, MCodesTreeView, KeywordsTreeView})
        QObject::disconnect(tree, nullptr, this, nullptr);
}

QFileDialog* TMainForm::CreateFileDialog(const QString& title, const QStringList& filters, bool save)
{
    // The window is the dialog's parent and deletes it. One dialog is created for each purpose and
    // used again, so callers set the folder before each run.
    auto* dialog = new QFileDialog(this, title);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters(filters);
    // A name typed without an extension gets this one: "mill" becomes "mill.ldf".
    dialog->setDefaultSuffix("ldf");
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet, while opening insists on an existing
    // file.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

void TMainForm::FormCreate()
{
    platform::SetAppTitle(platform::LoadStr(100));
    ReadPlacement();
    NewFileActionExecute();
    // Raised only after the first document is in, because FillPages lowers the flag when it is
    // done and would cancel one raised earlier.
    Filling = true;
    ShowGCodeFields(false);
    ShowGroupFields(false);
    ShowCaseFields(false);
    ShowGAddressFields(false);
    ShowMCodeFields(false);
    ShowMAddressFields(false);
    ShowKeywordSetFields(false);
    ShowKeywordFields(false);
    ShowTagFields(false);
    Filling = false;
}

QSize TMainForm::FirstStartSize()
{
    // The pages' needs are known once their fonts and style are settled.
    ensurePolished();
    // The larger value wins in each direction: a hint of 700 by 400 gives 700 by 480.
    return QSize(640, 480).expandedTo(sizeHint());
}

void TMainForm::ReadPlacement()
{
    const QRect firstStart(QPoint(0, 0), FirstStartSize());
    QRect bounds = firstStart;
    int state = wsNormal;
    try {
        // The key is created if it is missing. If it cannot be opened, the defaults set above
        // stand.
        if (Registry->OpenKey(kPlacementKey, true)) {
            const int top = Registry->ReadInteger("Top");
            const int left = Registry->ReadInteger("Left");
            const int height = Registry->ReadInteger("Height");
            const int width = Registry->ReadInteger("Width");
            state = Registry->ReadInteger("WindowState");
            // Assigned after all five reads have succeeded, so stored and default values are never
            // mixed.
            bounds = QRect(left, top, width, height);
        }
    } catch (const platform::RegistryError&) {
        // One missing value: the whole placement takes its defaults.
        bounds = firstStart;
        state = wsNormal;
    }
    // Closing has its own try block because it also has to happen after a failed read.
    try {
        Registry->CloseKey();
    } catch (const platform::RegistryError&) {
        // The created key is only a convenience; it is written again at close.
    }
    // Left and top place the frame, height and width the client area.
    move(bounds.topLeft());
    // Size and place are set before the maximised state, so that the window has normal bounds to
    // return to.
    resize(bounds.size());
    // A stored minimised state opens normal: a window that starts minimised
    // looks like a failed start.
    if (state == wsMaximized) setWindowState(Qt::WindowMaximized);
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FirstShow_) return;
    // Cleared before the call, so that a further show event arriving while FormShow reports an
    // unreadable file does not start it again.
    FirstShow_ = false;
    FormShow();
}

void TMainForm::FormShow()
{
    // A file that cannot be read is reported and does not stop the others.
    for (const QString& argument : CommandLineFiles) {
        const std::string file = argument.toStdString();
        // Each file that loads replaces the one before, so the last readable argument stays open,
        // while all that loaded enter the recent list.
        if (OpenLangDefFile(file)) MruList.AddFile(file);
    }
    // The splash window stays until the files are loaded. Clearing the pointer keeps it from
    // referring to a deleted object.
    delete SplashForm;
    SplashForm = nullptr;
}

void TMainForm::SetModified(bool value)
{
    // An unchanged value leaves the title alone, so code that changes FileName must call
    // UpdateTitle itself.
    if (value == Modified) return;
    Modified = value;
    UpdateTitle();
}

void TMainForm::UpdateTitle()
{
    // The title is the program's caption, the bare file name and a star for unsaved changes, as in
    // "caption - mill.ldf *".
    std::string title = platform::LoadStr(110);
    if (!FileName.empty()) title += " - " + platform::ExtractFileName(FileName);
    if (Modified) title += " *";
    setWindowTitle(QString::fromStdString(title));
    // Needs a document to be in place. The format text receives three ints in this order: G codes,
    // M codes, keyword sets.
    StatusPanel->setText(QString::fromStdString(platform::Format(
        StatusFormat.c_str(), static_cast<int>(LangDefFile->GCodes.size()),
        static_cast<int>(LangDefFile->MCodes.size()), static_cast<int>(LangDefFile->KeywordSets.size()))));
}

void TMainForm::ReplaceDocument(std::unique_ptr<TLangDefFile> document, const std::string& fileName)
{
    // The trees point into the old document: empty them before it goes.
    GCodesTreeView->clear();
    MCodesTreeView->clear();
    KeywordsTreeView->clear();
    FileName = fileName;
    // Takes ownership of the new document and destroys the old one. The pages are filled
    // afterwards because FillPages reads from LangDefFile.
    LangDefFile = std::move(document);
    FillPages();
    SetModified(false);
    // Not redundant: SetModified returns early if the old document was unmodified, and the title
    // would keep the old name.
    UpdateTitle();
}

bool TMainForm::OpenLangDefFile(const std::string& fileName)
{
    // Loading into a separate object leaves the current document and its pages untouched when the
    // file cannot be read.
    auto document = std::make_unique<TLangDefFile>(fileName);
    if (!document->Load(this)) return false;
    ReplaceDocument(std::move(document), fileName);
    return true;
}

void TMainForm::FillPages()
{
    const TLangDefFile& lang = *LangDefFile;
    // The syntax strings are program text.
    const auto text = [](QLineEdit* edit, const std::string& value) {
        edit->setText(QString::fromStdString(platform::FromProgramText(value)));
    };
    Filling = true;
    text(BlockEdit, lang.Block);
    text(MinBlockNumberEdit, lang.MinBlockNumber);
    text(MaxBlockNumberEdit, lang.MaxBlockNumber);
    text(MacroCallEdit, lang.MacroCall);
    text(ModalCallEdit, lang.ModalCall);
    text(MacroEdit, lang.Macro);
    text(RemarkBeginEdit, lang.RemarkBegin);
    text(RemarkEndEdit, lang.RemarkEnd);
    text(ProgStartEdit, lang.ProgStart);
    text(ProgEndEdit, lang.ProgEnd);
    text(AuxFuncEdit, lang.AuxFunc);
    // The numbers go through the same conversion as the program texts, which leaves plain digits
    // and signs as they are.
    text(DefaultFeedEdit, platform::FloatToStr(lang.DefaultFeed));
    text(DefaultSpindleEdit, platform::FloatToStr(lang.DefaultSpindle));
    text(BeforeDecPointEdit, std::to_string(lang.DecPointBefore));
    text(AfterDecPointEdit, std::to_string(lang.DecPointAfter));
    DecimalPointCheckBox->setChecked(lang.UseDecPoint);
    CaseSensCheckBox->setChecked(lang.CaseSens);
    AddSpacesCheckBox->setChecked(lang.AddSpaces);
    ModalCodesCheckBox->setChecked(lang.ModalCodes);
    ModalAddressesCheckBox->setChecked(lang.ModalAddresses);
    // Lowered before the trees are filled, and left false whatever it was on entry.
    Filling = false;
    FillGCodeTree();
    FillMCodeTree();
    FillKeywordTree();
}

// True means that the caller may go on: nothing was changed, the user declined to save, or the
// file was written. Cancelling, a field that cannot be stored and a failed save all return false.
bool TMainForm::SaveChangesQuery()
{
    // A value typed into a Syntax field belongs to the document being asked about.
    if (!CommitSyntaxField()) return false;
    if (!Modified) return true;
    const int answer = platform::ShowMessage(platform::Format(platform::LoadStr(106).c_str(), FileName.c_str()),
                                             platform::LoadStr(110),
                                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION, this);
    if (answer == platform::IDCANCEL) return false;
    // Modified stays set here. It is cleared when a new document comes in, so a user who then
    // cancels the file dialog still has the unsaved changes marked.
    if (answer == platform::IDNO) return true;
    // A document that was not written stays, and so does the command's reason to stop.
    if (FileName.empty() || FileName == kUntitled) return SaveFileAsActionExecute();
    return WriteLangDefFile();
}

void TMainForm::NewFileActionExecute()
{
    // The question comes before the new document is made, since the old one is destroyed by the
    // swap.
    if (!SaveChangesQuery()) return;
    ReplaceDocument(std::make_unique<TLangDefFile>(kUntitled), kUntitled);
}

std::string TMainForm::ReadDialogFolder(const char* value)
{
    std::string folder;
    try {
        if (Registry->OpenKeyReadOnly(kFoldersKey)) {
            folder = Registry->ReadString(value);
            Registry->CloseKey();
        }
    } catch (const platform::RegistryError&) {
        // A failed read leaves the key open, so it is closed here as well.
        Registry->CloseKey();
    }
    // Until a folder was chosen, the bundled definitions are the place to look.
    return folder.empty() ? platform::ResolvePath(InstallPath, "LangDef") : folder;
}

void TMainForm::WriteDialogFolder(const char* value, const std::string& file)
{
    try {
        if (!Registry->OpenKey(kFoldersKey, true)) return;
        std::string folder = platform::ExtractFilePath(file);
        // The trailing slash goes, so "/work/ldf/" is stored as "/work/ldf". The length test keeps
        // the root "/" from becoming empty, which ReadDialogFolder would take as no folder chosen.
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        Registry->WriteString(value, folder);
        Registry->CloseKey();
    } catch (const platform::RegistryError&) {
        // The folder is only a convenience for the next dialog.
    }
}

void TMainForm::OpenFileActionExecute()
{
    if (!SaveChangesQuery()) return;
    OpenFileDialog->setDirectory(QString::fromStdString(ReadDialogFolder("Open File")));
    const std::string file = RunFileDialog(*OpenFileDialog);
    if (file.empty()) return;
    // The folder is remembered even if the file then fails to load; the recent list takes only
    // files that did load.
    WriteDialogFolder("Open File", file);
    if (OpenLangDefFile(file)) MruList.AddFile(file);
}

void TMainForm::MRU5Click(QAction* item)
{
    if (!SaveChangesQuery()) return;
    // The position of the menu item is also the index into MruList, so both must keep the same
    // order.
    const auto it = std::find(MRUItems.begin(), MRUItems.end(), item);
    if (it == MRUItems.end()) return;
    const std::string file = MruList.GetFile(static_cast<int>(it - MRUItems.begin()));
    if (file.empty()) return;
    if (OpenLangDefFile(file)) MruList.AddFile(file);
}

void TMainForm::FileMenuItemClick() { ShowRecentFileItems(MruList, MRUItems, MRUSeparator); }

void TMainForm::SaveFileActionExecute()
{
    // The field being edited may hold a value not yet stored. If it cannot be stored, nothing is
    // written.
    if (!CommitSyntaxField()) return;
    if (!FileName.empty() && FileName != kUntitled)
        WriteLangDefFile();
    else
        SaveFileAsActionExecute();
}

bool TMainForm::SaveFileAsActionExecute()
{
    // Repeated here because this command can also be chosen directly, without passing through
    // SaveFileActionExecute.
    if (!CommitSyntaxField()) return false;
    SaveFileDialog->setDirectory(QString::fromStdString(ReadDialogFolder("Save File")));
    // Only the bare name is proposed, so it applies to the folder set just before and not to the
    // one the document came from.
    SaveFileDialog->selectFile(QString::fromStdString(platform::ExtractFileName(FileName)));
    const std::string file = RunFileDialog(*SaveFileDialog);
    if (file.empty()) return false;
    WriteDialogFolder("Save File", file);
    // The document keeps its name until it has been written under the new one.
    const std::string previous = FileName;
    // WriteLangDefFile takes its target from FileName, so the new name has to be in place before
    // the call and is taken back if writing fails.
    FileName = file;
    if (!WriteLangDefFile()) {
        FileName = previous;
        return false;
    }
    LangDefFile->FileName = file;
    // Needed although WriteLangDefFile clears the modified mark: for an unmodified document that
    // changes nothing, and the title would keep the old name.
    UpdateTitle();
    return true;
}

bool TMainForm::WriteLangDefFile()
{
    const std::string caption = platform::LoadStr(110);
    // The repair changes the document itself, so it has to come before formatting, and it remains
    // even if the save then fails. The fields below are brought into line with it.
    const TBlockNumberRepair repair = RepairBlockNumbers(*LangDefFile);
    Filling = true;
    if (repair.Minimum) {
        platform::ShowMessage(platform::LoadStr(113), caption, platform::MB_OK | platform::MB_ICONERROR, this);
        MinBlockNumberEdit->setText(QString::fromStdString(LangDefFile->MinBlockNumber));
    }
    if (repair.Maximum) {
        platform::ShowMessage(platform::LoadStr(114), caption, platform::MB_OK | platform::MB_ICONERROR, this);
        MaxBlockNumberEdit->setText(QString::fromStdString(LangDefFile->MaxBlockNumber));
    }
    Filling = false;

    std::string error;
    // On failure Modified keeps its value, so unsaved changes are still asked about later, and the
    // false result stops a close or a replacement that was waiting for the save.
    if (!platform::SaveFileSafely(FileName, FormatLangDefFile(*LangDefFile), BackupFileName(FileName), error)) {
        platform::ShowMessage(platform::LoadStr(105) + "\n\n" + error, caption,
                              platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    SetModified(false);
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open. The placement is stored only once the close is
    // certain.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery() { return SaveChangesQuery(); }

void TMainForm::FormClose()
{
    try {
        if (!Registry->OpenKey(kPlacementKey, true)) return;
        // The states are flags that can be combined. A window minimised from its maximised state
        // carries both and is stored as maximised.
        const Qt::WindowStates states = windowState();
        // A program closed while minimised comes back as it was before, not minimised.
        const int state = states & Qt::WindowMaximized ? wsMaximized : wsNormal;
        Registry->WriteInteger("WindowState", state);
        // The position includes the frame and the size does not, which matches the move and resize
        // calls in ReadPlacement.
        QRect bounds(pos(), size());
        if (states & (Qt::WindowMinimized | Qt::WindowMaximized)) {
            // Covers a window whose normal bounds have not been recorded yet. While it is
            // minimised or maximised, its present size must not be stored as the normal one.
            if (NormalWidth <= 0 || NormalHeight <= 0) RecordNormalBounds();
            bounds = QRect(NormalLeft, NormalTop, NormalWidth, NormalHeight);
        }
        Registry->WriteInteger("Top", bounds.top());
        Registry->WriteInteger("Left", bounds.left());
        Registry->WriteInteger("Height", bounds.height());
        Registry->WriteInteger("Width", bounds.width());
        Registry->CloseKey();
    } catch (const platform::RegistryError&) {
        // The placement is lost; closing goes on.
    }
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    // Recorded on entering either state, when the normal geometry differs from what is on the
    // screen. In the normal state FormClose reads the bounds directly.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) RecordNormalBounds();
}

void TMainForm::RecordNormalBounds()
{
    // The bounds the window returns to: its frame's place and its client size.
    const QRect normal = normalGeometry();
    // Without valid bounds the values recorded earlier are kept.
    if (!normal.isValid()) return;
    // The normal geometry leaves out the frame, so the frame's present offset is subtracted. With
    // the client area at (108,130) and the frame at (100,100) the offset is (8,30), and a normal
    // corner of (58,80) is stored as (50,50).
    const QPoint frame = normal.topLeft() - (geometry().topLeft() - pos());
    NormalTop = frame.y();
    NormalLeft = frame.x();
    NormalHeight = normal.height();
    NormalWidth = normal.width();
}

void TMainForm::HelpContentsActionExecute()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(InstallPath, "Plenwork.chm", "LDF.htm"), nullptr);
}

void TMainForm::HelpAboutActionExecute()
{
    // The About window looks below the installation's Bin folder; the builder
    // lives in its own folder beside it.
    TAboutForm about(this, "../Lexwright/Lexwright");
    about.exec();
}

// Goes through closeEvent, so leaving by the menu asks about changes and stores the placement just
// as closing the window does.
void TMainForm::ExitMenuItemClick() { close(); }

// Selecting by widget instead of by number keeps these commands right if the tabs are reordered.
void TMainForm::ViewSyntaxActionExecute() { PageControl->setCurrentWidget(SyntaxTabSheet); }
void TMainForm::ViewGCodeActionExecute() { PageControl->setCurrentWidget(GCodesTabSheet); }
void TMainForm::ViewMCodeActionExecute() { PageControl->setCurrentWidget(MCodesTabSheet); }
void TMainForm::ViewKeywordsActionExecute() { PageControl->setCurrentWidget(KeywordsTabSheet); }

} // namespace Lexwright
