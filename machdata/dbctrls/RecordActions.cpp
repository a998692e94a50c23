/*
 * Wraps the message boxes and record copying that surround a table operation; PostOrKeep combines
 * them by saving the values, posting, and refilling a new record after a refusal.
 */
#include "machdata/dbctrls/RecordActions.h"

#include "machdata/db/Table.h"

#include "platform/MessageService.h"


namespace machdata {

void ShowDataError(const std::exception& error, QWidget* owner)
{
    platform::ShowMessage(error.what(), {}, platform::MB_OK | platform::MB_ICONERROR, owner);
}

bool ConfirmDeleteRecord(QWidget* owner)
{
    return platform::ShowMessage("Delete record?", {}, platform::MB_OKCANCEL | platform::MB_ICONQUESTION, owner) ==
           platform::IDOK;
}

RecordValues WritableValues(Table& table)
{
    RecordValues values;
    for (int i = 0; i < table.FieldCount(); ++i) {
        Field& f = table.Fields(i);
        if (!f.ReadOnly()) values.emplace_back(&f, f.Value());
    }
    return values;
}

void InsertWith(Table& table, const RecordValues& values)
{
    table.Insert();
    // Insert can come back without having started a record; the values must not then go into the
    // current one.
    if (table.State() != DataSetState::Insert) return;
    for (const auto& [field, value] : values) field->SetValue(value);
}

bool PostOrKeep(Table& table, QWidget* owner)
{
    if (!table.UpdateRecord()) return false;
    // Copied after UpdateRecord has stored the typed text and before Post, which may leave the
    // record.
    const RecordValues typed = WritableValues(table);
    try {
        if (table.Post()) return true;
    } catch (const std::exception& e) {
        ShowDataError(e, owner);
    }
    if (table.State() == DataSetState::Browse) InsertWith(table, typed);
    return false;
}

} // namespace machdata
