#pragma once
// The macro-program library: a table of groups and a table of macro-programs
// (number, name, description, picture, group, procedure link) in the
// installation folder's Macros/macros.db; each macro-program's source is the
// text file MacroSourcePath(installation folder, number). One module is made
// at start-up, after the parameters module, and reached through
// MacrosDataModule.
//
// Its table events protect the standard library installed with the program:
// groups 0 to 6 and macro-programs 9000 to 9999 cannot be edited or deleted,
// and a user macro-program needs a number from 0 to 8999. A refusal shows its
// message and ends the operation silently. A macro-program given a number
// that another one has replaces it only when the user says so; otherwise the
// record stays as typed, for another number.
//
// The sources follow the rows, since a call of a number runs that number's
// file: a macro-program given another number takes its source along, and the
// source of a number given up to another macro-program is kept under its
// backup name (MacroSourceMoves). When the sources cannot follow, the post
// is refused with the reason and rows and files stay as they were.
#include "machdata/MacroSourceMoves.h"
#include "machdata/db/Table.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class TMacrosDataModule : public QObject {
    std::unique_ptr<machdata::Database> database_;   // declared first: outlives the tables

public:
    // Opens installPath/Macros/macros.db and its tables, which stay open,
    // filtered by an empty filter until a user sets one. A missing file is
    // built from Macros/macros.sql, with the standard macro-programs' pictures
    // drawn from their help figures (OpenMacroLibrary). Throws
    // machdata::DatabaseError when it cannot.
    TMacrosDataModule(QObject* owner, const std::string& installPath);
    ~TMacrosDataModule() override;

    std::unique_ptr<machdata::Table> GroupsTable;
    machdata::DataSource GroupsDataSource;
    machdata::DataSource MacrosDataSource;
    std::unique_ptr<machdata::Table> GroupMacrosTable;   // the macro-programs of the current group
    machdata::DataSource GroupMacrosDataSource;
    std::unique_ptr<machdata::Table> MacrosTable;        // every macro-program

    machdata::Field* GroupsTableName = nullptr;
    machdata::Field* GroupsTableID = nullptr;
    machdata::Field* GroupsTableProcedure = nullptr;
    machdata::Field* MacrosTableGroupNo = nullptr;
    machdata::Field* MacrosTableNumber = nullptr;
    machdata::Field* MacrosTableName = nullptr;
    machdata::Field* MacrosTableDescription = nullptr;
    machdata::Field* MacrosTableSmallPicture = nullptr;
    machdata::Field* MacrosTableGroupName = nullptr;
    machdata::Field* MacrosTableProcedureID = nullptr;
    machdata::Field* GroupMacrosTableNumber = nullptr;
    machdata::Field* GroupMacrosTableGroupNo = nullptr;
    machdata::Field* GroupMacrosTableName = nullptr;
    machdata::Field* GroupMacrosTableDescription = nullptr;
    machdata::Field* GroupMacrosTableGroupName = nullptr;
    machdata::Field* GroupMacrosTableSmallPicture = nullptr;
    machdata::Field* GroupMacrosTableProcedureID = nullptr;

    const std::string& Folder() const { return folder_; }
    // The source file of a macro-program of this library.
    std::string SourcePath(int number) const;

    // While any pause is held, the three tables run without their
    // after-scroll handlers: the first pause saves and clears them, the last
    // one released puts them back, whatever the order of release.
    class AfterScrollPause {
    public:
        explicit AfterScrollPause(TMacrosDataModule& module);
        ~AfterScrollPause();
        AfterScrollPause(const AfterScrollPause&) = delete;
        AfterScrollPause& operator=(const AfterScrollPause&) = delete;

    private:
        QPointer<TMacrosDataModule> module_;   // a window may outlive the module
    };

    // Stores again the macro-programs that the last post replaced and puts
    // the sources it moved back, for a registration that could not go on
    // (its source was not written) or a row the database did not take.
    void PutBackReplaced();

    // The guards, bound to the tables' events.
    void GroupsTableAfterEdit(machdata::Table& table);
    void GroupsTableBeforeDelete(machdata::Table& table);
    void MacrosTableAfterEdit(machdata::Table& table);
    void GroupMacrosTableAfterEdit(machdata::Table& table);
    void MacrosTableBeforePost(machdata::Table& table);
    void MacrosTableBeforeDelete(machdata::Table& table);
    void GroupMacrosTableBeforeDelete(machdata::Table& table);

private:
    // Asks before a post gives the record a number that other stored
    // macro-programs have: Yes removes them (kept for PutBackReplaced), No
    // ends the post silently with the record kept as typed. The sources
    // follow, or the post is refused.
    void ReplaceSameNumber(machdata::Table& table);
    // Renames the sources for the record's new number; on failure says why
    // and ends the post silently with nothing renamed.
    void MoveSources(const machdata::FieldValue& oldNumber, int number, bool replacing);

    std::string installPath_;
    std::string folder_;
    int scrollPauses_ = 0;
    machdata::TableEvent savedAfterScroll_[3];
    std::vector<machdata::Database::Row> replaced_;   // by the last post
    machdata::MacroSourceMoves sourceMoves_;          // by the last post
};

// The application's one macro library module (set by its constructor).
extern TMacrosDataModule* MacrosDataModule;
