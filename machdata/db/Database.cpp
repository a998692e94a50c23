/*
 * Keeps one SQLite file open through Qt and moves whole rows between it and the tables. Opening
 * creates a missing file and any missing table; after that, rows are loaded, inserted, updated and
 * deleted with SQL built from the table definitions. Values travel as lists in the order of the
 * stored fields, and a row is addressed by its SQLite rowid, because some tables have no key. SQL
 * errors from statements are thrown as DatabaseError. Attached tables are told when another one
 * has written to the same database table.
 */
#include "machdata/db/Database.h"

#include "machdata/db/DatabaseError.h"
#include "machdata/db/Table.h"
#include "platform/TextUtil.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace machdata {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Quoted(const std::string& identifier) { return "\"" + identifier + "\""; }

// SQLite does not enforce the length in VARCHAR(80), so the size given here limits nothing in the
// file.
std::string SqlType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::String: return "VARCHAR(" + std::to_string(f.size) + ")";
    case FieldType::SmallInt: return "SMALLINT";
    case FieldType::Integer: return "INTEGER";
    // A plain integer column: the numbers come from NextAutoIncValue, not from SQLite.
    case FieldType::AutoInc: return "INTEGER";
    case FieldType::Float: return "DOUBLE";
    case FieldType::Memo: return "TEXT";
    case FieldType::Graphic: return "BLOB";
    case FieldType::Lookup: break;
    }
    return {};
}

// ToolName, for example, gives CREATE TABLE IF NOT EXISTS "ToolName" ("ID" SMALLINT, "Name"
// VARCHAR(40), PRIMARY KEY ("ID")). A table that exists is left as it is, so a field added to a
// schema does not appear in older files.
std::string CreateStatement(const TableDef& def)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quoted(def.name) + " (";
    bool first = true;
    for (const auto& f : def.fields) {
        if (!f.Stored()) continue;
        if (!first) sql += ", ";
        first = false;
        sql += Quoted(f.name) + " " + SqlType(f);
        if (f.required) sql += " NOT NULL";
        if (f.type == FieldType::AutoInc) sql += " UNIQUE";
    }
    if (!def.primaryKey.empty()) {
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < def.primaryKey.size(); ++i) sql += (i ? ", " : "") + Quoted(def.primaryKey[i]);
        sql += ")";
    }
    return sql + ")";
}

// LoadRows and InsertRow depend on this order matching the order of their values.
std::string StoredList(const TableDef& def)
{
    std::string list;
    for (const auto& f : def.fields)
        if (f.Stored()) list += (list.empty() ? "" : ", ") + Quoted(f.name);
    return list;
}

QVariant ToVariant(const FieldValue& v)
{
    // The case numbers are the positions of the alternatives in FieldValue; reordering that
    // variant would break them. An empty value takes the default and is stored as NULL.
    switch (v.index()) {
    case 1: return QVariant::fromValue<qlonglong>(std::get<std::int64_t>(v));
    case 2: return QVariant(std::get<double>(v));
    case 3: return QVariant(Q(std::get<std::string>(v)));
    case 4: {
        const auto& b = std::get<Blob>(v);
        return QVariant(QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    }
    default: return QVariant();
    }
}

// The declared field type decides the result, since a SQLite column can hold values of other
// types. NULL becomes an empty value and so stays distinct from 0 and from empty text.
FieldValue FromVariant(const QVariant& v, FieldType type)
{
    if (v.isNull()) return {};
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: return static_cast<std::int64_t>(v.toLongLong());
    case FieldType::Float: return v.toDouble();
    case FieldType::Graphic: {
        const QByteArray bytes = v.toByteArray();
        return Blob(bytes.begin(), bytes.end());
    }
    default: return v.toString().toStdString();
    }
}

