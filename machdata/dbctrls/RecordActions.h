#pragma once
// What the data-aware controls and dialogs say when a table refuses
// something, the question before a record is deleted, and a post that keeps
// what was typed when it is refused.
#include "machdata/db/FieldValue.h"

#include <exception>
#include <utility>
#include <vector>

class QWidget;

namespace machdata {

// Shows the error's text in an error box.
void ShowDataError(const std::exception& error, QWidget* owner);
// "Delete record?"; true when the user answers OK.
bool ConfirmDeleteRecord(QWidget* owner);

class Field;
class Table;

// The values of the current record's writable fields, to fill a new record
// with later.
using RecordValues = std::vector<std::pair<Field*, FieldValue>>;
RecordValues WritableValues(Table& table);
// Starts a new record holding the values.
void InsertWith(Table& table, const RecordValues& values);

// Posts the table's pending record. When the post is refused (by a guard,
// which has said why, or by the database, whose reason is shown here), a new
// record is started holding the same values, so nothing typed is lost, and
// false is returned. Also false, with nothing changed, when a control cannot
// store what was typed.
bool PostOrKeep(Table& table, QWidget* owner);

} // namespace machdata
