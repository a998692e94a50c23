/*
 * Carries text between a field and an editor. Typing goes through TextChanged, which starts the
 * record's edit, and Commit later writes the text in one go. modified_ marks text not yet written,
 * and showing_ marks changes made by ShowValue itself.
 */
#include "machdata/dbctrls/DBMemo.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/TextLink.h"
#include "machdata/dbctrls/RecordActions.h"


namespace machdata {

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(std::make_unique<TextLink<DBMemo>>(*this)), binding_(*link_)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

DBMemo::~DBMemo() = default;

void DBMemo::SetDataSource(DataSource* source)
{
    binding_.SetSource(source);
    ShowValue();
}

void DBMemo::SetDataField(const std::string& field)
{
    binding_.SetField(field);
    ShowValue();
}

void DBMemo::ShowValue()
{
    const Field* f = GetField();
    const QString text = f ? QString::fromStdString(f->AsString()) : QString();
    showing_ = true;
    // Setting equal text again would still move the caret to the start and drop the undo history.
    if (toPlainText() != text) setPlainText(text);
    showing_ = false;
    modified_ = false;
}

void DBMemo::TextChanged()
{
    if (showing_ || isReadOnly()) return;
    modified_ = true;
    const Table* table = binding_.GetTable();
    if (!GetField()) {
        ShowValue();
        return;
    }
    // Outside Browse no edit has to be started, so the typed text simply stays.
    if (table->State() != DataSetState::Browse) return;
    bool editing = false;
    try {
        editing = binding_.BeginEdit();
    } catch (const std::exception& e) {
        ShowDataError(e, this);
    }
    // A refused or failed edit puts the field's text back, which also clears modified_.
    if (!editing) ShowValue();
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Commit();
}

bool DBMemo::Commit()
{
    Field* f = GetField();
    if (!modified_ || !f) return true;
    const DataSetState state = binding_.GetTable()->State();
    if (state != DataSetState::Edit && state != DataSetState::Insert) return true;
    // Cleared before storing, because the field's notifications may come back to this memo; a
    // failure sets it again, so the text is kept and the next Commit retries.
    modified_ = false;
    try {
        f->SetAsString(toPlainText().toStdString());
    } catch (const std::exception& e) {
        modified_ = true;
        ShowDataError(e, this);
        setFocus();
        return false;
    }
    return true;
}

} // namespace machdata
