/*
 * Wires three tables over one database and puts the library's rules into their events. A post runs
 * through MacrosTableBeforePost, which checks the number, asks about other holders, renames the
 * sources and then deletes the replaced rows, all before the table writes its own row. What was
 * renamed and deleted is kept in sourceMoves_ and replaced_ until the next post, so
 * PutBackReplaced can reverse it after a failed write or at the registration dialog's request. The
 * full list and the group's view share the same checks.
 */
#include "machdata/MacrosDataModule.h"

#include "machdata/MacroLibraryFile.h"
#include "machdata/MacroSources.h"
#include "machdata/Schemas.h"
#include "machdata/db/DatabaseError.h"
#include "platform/MessageService.h"
#include "platform/Paths.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <utility>

TMacrosDataModule* MacrosDataModule = nullptr;

using machdata::Table;

namespace {

// Group 0 ("All Macro-Programs") is installed too: the procedure dialog and
// the macro wizard show every macro-program through it.
bool IsStandardGroup(int id) { return id >= 0 && id <= 6; }
bool IsStandardMacro(int number) { return number >= 9000 && number <= 9999; }

// This only tells the user; each caller must still cancel or abort the operation itself.
void Refuse(int textId)
{
    platform::ShowMessage(platform::LoadStr(textId), platform::LoadStr(107),
                          platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

} // namespace

TMacrosDataModule::TMacrosDataModule(QObject* owner, const std::string& installPath)
    : QObject(owner), installPath_(installPath), sourceMoves_(installPath)
{
    using namespace machdata;
    // The folder is resolved once and serves both the database path here and Folder().
    folder_ = platform::ResolvePath(installPath, kMacrosFolder);
    database_ = OpenMacroLibrary(platform::ResolvePath(folder_, kMacrosFile), installPath);
    const auto& schema = MacrosSchema();
    GroupsTable = std::make_unique<Table>(*database_, TableDefOf(schema, "Groups"));
    GroupMacrosTable = std::make_unique<Table>(*database_, TableDefOf(schema, "Macros"));
    MacrosTable = std::make_unique<Table>(*database_, TableDefOf(schema, "Macros"));

    GroupsDataSource.dataSet = GroupsTable.get();
    MacrosDataSource.dataSet = MacrosTable.get();
    GroupMacrosDataSource.dataSet = GroupMacrosTable.get();

    // The detail view follows the groups table: it shows the rows whose GroupNo equals the ID of
    // the current group, and is indexed on that field for it.
    GroupMacrosTable->SetMaster(GroupsTable.get(), "ID", "GroupNo");
    GroupMacrosTable->SetIndexFieldNames("GroupNo");
    GroupMacrosTable->FieldByName("GroupName").SetRequired(true);
    for (Table* t : {GroupsTable.get(), MacrosTable.get(), GroupMacrosTable.get()}) t->SetFiltered(true);
    MacrosTable->SetLookupDataSet("GroupName", GroupsTable.get());
    GroupMacrosTable->SetLookupDataSet("GroupName", GroupsTable.get());

    GroupsTable->AfterEdit = [this](Table& t) { GroupsTableAfterEdit(t); };
    GroupsTable->BeforeDelete = [this](Table& t) { GroupsTableBeforeDelete(t); };
    GroupMacrosTable->AfterEdit = [this](Table& t) { GroupMacrosTableAfterEdit(t); };
    GroupMacrosTable->BeforeDelete = [this](Table& t) { GroupMacrosTableBeforeDelete(t); };
    // The group's view of the macro-programs keeps the same number rules as
    // the full list: a standard or out-of-range number posted there would
    // bypass them otherwise.
    GroupMacrosTable->BeforePost = [this](Table& t) { MacrosTableBeforePost(t); };
    // A new macro-program serves no procedure until one is linked to it (a
    // blank link would pass the procedure dialog's "ProcedureID<>-1"), and a
    // new group holds macro calls, not procedure patterns.
    const auto noProcedure = [](Table& t) { t.FieldByName("ProcedureID").SetAsInteger(-1); };
    MacrosTable->OnNewRecord = noProcedure;
    GroupMacrosTable->OnNewRecord = noProcedure;
    GroupsTable->OnNewRecord = [](Table& t) { t.FieldByName("Procedure").SetAsInteger(0); };
    MacrosTable->AfterEdit = [this](Table& t) { MacrosTableAfterEdit(t); };
    MacrosTable->BeforePost = [this](Table& t) { MacrosTableBeforePost(t); };
    MacrosTable->BeforeDelete = [this](Table& t) { MacrosTableBeforeDelete(t); };
    // A row the database does not take leaves the sources and the replaced
    // macro-programs as they were before the post.
    MacrosTable->OnPostError = [this](Table&) { PutBackReplaced(); };
    GroupMacrosTable->OnPostError = [this](Table&) { PutBackReplaced(); };

    // These are plain pointers to fields of the tables, kept to save lookups by name. They are
    // valid only as long as the tables are.
    GroupsTableName = &GroupsTable->FieldByName("Name");
    GroupsTableID = &GroupsTable->FieldByName("ID");
    GroupsTableProcedure = &GroupsTable->FieldByName("Procedure");
    MacrosTableGroupNo = &MacrosTable->FieldByName("GroupNo");
    MacrosTableNumber = &MacrosTable->FieldByName("Number");
    MacrosTableName = &MacrosTable->FieldByName("Name");
    MacrosTableDescription = &MacrosTable->FieldByName("Description");
    MacrosTableSmallPicture = &MacrosTable->FieldByName("SmallPicture");
    MacrosTableGroupName = &MacrosTable->FieldByName("GroupName");
    MacrosTableProcedureID = &MacrosTable->FieldByName("ProcedureID");
    GroupMacrosTableNumber = &GroupMacrosTable->FieldByName("Number");
    GroupMacrosTableGroupNo = &GroupMacrosTable->FieldByName("GroupNo");
    GroupMacrosTableName = &GroupMacrosTable->FieldByName("Name");
    GroupMacrosTableDescription = &GroupMacrosTable->FieldByName("Description");
    GroupMacrosTableGroupName = &GroupMacrosTable->FieldByName("GroupName");
    GroupMacrosTableSmallPicture = &GroupMacrosTable->FieldByName("SmallPicture");
    GroupMacrosTableProcedureID = &GroupMacrosTable->FieldByName("ProcedureID");

    // Handlers, links and filters are in place before anything is opened. The groups open first,
    // being both the master of the group's view and the lookup set of the other two tables.
    GroupsTable->Open();
    MacrosTable->Open();
    GroupMacrosTable->Open();
    // Set last, so a constructor that throws never leaves the global pointing at a half-built
    // module.
    MacrosDataModule = this;
}

TMacrosDataModule::~TMacrosDataModule()
{
    // Only the module that is registered clears the pointer; another one's registration is left
    // alone.
    if (MacrosDataModule == this) MacrosDataModule = nullptr;
    MacrosTable.reset();
    // The group's view goes before the groups table it is linked to.
    GroupMacrosTable.reset();
    GroupsTable.reset();
}

std::string TMacrosDataModule::SourcePath(int number) const
{
    return machdata::MacroSourcePath(installPath_, number);
}

TMacrosDataModule::AfterScrollPause::AfterScrollPause(TMacrosDataModule& module) : module_(&module)
{
    // Only the change from 0 to 1 saves the handlers. A nested pause, from 1 to 2, would otherwise
    // save the already emptied ones over the real ones.
    if (module_->scrollPauses_++ > 0) return;
    Table* tables[] = {module_->GroupsTable.get(), module_->MacrosTable.get(), module_->GroupMacrosTable.get()};
    for (int i = 0; i < 3; ++i) module_->savedAfterScroll_[i] = std::exchange(tables[i]->AfterScroll, {});
}

TMacrosDataModule::AfterScrollPause::~AfterScrollPause()
{
    // With the module gone there is nothing to restore. Otherwise the count must fall to 0 first:
    // releasing one of two pauses leaves 1 and changes nothing.
    if (!module_ || --module_->scrollPauses_ > 0) return;
    Table* tables[] = {module_->GroupsTable.get(), module_->MacrosTable.get(), module_->GroupMacrosTable.get()};
    for (int i = 0; i < 3; ++i) tables[i]->AfterScroll = std::exchange(module_->savedAfterScroll_[i], {});
}

// The table is already in its edit state when this runs, so the refusal is a Cancel and not an
// Abort. Group 6 is refused, group 7 can be edited.
void TMacrosDataModule::GroupsTableAfterEdit(Table& table)
{
    if (!IsStandardGroup(table.FieldByName("ID").AsInteger())) return;
    table.Cancel();
    Refuse(108);
}

void TMacrosDataModule::GroupsTableBeforeDelete(Table& table)
{
    if (!IsStandardGroup(table.FieldByName("ID").AsInteger())) return;
    Refuse(108);
    // The row is still there at this point, and ending the operation here keeps it.
    machdata::Abort();
}

// The edit has only just begun, so the field still holds the stored number and the test is about
// the row as it was, not about a number being typed.
void TMacrosDataModule::MacrosTableAfterEdit(Table& table)
{
    if (!IsStandardMacro(table.FieldByName("Number").AsInteger())) return;
    Refuse(122);
    table.Cancel();
}

void TMacrosDataModule::GroupMacrosTableAfterEdit(Table& table) { MacrosTableAfterEdit(table); }

void TMacrosDataModule::MacrosTableBeforePost(Table& table)
{
    // Both records start empty for each post. Rows or renames left from an earlier, completed post
    // would otherwise be brought back when this one fails.
    replaced_.clear();
    sourceMoves_ = machdata::MacroSourceMoves(installPath_);
    const int number = table.FieldByName("Number").AsInteger();
    // The two tests give different messages: 10000 is out of range, while 9000 is in range but
    // belongs to the standard library; 8999 passes both. Here the record is cancelled as well,
    // unlike when the user answers No to replacing.
    if (number < 0 || number > 9999) {
        Refuse(125);
        table.Cancel();
        machdata::Abort();
    }
    if (IsStandardMacro(number)) {
        Refuse(124);
        table.Cancel();
        machdata::Abort();
    }
    ReplaceSameNumber(table);
}

void TMacrosDataModule::ReplaceSameNumber(Table& table)
{
    using machdata::FieldValue;
    const machdata::Field& numberField = table.FieldByName("Number");
    const FieldValue number = numberField.Value();
    const FieldValue oldNumber = numberField.OldValue();
    // A record keeping its number asks nothing; one the table refuses anyway
    // (a required field empty) is not worth the question.
    if (machdata::IsNull(number) || machdata::CompareValues(number, oldNumber) == 0) return;
    try {
        table.CheckRequired();
    } catch (const machdata::DatabaseError&) {
        // Returning lets the post go on, and the table then reports the empty field itself.
        return;
    }
    // Every stored row counts, whatever the views' filters show.
    const machdata::TableDef& def = table.Def();
    // Loaded rows carry their values by stored column position, not by field name, so the
    // positions are looked up first.
    const auto numberAt = static_cast<std::size_t>(def.StoredIndex("Number"));
    const auto nameAt = static_cast<std::size_t>(def.StoredIndex("Name"));
    std::vector<machdata::Database::Row> holders;
    // More than one row may hold the number, and all of them are collected, though the question
    // names just the first. An edited record's own row is not among them, since it is still stored
    // under the old number.
    for (machdata::Database::Row& row : database_->LoadRows(def))
        if (machdata::CompareValues(row.values[numberAt], number) == 0) holders.push_back(std::move(row));
    if (!holders.empty()) {
        const std::string question = platform::Format(platform::LoadStr(1520).c_str(), numberField.AsInteger(),
                                                      machdata::ValueText(holders.front().values[nameAt]).c_str());
        // No is the default button, so pressing Enter replaces nothing. Aborting without a Cancel
        // is what keeps the typed record.
        if (platform::ShowMessage(question, platform::LoadStr(107),
                                  platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
            platform::IDYES)
            machdata::Abort();
    }
    // Files move before rows are deleted: a rename that fails then ends the post with every row
    // still in place, and a delete that fails can have the renames undone.
    MoveSources(oldNumber, numberField.AsInteger(), !holders.empty());
    try {
        // The deletes go straight to the database by row id, past the tables and their delete
        // guards. Standard numbers have been refused before this point.
        for (const machdata::Database::Row& row : holders) database_->DeleteRow(def, row.rowId);
    } catch (...) {
        sourceMoves_.Undo();
        throw;
    }
    // The rows are handed over only once every delete has succeeded.
    replaced_ = std::move(holders);
    // Since no table made these deletes, the change is announced by hand, once for all the rows.
    if (!replaced_.empty()) database_->NotifyWritten(def.name, nullptr);
}

void TMacrosDataModule::MoveSources(const machdata::FieldValue& oldNumber, int number, bool replacing)
{
    machdata::MacroSourceMoveFailure failure;
    bool moved = true;
    // An integer old number means an edit: going from 120 to 130 takes O120.Mac along, whether or
    // not 130 was in use. Without one there is no source to bring, and only a replaced
    // macro-program's file is put aside.
    if (const auto* from = std::get_if<std::int64_t>(&oldNumber))
        moved = sourceMoves_.Move(static_cast<int>(*from), number, failure);
    else if (replacing)
        moved = sourceMoves_.PutAside(number, failure);
    if (moved) return;
    // Move may have put the target's file aside before its second rename failed, so even a failed
    // call can leave a step to undo.
    sourceMoves_.Undo();
    platform::ShowMessage(platform::Format(platform::LoadStr(1521).c_str(), failure.from.c_str(),
                                           failure.to.c_str(), failure.reason.c_str()),
                          platform::LoadStr(107), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    machdata::Abort();
}

// Files return first, then rows, and both lists end up empty, so a second call does nothing. A row
// stored under the same number has to be removed by the caller beforehand, as this only inserts.
void TMacrosDataModule::PutBackReplaced()
{
    sourceMoves_.Undo();
    if (replaced_.empty()) return;
    const machdata::TableDef& def = MacrosTable->Def();
    // The rows are inserted by their values alone; their former row ids are not passed on.
    for (const machdata::Database::Row& row : replaced_) database_->InsertRow(def, row.values);
    replaced_.clear();
    database_->NotifyWritten(def.name, nullptr);
}

// Serves the group's view too, so a standard macro-program cannot be deleted through either table.
void TMacrosDataModule::MacrosTableBeforeDelete(Table& table)
{
    if (!IsStandardMacro(table.FieldByName("Number").AsInteger())) return;
    Refuse(122);
    machdata::Abort();
}

void TMacrosDataModule::GroupMacrosTableBeforeDelete(Table& table) { MacrosTableBeforeDelete(table); }