// The user's word for what went wrong.
std::string Describe(const QSqlError& error)
{
    const QString text = error.databaseText();
    // SQLite reports a repeated primary key and a repeated UNIQUE column alike, so both get the
    // same message.
    if (text.contains("UNIQUE constraint failed") || text.contains("PRIMARY KEY")) return kKeyViolation;
    if (text.contains("NOT NULL constraint failed")) {
        // The text ends in table and column, as in "NOT NULL constraint failed: Macros.Number";
        // the part after the last dot is the field, here Number.
        const QString field = text.section('.', -1).trimmed();
        return "Field '" + field.toStdString() + "' must have a value.";
    }
    return error.text().toStdString();
}

// Values are bound to the question marks in order and never become part of the SQL text. The
// returned query stands before its first row, so callers must call next() to read.
QSqlQuery Run(const QSqlDatabase& db, const std::string& sql, const std::vector<FieldValue>& values = {})
{
    QSqlQuery query(db);
    if (!query.prepare(Q(sql))) throw DatabaseError(Describe(query.lastError()));
    for (const auto& v : values) query.addBindValue(ToVariant(v));
    if (!query.exec()) throw DatabaseError(Describe(query.lastError()));
    return query;
}

// Splits SQL text into statements at ';' outside quotes; drops "--" comments.
std::vector<std::string> SplitStatements(const std::string& text)
{
    std::vector<std::string> statements;
    std::string current;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes everything is copied, so 'a;b' does not end a statement. A doubled quote
        // as in 'it''s' closes and reopens at once, which keeps the text whole.
        if (quote) {
            current += c;
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
            current += c;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The loop has stopped on the line break and the for statement steps over it; adding
            // one here keeps the words on both sides apart.
            current += '\n';
        } else if (c == ';') {
            if (!platform::Trim(current).empty()) statements.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last statement needs no closing semicolon.
    if (!platform::Trim(current).empty()) statements.push_back(current);
    return statements;
}

// Qt finds connections by name, so each needs its own; the atomic counter gives different numbers
// even to databases opened on different threads.
std::atomic<int> connectionCounter{0};

} // namespace

// A new database is built under a temporary name and renamed only when tables, seed and fill are
// done. A file under the final name is therefore a finished one, and a failed start is repeated
// from the beginning next time.
Database::Database(const std::string& filePath, const std::vector<TableDef>& schema, const std::string& seedScript,
                   const std::function<void(Database&)>& fill)
    : path_(filePath)
{
    std::error_code ec;
    if (!fs::exists(filePath, ec)) {
        const fs::path target(filePath);
        fs::create_directories(target.parent_path(), ec);
        const std::string building = filePath + ".new";
        // Removes what an interrupted earlier build may have left, so that the seed does not run
        // into old rows.
        fs::remove(building, ec);
        try {
            Open(building);
            CreateTables(schema);
            if (!seedScript.empty() && fs::exists(seedScript, ec)) RunScript(seedScript);
            if (fill) fill(*this);
            // Closed before the rename, because Windows does not rename a file that SQLite holds
            // open.
            Close();
        } catch (...) {
            // The destructor does not run when a constructor throws, so the connection is closed
            // here; if Open itself failed, this does nothing.
            Close();
            fs::remove(building, ec);
            throw;
        }
        fs::rename(building, target, ec);
        if (ec) {
            fs::remove(building, ec);
            throw DatabaseError("Cannot create the database " + filePath + ".");
        }
        created_ = true;
    }
    Open(filePath);
    // Repeated for existing files too, which adds tables that the schema has gained since.
    CreateTables(schema);
}

Database::~Database() { Close(); }

void Database::Open(const std::string& path)
{
    connection_ = "torvane-db-" + std::to_string(++connectionCounter);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Q(connection_));
    db.setDatabaseName(Q(path));
    if (!db.open()) {
        const std::string why = db.lastError().text().toStdString();
        // The handle has to let go of the connection before removeDatabase, or Qt warns that it is
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(Q(connection_));
        connection_.clear();
        throw DatabaseError("Cannot open the database " + path + ": " + why);
    }
}

void Database::Close()
{
    // An empty name means closed, so a second call has no effect.
    if (connection_.empty()) return;
    {
        // The inner block ends this handle's life before the connection is removed below.
        QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Q(connection_));
    connection_.clear();
}

