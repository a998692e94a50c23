#include "progedit/SearchFormParts.h"

#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/ProgramText.h"
#include "platform/RadioGroup.h"
#include "platform/Registry.h"
#include "platform/SettingsKey.h"
#include "platform/StringTable.h"
#include "progedit/ProgramEditModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace ProgEdit {

namespace {

std::string EditKey(const char* sub) { return platform::SettingsKey(std::string("ProgEdit\\") + sub); }

// Watches a box for the loss of its focus.
class TExitWatcher : public QObject {
public:
    TExitWatcher(QObject* parent, std::function<void()> onExit) : QObject(parent), onExit_(std::move(onExit)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut) return false;
        // A list dropping down takes the focus only for a moment, and another
        // window taking it is no move to another control. A box losing the
        // focus because its closed dialog is being destroyed is no longer
        // whole: it is left alone.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        auto* widget = static_cast<QWidget*>(watched);
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && widget->window()->isVisible())
            onExit_();
        return false;
    }

private:
    std::function<void()> onExit_;
};

} // namespace

std::string FindHistoryKey() { return EditKey("Find History"); }
std::string ReplaceHistoryKey() { return EditKey("Replace History"); }
std::string GoToHistoryKey() { return EditKey("Go to History"); }

QComboBox* NewHistoryBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // An editable box completes what is typed with the first entry that
    // begins with it, and Return then only accepts that completion: "G0"
    // would search for "G01". The box takes what was typed; an entry only
    // when it is picked from the list.
    box->setCompleter(nullptr);
    box->setMinimumWidth(220);
    return box;
}

void OnBoxExit(QComboBox* box, QObject* context, std::function<void()> onExit)
{
    box->installEventFilter(new TExitWatcher(context, std::move(onExit)));
}

void FocusBox(QComboBox* box)
{
    box->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* edit = box->lineEdit()) edit->selectAll();
}

bool ProgramTextAccepted(QComboBox* box, QWidget* dialog)
{
    const std::string fault = platform::ProgramTextFault(box->currentText().toStdString());
    if (fault.empty()) return true;
    platform::ShowMessage(fault, platform::LoadStr(902), platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog);
    FocusBox(box);
    return false;
}

void TSearchOptions::Create(QWidget* parent)
{
    CaseCheckBox = new QCheckBox("&Case sensitive", parent);
    CaseCheckBox->setObjectName("CaseCheckBox");
    WordCheckBox = new QCheckBox("&Whole words only", parent);
    WordCheckBox->setObjectName("WordCheckBox");
    DirectionGroup = new platform::TRadioGroup("Direction", {"Forwar&d", "&Backward"}, parent);
    DirectionGroup->setObjectName("DirectionGroup");
    OriginGroup = new platform::TRadioGroup("Origin", {"&From cursor", "&Entire scope"}, parent);
    OriginGroup->setObjectName("OriginGroup");
}

void TSearchOptions::Read()
{
    platform::Registry reg;
    try {
        if (!reg.OpenKeyReadOnly(SearchKey())) throw platform::RegistryError("no search settings");
        CaseCheckBox->setChecked(reg.ReadBool("Case Sensitive"));
        WordCheckBox->setChecked(reg.ReadBool("Whole Word"));
        DirectionGroup->SetItemIndex(reg.ReadInteger("Direction"));
        OriginGroup->SetItemIndex(reg.ReadInteger("Origin"));
    } catch (const platform::RegistryError&) {
        CaseCheckBox->setChecked(true);
        DirectionGroup->SetItemIndex(1);
        OriginGroup->SetItemIndex(1);
    }
}

void TSearchOptions::Write(const std::string& findText) const
{
    platform::Registry reg;
    reg.OpenKey(SearchKey(), true);
    reg.WriteString("Find Text", findText);
    reg.WriteBool("Case Sensitive", CaseCheckBox->isChecked());
    reg.WriteBool("Whole Word", WordCheckBox->isChecked());
    reg.WriteInteger("Direction", DirectionGroup->ItemIndex());
    reg.WriteInteger("Origin", OriginGroup->ItemIndex());
    reg.CloseKey();
}

void TDialogButtons::Create(QDialog* dialog, const char* helpPage)
{
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", dialog);
    OkBtn->setObjectName("OkBtn");
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", dialog);
    CancelBtn->setObjectName("CancelBtn");
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", dialog);
    HelpBtn->setObjectName("HelpBtn");
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    QObject::connect(CancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    const std::string page = helpPage;
    QObject::connect(HelpBtn, &QPushButton::clicked, dialog, [page] {
        platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", page));
    });
}

} // namespace ProgEdit
