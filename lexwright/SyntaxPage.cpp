// The Syntax page: the language-wide settings, each stored when its field is
// left (the feed at every change, the switches at every click), and the page's
// panel kept in the middle of its sheet.
#include "lexwright/MainForm.h"

#include "langdef/LangDefFile.h"
#include "platform/Application.h"
#include "platform/MessageService.h"
#include "platform/NumberFormat.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace Lexwright {

namespace {

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// A whole number typed into edit; a text that does not convert shows its
// message and puts the focus back into the field (false).
bool ReadWholeNumber(QLineEdit* edit, int& value, QWidget* owner)
{
    try {
        value = platform::StrToInt(Text(edit));
        return true;
    } catch (const platform::ConvertError& error) {
        platform::ShowMessage(error.what(), platform::LoadStr(110), platform::MB_OK | platform::MB_ICONWARNING, owner);
        // After the focus change that is going on has ended.
        QTimer::singleShot(0, edit, [field = QPointer<QLineEdit>(edit)] {
            if (field) field->setFocus();
        });
        return false;
    }
}

void RefuseValue(int id, QWidget* owner)
{
    platform::ShowMessage(platform::LoadStr(id), platform::LoadStr(110), platform::MB_OK | platform::MB_ICONERROR,
                          owner);
}

} // namespace

bool TMainForm::StoreSyntaxText(QLineEdit* edit, std::string& stored)
{
    std::string text;
    if (!ReadProgramText(edit, stored, text)) return false;
    StoreValue(stored, std::move(text));
    return true;
}

bool TMainForm::StoreSyntaxText(QLineEdit* edit, const std::string& stored, void (TLangDefFile::*set)(std::string))
{
    std::string text;
    if (!ReadProgramText(edit, stored, text)) return false;
    // The setter keeps the text's length in step.
    if (text != stored) {
        (LangDefFile.get()->*set)(std::move(text));
        SetModified(true);
    }
    return true;
}

bool TMainForm::ProgStartEditExit() { return StoreSyntaxText(ProgStartEdit, LangDefFile->ProgStart); }
bool TMainForm::ProgEndEditExit() { return StoreSyntaxText(ProgEndEdit, LangDefFile->ProgEnd); }
bool TMainForm::AuxFuncEditExit() { return StoreSyntaxText(AuxFuncEdit, LangDefFile->AuxFunc); }
bool TMainForm::MacroCallEditExit() { return StoreSyntaxText(MacroCallEdit, LangDefFile->MacroCall); }
bool TMainForm::ModalCallEditExit() { return StoreSyntaxText(ModalCallEdit, LangDefFile->ModalCall); }

bool TMainForm::BlockEditExit()
{
    return StoreSyntaxText(BlockEdit, LangDefFile->Block, &TLangDefFile::SetBlock);
}

bool TMainForm::MacroEditExit()
{
    return StoreSyntaxText(MacroEdit, LangDefFile->Macro, &TLangDefFile::SetMacro);
}

bool TMainForm::RemarkBeginEditExit()
{
    return StoreSyntaxText(RemarkBeginEdit, LangDefFile->RemarkBegin, &TLangDefFile::SetRemarkBegin);
}

bool TMainForm::RemarkEndEditExit()
{
    return StoreSyntaxText(RemarkEndEdit, LangDefFile->RemarkEnd, &TLangDefFile::SetRemarkEnd);
}

bool TMainForm::MinBlockNumberEditExit()
{
    int value = 0;
    if (!ReadWholeNumber(MinBlockNumberEdit, value, this)) return false;
    if (value < 0) {
        RefuseValue(113, this);
        ShowStoredText(MinBlockNumberEdit, QString::fromStdString(LangDefFile->MinBlockNumber));
        return true;
    }
    StoreValue(LangDefFile->MinBlockNumber, std::to_string(value));
    return true;
}

bool TMainForm::MaxBlockNumberEditExit()
{
    int value = 0;
    if (!ReadWholeNumber(MaxBlockNumberEdit, value, this)) return false;
    int minimum = 0;
    try {
        minimum = platform::StrToInt(LangDefFile->MinBlockNumber);
    } catch (const platform::ConvertError& error) {
        platform::Application::ShowException(error.what());
        return true;
    }
    if (minimum >= value) {
        RefuseValue(114, this);
        ShowStoredText(MaxBlockNumberEdit, QString::fromStdString(LangDefFile->MaxBlockNumber));
        return true;
    }
    StoreValue(LangDefFile->MaxBlockNumber, std::to_string(value));
    return true;
}

