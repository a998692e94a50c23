#pragma once
// A table with a current record, as the machining data and its dialogs use it:
// first/next/locate, record number and count, look-up fields, a detail table
// following a master's current record, a filter, and append/insert/edit with
// post and cancel. Events let the owner guard operations: an event that calls
// Abort() ends the operation silently (the operation returns false).
//
// Rows keep a stable order: by the index field names when set, else by the
// primary key, then in storage order, so "first record" and "record number"
// are the same on every run. The table must not outlive its Database.
#include "machdata/db/Database.h"
#include "machdata/db/DataLink.h"
#include "machdata/db/Field.h"
#include "machdata/db/Filter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace machdata {

enum class DataSetState { Inactive, Browse, Edit, Insert };

class Table;
using TableEvent = std::function<void(Table&)>;

// Called by an event handler: ends the table operation under way without a
// further message.
[[noreturn]] void Abort();

class Table {
public:
    Table(Database& database, TableDef def);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& Def() const { return def_; }
    const std::string& TableName() const { return def_.name; }
    Database& GetDatabase() const { return *db_; }

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index) { return *fields_[static_cast<std::size_t>(index)]; }
    Field* FindField(const std::string& name) const;
    Field& FieldByName(const std::string& name) const;   // DatabaseError when missing

    // Structure set up before or after Open.
    void SetLookupDataSet(const std::string& lookupField, Table* source);
    void SetMaster(Table* master, const std::string& masterField, const std::string& detailField);
    Table* Master() const { return master_; }
    void SetIndexFieldNames(const std::string& names);    // "Name;Number"
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetFilter(const std::string& text);              // DatabaseError when malformed
    const std::string& FilterText() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    // Reads the rows again, keeping the current record where it still shows.
    void Refresh();

    // The cursor. Record numbers count from 1.
    int RecordCount() const { return static_cast<int>(view_.size()); }
    bool IsEmpty() const { return view_.empty(); }
    int RecNo() const;
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Moves to the first shown record whose field equals value exactly; false,
    // not moving, when there is none.
    bool Locate(const std::string& field, const FieldValue& value);

    // Editing the current record.
    DataSetState State() const { return state_; }
    bool Modified() const { return modified_; }
    bool Edit();          // an empty table inserts instead; false when refused
    void Insert();        // a new record at the cursor
    void Append();        // a new record at the end
    // Writes the pending record. False when an event refused it. A write the
    // database refuses (key violation, required field empty) cancels the
    // pending record and throws DatabaseError, so nothing half-made remains.
    bool Post();
    void Cancel();
    bool Delete();        // false when an event refused it
    bool UpdateRecord();  // asks the controls to store what the user typed
    // Posts a changed pending record, cancels an unchanged one. False when the
    // post was refused.
    bool CheckBrowseMode();
    // Throws DatabaseError naming the first required field of the pending
    // record that is empty, as a post would.
    void CheckRequired() const;

    // The rows as a grid shows them: the pending new record included.
    int DisplayRowCount() const;
    int DisplayRow() const;                 // -1 when there is no current row
    bool IsPendingRow(int row) const;
    FieldValue DisplayValue(int row, const Field& field) const;
    void MoveToDisplayRow(int row);

    // Events (empty by default); save and restore them freely.
    TableEvent OnNewRecord;   // fills defaults of a new record; they do not count as changes
    TableEvent AfterEdit;
    TableEvent BeforePost;
    TableEvent OnPostError;   // the database refused the write; the record is cancelled next
    TableEvent BeforeDelete;
    TableEvent AfterScroll;

    void AddLink(DataLink* link);
    void RemoveLink(DataLink* link);

    // Another table object wrote this table's rows: read them again.
    void ReloadAfterWrite();

private:
    friend class Field;
    class MasterLink;

    FieldValue CurrentValue(const Field& field) const;
    FieldValue StoredValue(const Field& field) const;
    FieldValue ValueInRow(const std::vector<FieldValue>& values, const Field& field) const;
    FieldValue LookupValue(const Field& field, const FieldValue& key) const;
    void StoreValue(const Field& field, FieldValue value);
    const std::vector<FieldValue>* CurrentRow() const;

    void Load();
    void BuildView(std::int64_t keepRowId);
    std::int64_t CurrentRowId() const;
    void MoveTo(int index);           // sets the cursor and tells links and AfterScroll
    bool RunEvent(const TableEvent& event);
    void Written(std::int64_t rowId);
    void MasterMoved();
    FieldValue MasterKey() const;

    void NotifyDataSetChanged();
    void NotifyRecordMoved();
    void NotifyFieldChanged(const Field* field);
    template <class F> void ForEachLink(F f);

    Database* db_;
    TableDef def_;
    std::vector<std::unique_ptr<Field>> fields_;

    std::vector<Database::Row> rows_;   // every row, storage order
    std::vector<int> view_;             // shown rows (indexes into rows_), in display order
    int cur_ = -1;                      // index into view_
    bool bof_ = true, eof_ = true;

    DataSetState state_ = DataSetState::Inactive;
    bool modified_ = false;
    std::vector<FieldValue> buffer_;    // the pending record's stored values
    std::int64_t editRowId_ = 0;
    int insertPos_ = 0;                 // display row of a pending new record
    int beforeInsert_ = -1;             // cursor to return to when an insert is cancelled

    std::string indexFieldNames_;
    std::vector<int> order_;            // stored indexes that sort the rows
    std::string filterText_;
    Filter filter_;
    bool filtered_ = false;

    Table* master_ = nullptr;
    std::unique_ptr<MasterLink> masterLink_;
    int masterField_ = -1;              // field index in the master
    int detailStored_ = -1;             // stored index here
    FieldValue masterKey_;

    std::vector<Table*> lookupUsers_;   // tables whose look-up fields read this one
    std::vector<DataLink*> links_;
};

} // namespace machdata