void Database::CreateTables(const std::vector<TableDef>& schema)
{
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    for (const auto& def : schema) Run(db, CreateStatement(def));
}

void Database::RunScript(const std::string& scriptPath)
{
    std::ifstream in(scriptPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    // One transaction for the whole script: a failing statement undoes those before it, and the
    // error names the script.
    db.transaction();
    try {
        for (const auto& statement : SplitStatements(text.str())) Run(db, statement);
    } catch (const DatabaseError& e) {
        db.rollback();
        throw DatabaseError(scriptPath + ": " + e.what());
    }
    db.commit();
}

std::vector<Database::Row> Database::LoadRows(const TableDef& def) const
{
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    QSqlQuery query = Run(db, "SELECT rowid, " + StoredList(def) + " FROM " + Quoted(def.name) + " ORDER BY rowid");
    std::vector<FieldType> types;
    for (const auto& f : def.fields)
        if (f.Stored()) types.push_back(f.type);
    std::vector<Row> rows;
    while (query.next()) {
        Row row;
        row.rowId = query.value(0).toLongLong();
        row.values.reserve(types.size());
        // Column 0 is the rowid, so field i is read from column i + 1.
        for (std::size_t i = 0; i < types.size(); ++i)
            row.values.push_back(FromVariant(query.value(static_cast<int>(i + 1)), types[i]));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Expects one value per stored field in schema order, with AutoInc numbers already filled in.
// Returns the rowid by which the row is later updated or deleted.
std::int64_t Database::InsertRow(const TableDef& def, const std::vector<FieldValue>& values)
{
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    QSqlQuery query =
        Run(db, "INSERT INTO " + Quoted(def.name) + " (" + StoredList(def) + ") VALUES (" + marks + ")", values);
    return query.lastInsertId().toLongLong();
}

void Database::UpdateRow(const TableDef& def, std::int64_t rowId, const std::vector<FieldValue>& values)
{
    std::string sets;
    for (const auto& f : def.fields)
        if (f.Stored()) sets += (sets.empty() ? "" : ", ") + Quoted(f.name) + " = ?";
    auto bound = values;
    // The rowid goes last because its question mark, in the WHERE clause, follows those of all the
    // columns.
    bound.push_back(rowId);
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    Run(db, "UPDATE " + Quoted(def.name) + " SET " + sets + " WHERE rowid = ?", bound);
}

void Database::UpdateRows(const TableDef& def, const std::vector<Row>& rows)
{
    QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    // UpdateRow uses the same named connection, so its statements belong to this transaction:
    // either all rows change or none.
    db.transaction();
    try {
        for (const Row& row : rows) UpdateRow(def, row.rowId, row.values);
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
}

void Database::DeleteRow(const TableDef& def, std::int64_t rowId)
{
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    Run(db, "DELETE FROM " + Quoted(def.name) + " WHERE rowid = ?", {rowId});
}

// One more than the highest number present: 1, 2 and 5 give 6, an empty table gives 1. Nothing is
// reserved, and the highest number is given out again once its row is deleted.
std::int64_t Database::NextAutoIncValue(const TableDef& def, const std::string& field) const
{
    const QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    QSqlQuery query = Run(db, "SELECT COALESCE(MAX(" + Quoted(field) + "), 0) + 1 FROM " + Quoted(def.name));
    return query.next() ? query.value(0).toLongLong() : 1;
}

// The list does not own the tables; each has to be detached before it is destroyed.
void Database::Attach(Table* table) { tables_.push_back(table); }

void Database::Detach(Table* table) { tables_.erase(std::remove(tables_.begin(), tables_.end(), table), tables_.end()); }

void Database::NotifyWritten(const std::string& tableName, Table* writer)
{
    // Works on a copy, because a reload may attach or detach tables and so change the list during
    // the loop.
    const auto tables = tables_;
    for (Table* t : tables)
        if (t != writer && platform::SameTextNoCase(t->TableName(), tableName) &&
            std::find(tables_.begin(), tables_.end(), t) != tables_.end())
            t->ReloadAfterWrite();
}

} // namespace machdata
