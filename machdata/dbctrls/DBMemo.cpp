#include "machdata/dbctrls/DBMemo.h"

#include "machdata/db/Table.h"
#include "platform/MessageService.h"

#include <exception>

namespace machdata {

class DBMemo::Link : public DataLink {
public:
    explicit Link(DBMemo& memo) : memo_(memo) {}
    void DataSetChanged() override { Refresh(); }
    void RecordMoved() override { Refresh(); }
    void FieldChanged(const Field*) override
    {
        if (!memo_.modified_) memo_.ShowValue();
    }
    bool UpdateData() override { return memo_.Commit(); }
    void TableGone() override
    {
        memo_.binding_.Forget();
        memo_.ShowValue();
    }

private:
    // Typed text survives only while the record it belongs to is being edited.
    void Refresh()
    {
        const Table* t = memo_.binding_.GetTable();
        if (!t || t->State() == DataSetState::Browse || t->State() == DataSetState::Inactive)
            memo_.modified_ = false;
        if (!memo_.modified_) memo_.ShowValue();
    }

    DBMemo& memo_;
};

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(std::make_unique<Link>(*this)), binding_(*link_)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextEdited(); });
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
    showing_ = true;
    setPlainText(f ? QString::fromStdString(f->AsString()) : QString());
    showing_ = false;
    modified_ = false;
}

void DBMemo::TextEdited()
{
    if (showing_ || isReadOnly() || !GetField()) return;
    const Table* table = binding_.GetTable();
    if (table->State() == DataSetState::Browse) {
        const QString typed = toPlainText();
        const int caret = textCursor().position();
        bool editing = false;
        try {
            editing = binding_.BeginEdit();
        } catch (const std::exception& e) {
            platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        }
        if (!editing) {
            ShowValue();
            return;
        }
        showing_ = true;
        setPlainText(typed);
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(caret, static_cast<int>(typed.size())));
        setTextCursor(cursor);
        showing_ = false;
    }
    modified_ = true;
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
    modified_ = false;
    try {
        f->SetAsString(toPlainText().toStdString());
    } catch (const std::exception& e) {
        modified_ = true;
        platform::ShowMessage(e.what(), {}, platform::MB_OK | platform::MB_ICONERROR, this);
        setFocus();
        return false;
    }
    return true;
}

} // namespace machdata
