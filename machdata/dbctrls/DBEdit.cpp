/*
 * Ties a line edit to one field of a table's current record. Typing puts a browsing table into
 * edit and marks the box as modified; Commit later converts the text and stores it in the field.
 * ShowValue goes the other way and discards typed text.
 */
#include "machdata/dbctrls/DBEdit.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/TextLink.h"
#include "platform/MessageService.h"

#include <exception>

namespace machdata {

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), link_(std::make_unique<TextLink<DBEdit>>(*this)), binding_(*link_)
{
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { EditingFinished(); });
}

DBEdit::~DBEdit() = default;

void DBEdit::SetDataSource(DataSource* source)
{
    binding_.SetSource(source);
    ShowValue();
}

void DBEdit::SetDataField(const std::string& field)
{
    binding_.SetField(field);
    ShowValue();
}

void DBEdit::ShowValue()
{
    const Field* f = GetField();
    // The limit is set before the text, as setText would cut a longer value to the old limit.
    setMaxLength(f && f->Type() == FieldType::String && f->Size() > 0 ? f->Size() : 32767);
    setText(f ? QString::fromStdString(f->AsString()) : QString());
    modified_ = false;
}

void DBEdit::TextEdited()
{
    const Table* table = binding_.GetTable();
    if (!GetField()) return;
    if (table->State() == DataSetState::Browse) {
        // Starting the edit sends notices that may redraw the box, so the text and caret are saved
        // here and put back afterwards.
        const QString typed = text();
        const int caret = cursorPosition();
        bool editing = false;
        try {
            editing = binding_.BeginEdit();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        }
        if (!editing) {
            // If the edit was refused, the box returns to the field's value.
            ShowValue();
            return;
        }
        setText(typed);
        setCursorPosition(caret);
    }
    modified_ = true;
}

void DBEdit::EditingFinished()
{
    // Return in a dialog goes on to its default button, which commits itself.
    if (hasFocus()) return;
    Commit();
}

bool DBEdit::Commit()
{
    Field* f = GetField();
    if (!modified_ || !f) return true;
    const DataSetState state = binding_.GetTable()->State();
    if (state != DataSetState::Edit && state != DataSetState::Insert) return true;
    // Cleared before the store and set again on failure, so refused text is tried again at the
    // next commit.
    modified_ = false;
    try {
        f->SetAsString(text().toStdString());
    } catch (const std::exception& e) {
        modified_ = true;
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        setFocus();
        selectAll();
        return false;
    }
    return true;
}

} // namespace machdata