namespace {

// Digits of the number format: one or more.
bool StoreDigits(QLineEdit* edit, int& field, TMainForm* form)
{
    int value = 0;
    if (!ReadWholeNumber(edit, value, form)) return false;
    if (value < 1) {
        RefuseValue(115, form);
        form->ShowStoredText(edit, QString::number(field));
        return true;
    }
    form->StoreValue(field, value);
    return true;
}

// A floating-point field; a text that is not a number goes to the exception
// box, and the field shows the value the document keeps.
bool StoreDouble(QLineEdit* edit, double& field, TMainForm* form)
{
    double value = 0;
    try {
        value = platform::StrToFloat(Text(edit));
    } catch (const platform::ConvertError& error) {
        platform::Application::ShowException(error.what());
        form->ShowStoredText(edit, QString::fromStdString(platform::FloatToStr(field)));
        return false;
    }
    form->StoreValue(field, value);
    return true;
}

} // namespace

bool TMainForm::BeforeDecPointEditExit() { return StoreDigits(BeforeDecPointEdit, LangDefFile->DecPointBefore, this); }
bool TMainForm::AfterDecPointEditExit() { return StoreDigits(AfterDecPointEdit, LangDefFile->DecPointAfter, this); }

bool TMainForm::DefaultSpindleEditExit() { return StoreDouble(DefaultSpindleEdit, LangDefFile->DefaultSpindle, this); }

void TMainForm::DefaultFeedEditChange()
{
    // The pages being filled show the model's own value.
    if (!Filling) StoreDouble(DefaultFeedEdit, LangDefFile->DefaultFeed, this);
}

namespace {

void StoreFlag(const QCheckBox* box, bool& flag, TMainForm* form)
{
    if (!form->Filling) form->StoreValue(flag, box->isChecked());
}

} // namespace

void TMainForm::CaseSensCheckBoxClick() { StoreFlag(CaseSensCheckBox, LangDefFile->CaseSens, this); }
void TMainForm::DecimalPointCheckBoxClick() { StoreFlag(DecimalPointCheckBox, LangDefFile->UseDecPoint, this); }
void TMainForm::AddSpacesCheckBoxClick() { StoreFlag(AddSpacesCheckBox, LangDefFile->AddSpaces, this); }
void TMainForm::ModalCodesCheckBoxClick() { StoreFlag(ModalCodesCheckBox, LangDefFile->ModalCodes, this); }
void TMainForm::ModalAddressesCheckBoxClick()
{
    StoreFlag(ModalAddressesCheckBox, LangDefFile->ModalAddresses, this);
}

bool TMainForm::SyntaxFieldExit(QLineEdit* edit)
{
    const std::pair<QLineEdit*, bool (TMainForm::*)()> handlers[] = {
        {ProgStartEdit, &TMainForm::ProgStartEditExit},
        {ProgEndEdit, &TMainForm::ProgEndEditExit},
        {AuxFuncEdit, &TMainForm::AuxFuncEditExit},
        {BlockEdit, &TMainForm::BlockEditExit},
        {MacroEdit, &TMainForm::MacroEditExit},
        {MacroCallEdit, &TMainForm::MacroCallEditExit},
        {ModalCallEdit, &TMainForm::ModalCallEditExit},
        {RemarkBeginEdit, &TMainForm::RemarkBeginEditExit},
        {RemarkEndEdit, &TMainForm::RemarkEndEditExit},
        {MinBlockNumberEdit, &TMainForm::MinBlockNumberEditExit},
        {MaxBlockNumberEdit, &TMainForm::MaxBlockNumberEditExit},
        {BeforeDecPointEdit, &TMainForm::BeforeDecPointEditExit},
        {AfterDecPointEdit, &TMainForm::AfterDecPointEditExit},
        {DefaultSpindleEdit, &TMainForm::DefaultSpindleEditExit},
    };
    for (const auto& [field, handler] : handlers) {
        if (field != edit) continue;
        const bool stored = (this->*handler)();
        if (stored) edit->setModified(false);
        return stored;
    }
    return true;
}

bool TMainForm::CommitSyntaxField()
{
    auto* edit = qobject_cast<QLineEdit*>(focusWidget());
    if (!edit || !edit->isModified()) return true;   // nothing typed since it was stored
    return SyntaxFieldExit(edit);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+Del in a text field deletes text there, not the selected item.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (qobject_cast<QLineEdit*>(watched) &&
            QKeySequence(key->keyCombination()) == DeleteItemAction->shortcut())
            event->accept();
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the field for another control of the window; a menu or
        // another window taking the focus for a while is not leaving it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            SyntaxFieldExit(edit);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace Lexwright
