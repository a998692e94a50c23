#pragma once
// One database file (SQLite through Qt SQL) holding the tables of one folder.
// This is the only place where the program speaks SQL: tables read and write
// their rows through it.
#include "machdata/db/TableDef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace machdata {

class Table;

class Database {
public:
    // Opens the file. A missing file is built beside it under another name with
    // the tables of schema, filled from seedScript (SQL text file) when that file
    // exists, and then renamed into place, so a failed build leaves nothing.
    // fill, when given, completes the new file after the script, before it is
    // put in place. Tables of schema that an existing file lacks are added,
    // empty. Throws DatabaseError when the file cannot be opened or built.
    Database(const std::string& filePath, const std::vector<TableDef>& schema, const std::string& seedScript = {},
             const std::function<void(Database&)>& fill = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& FilePath() const { return path_; }
    bool WasCreated() const { return created_; }

    // Rows in storage order (by row id); values of the stored fields in the
    // order of the definition.
    struct Row {
        std::int64_t rowId = 0;
        std::vector<FieldValue> values;
    };
    std::vector<Row> LoadRows(const TableDef& def) const;
    std::int64_t InsertRow(const TableDef& def, const std::vector<FieldValue>& values);
    void UpdateRow(const TableDef& def, std::int64_t rowId, const std::vector<FieldValue>& values);
    // Rewrites the rows all together or, when one cannot be written, none.
    void UpdateRows(const TableDef& def, const std::vector<Row>& rows);
    void DeleteRow(const TableDef& def, std::int64_t rowId);
    // One more than the largest value of field (1 for an empty table).
    std::int64_t NextAutoIncValue(const TableDef& def, const std::string& field) const;

    // Tables open on this file hear of each other's writes.
    void Attach(Table* table);
    void Detach(Table* table);
    void NotifyWritten(const std::string& tableName, Table* writer);

private:
    void Open(const std::string& path);
    void Close();
    void CreateTables(const std::vector<TableDef>& schema);
    void RunScript(const std::string& scriptPath);

    std::string path_;
    std::string connection_;
    bool created_ = false;
    std::vector<Table*> tables_;
};

} // namespace machdata
