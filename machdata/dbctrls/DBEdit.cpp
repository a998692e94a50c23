#include "machdata/dbctrls/DBEdit.h"

#include "machdata/db/Table.h"
#include "platform/MessageService.h"

#include <exception>

namespace machdata {

class DBEdit::Link : public DataLink {
public:
    explicit Link(DBEdit& edit) : edit_(edit) {}
    void DataSetChanged() override { Refresh(); }
    void RecordMoved() override { Refresh(); }
    void FieldChanged(const Field*) override
    {
        if (!edit_.modified_) edit_.ShowValue();
    }
    bool UpdateData() override { return edit_.Commit(); }
    void TableGone() override
    {
        edit_.table_ = nullptr;
        edit_.source_ = nullptr;
        edit_.ShowValue();
    }

private:
    // Typed text survives only while the record it belongs to is being edited.
    void Refresh()
    {
        const Table* t = edit_.table_;
        if (!t || t->State() == DataSetState::Browse || t->State() == DataSetState::Inactive)
            edit_.modified_ = false;
        if (!edit_.modified_) edit_.ShowValue();
    }

    DBEdit& edit_;
};

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(std::make_unique<Link>(*this))
{
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
    connect(this, &QLineEdit::editingFinished, this, [this] { EditingFinished(); });
}

DBEdit::~DBEdit()
{
    if (table_) table_->RemoveLink(link_.get());
}

void DBEdit::SetDataSource(DataSource* source)
{
    if (table_) table_->RemoveLink(link_.get());
    source_ = source;
    table_ = source ? source->dataSet : nullptr;
    if (table_) table_->AddLink(link_.get());
    modified_ = false;
    ShowValue();
}

void DBEdit::SetDataField(const std::string& field)
{
    field_ = field;
    modified_ = false;
    ShowValue();
}

Field* DBEdit::GetField() const { return table_ && !field_.empty() ? table_->FindField(field_) : nullptr; }

void DBEdit::ShowValue()
{
    const Field* f = GetField();
    setMaxLength(f && f->Type() == FieldType::String && f->Size() > 0 ? f->Size() : 32767);
    setText(f && table_->Active() ? QString::fromStdString(f->AsString()) : QString());
    modified_ = false;
}

void DBEdit::TextEdited()
{
    Field* f = GetField();
    if (!f) return;
    if (table_->State() == DataSetState::Browse) {
        const QString typed = text();
        const int caret = cursorPosition();
        bool editing = false;
        try {
            editing = source_->autoEdit && !f->ReadOnly() && table_->Edit();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        }
        if (!editing) {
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
    const DataSetState state = table_->State();
    if (state != DataSetState::Edit && state != DataSetState::Insert) return true;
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
