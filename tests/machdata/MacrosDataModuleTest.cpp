// The macro-program library: its guards over the standard groups and
// macro-programs, where a macro-program's source lies, and the sources
// following their macro-programs to new numbers.
#include "machdata/MacroSources.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/db/DatabaseError.h"
#include "platform/MessageService.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using machdata::DataSetState;
using machdata::Table;

namespace {

// Exercises the macro-program library through its tables: guards on standard groups and records,
// number checks, replacement of a number in use, and the source files that move along with a
// renumbered record. Each test opens a module on a temporary folder, filled from the source tree
// or the installation, so nothing shared is changed. A message script answers and records the
// messages the library shows, and tests compare those texts exactly. The two helper types, Library
// and UserLibrary, differ in that the second also has source files and two stored user
// macro-programs.
const char* kStandardGroup = "Standard group cannot be modified.";
const char* kStandardMacro = "Standard macro-program cannot be modified.";
const char* kReserved = "Numbers 9000 to 9999 are reserved for Torvane standard macro-programs.";
const char* kRange = "Macro-program number must be between 0 and 8999.";

// Members are destroyed in reverse order, so the module goes before the temporary folder that
// holds its database. Keep dir declared ahead of module.
struct Library : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> module;
    testsupport::MessageScript script;

    // The SQL text has to be in place before the module is constructed, because the folder holds
    // no database for it to open.
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Macros");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        module = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    }

    // The one message shown since the last call, checked for caption and icon.
    std::string Shown()
    {
        // With no message, or with several, the result is a text such as "<0 messages>", which
        // makes the caller's comparison fail and shows the count. The requests are not cleared in
        // that case.
        if (script.Requests().size() != 1) return "<" + std::to_string(script.Requests().size()) + " messages>";
        // A copy, because the script's list is cleared before the fields are read.
        const auto r = script.Requests().front();
        script.Clear();
        EXPECT_EQ(r.caption, "Macro-Program Database");
        EXPECT_EQ(r.flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return r.text;
    }

    // A user group (id 7 in a fresh library).
    void AddUserGroup()
    {
        // The new group stays the current one afterwards, which the tests of the group view rely
        // on. A failed ASSERT here leaves only this helper, not the test that called it.
        Table& groups = *module->GroupsTable;
        groups.Append();
        groups.FieldByName("Name").SetAsString("My macros");
        groups.FieldByName("Procedure").SetAsInteger(0);
        ASSERT_TRUE(groups.Post());
        ASSERT_EQ(groups.FieldByName("ID").AsInteger(), 7);
    }

    // Appends a macro-program and tries to post it.
    bool PostNew(Table& table, int number, int group = 7)
    {
        table.Append();
        // The view of a group takes GroupNo from the current group, so the group argument has an
        // effect only for the full list.
        if (&table == module->MacrosTable.get()) table.FieldByName("GroupNo").SetAsInteger(group);
        table.FieldByName("Number").SetAsInteger(number);
        table.FieldByName("Name").SetAsString("Macro " + std::to_string(number));
        table.FieldByName("ProcedureID").SetAsInteger(-1);
        return table.Post();
    }

    int CountNumber(int number)
    {
        // A table of its own on the same database counts what is stored, without moving the
        // module's cursor, changing its filter or touching a record still being edited.
        Table counter(module->MacrosTable->GetDatabase(), module->MacrosTable->Def());
        counter.SetFilter("Number=" + std::to_string(number));
        counter.SetFiltered(true);
        counter.Open();
        return counter.RecordCount();
    }
};

} // namespace

TEST_F(Library, StandardGroupsCannotBeEditedOrDeleted)
{
    Table& groups = *module->GroupsTable;
    ASSERT_TRUE(groups.Locate("ID", std::int64_t{3}));
    EXPECT_FALSE(groups.Edit());
    // A refused Edit must not leave the table in an editing state, or later moves and posts would
    // act on a standard record.
    EXPECT_EQ(groups.State(), DataSetState::Browse);
    EXPECT_EQ(Shown(), kStandardGroup);
    EXPECT_FALSE(groups.Delete());
    EXPECT_EQ(Shown(), kStandardGroup);
    EXPECT_TRUE(groups.Locate("ID", std::int64_t{3}));

    AddUserGroup();
    EXPECT_TRUE(groups.Edit());
    groups.FieldByName("Name").SetAsString("Mine");
    EXPECT_TRUE(groups.Post());
    // Post leaves the edited group current, so Delete acts on group 7.
    EXPECT_TRUE(groups.Delete());
    EXPECT_FALSE(groups.Locate("ID", std::int64_t{7}));
    // Shown has cleared the two earlier refusals, so an empty list means that the user group went
    // through without a message.
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(Library, StandardMacroProgramsCannotBeEditedOrDeleted)
{
    AddUserGroup();
    // 8999 is the highest number a user's macro-program can have, right below the reserved ones.
    ASSERT_TRUE(PostNew(*module->MacrosTable, 8999));
    for (Table* table : {module->MacrosTable.get(), module->GroupMacrosTable.get()}) {
        SCOPED_TRACE(table == module->MacrosTable.get() ? "all macro-programs" : "macro-programs of a group");
        // The added user group is still current and does not contain 9115, so the group view has
        // to be moved to group 1 before the record can be located there.
        if (table == module->GroupMacrosTable.get()) module->GroupsTable->Locate("ID", std::int64_t{1});
        ASSERT_TRUE(table->Locate("Number", std::int64_t{9115}));
        EXPECT_FALSE(table->Edit());
        EXPECT_EQ(table->State(), DataSetState::Browse);
        EXPECT_EQ(Shown(), kStandardMacro);
        EXPECT_FALSE(table->Delete());
        EXPECT_EQ(Shown(), kStandardMacro);
        // Counted through a separate table, so this proves the record is still stored and not
        // merely still shown.
        EXPECT_EQ(CountNumber(9115), 1);
    }
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{8999}));
    EXPECT_TRUE(module->MacrosTable->Edit());
    module->MacrosTable->Cancel();
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(Library, NumbersOfNewMacroProgramsAreChecked)
{
    AddUserGroup();
    struct Case {
        int number;
        const char* message;   // nullptr: accepted
    };
    // Both ends of each range are covered: 0 and 8999 are accepted, 9000 and 9999 are reserved,
    // and -1 and 10000 lie outside every range and get the other message.
    const Case cases[] = {{9500, kReserved}, {9000, kReserved}, {9999, kReserved}, {-1, kRange},
                          {10000, kRange},   {0, nullptr},      {8999, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Table& macros = *module->MacrosTable;
        // Taken afresh for each case, since an accepted number raises the count for the ones after
        // it.
        const int before = macros.RecordCount();
        const bool posted = PostNew(macros, c.number);
        EXPECT_EQ(macros.State(), DataSetState::Browse);   // a refused record is discarded
        if (c.message) {
            EXPECT_FALSE(posted);
            // Reading the message also clears it, so the next case starts with an empty list.
            EXPECT_EQ(Shown(), c.message);
            EXPECT_EQ(macros.RecordCount(), before);
        } else {
            EXPECT_TRUE(posted);
            EXPECT_TRUE(script.Requests().empty());
            EXPECT_EQ(macros.RecordCount(), before + 1);
            // Only GroupNo was set by PostNew; the name comes from the group with that number.
            EXPECT_EQ(macros.FieldByName("GroupName").AsString(), "My macros");
        }
    }
}

TEST_F(Library, GroupViewPostsThroughTheSameNumberGuard)
{
    AddUserGroup();   // current group: the new one
    Table& inGroup = *module->GroupMacrosTable;
    EXPECT_TRUE(inGroup.IsEmpty());
    EXPECT_FALSE(PostNew(inGroup, 9500));
    EXPECT_EQ(Shown(), kReserved);
    // The refused number must not have reached the database either, not just be absent from this
    // view.
    EXPECT_EQ(CountNumber(9500), 0);
    EXPECT_TRUE(PostNew(inGroup, 120));
    EXPECT_EQ(inGroup.FieldByName("GroupNo").AsInteger(), 7);   // taken from the current group
    EXPECT_EQ(module->MacrosTable->RecordCount(), 37);          // the full list sees it too
}

TEST_F(Library, DuplicateMacroProgramIsReportedAndNotKept)
{
    AddUserGroup();
    ASSERT_TRUE(PostNew(*module->MacrosTable, 12));
    // The same group, number and name again: asked about first. The default
    // answer, No, keeps the stored one, and the new record waits as typed.
    EXPECT_FALSE(PostNew(*module->MacrosTable, 12));
    // The question is read from the script directly because Shown expects a plain OK message with
    // an exclamation icon.
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text,
              "Number 12 is already used by the macro-program \"Macro 12\".\nDo you want to replace it?");
    // Unlike a reserved number, which discards the record, an answer of No keeps it in the Insert
    // state. It has to be cancelled before the next append.
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    module->MacrosTable->Cancel();
    EXPECT_EQ(CountNumber(12), 1);
    // Yes, from the view of a group: the new record takes the number.
    script.Clear();
    script.Answer(platform::IDYES);
    // This makes group 3 current, and the group view gives that number to the record posted next.
    ASSERT_TRUE(module->GroupsTable->Locate("ID", std::int64_t{3}));
    ASSERT_TRUE(PostNew(*module->GroupMacrosTable, 12));
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(CountNumber(12), 1);
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{12}));
    // Group 3 instead of 7 shows that the new record replaced the old one; the count of 1 alone
    // would not tell them apart.
    EXPECT_EQ(module->MacrosTableGroupNo->AsInteger(), 3);
}

TEST_F(Library, GroupsFollowTheirMacroPrograms)
{
    Table& groups = *module->GroupsTable;
    ASSERT_TRUE(groups.Locate("ID", std::int64_t{1}));
    EXPECT_EQ(module->GroupMacrosTable->RecordCount(), 8);   // the seven patterns and a macro call
    EXPECT_EQ(module->GroupMacrosTableGroupName->AsString(), "Hole Patterns");
    // Filters as the procedure dialog sets them.
    module->MacrosTable->SetFilter("ProcedureID<>-1");
    // One record for each procedure number from 0 to 33 passes the filter; those with -1 drop out.
    EXPECT_EQ(module->MacrosTable->RecordCount(), 34);
    groups.SetFilter("Procedure>0");
    EXPECT_EQ(groups.RecordCount(), 6);
    groups.First();
    EXPECT_EQ(module->GroupsTableName->AsString(), "All Macro-Programs");   // groups are in name order
}

namespace {

// Every procedure number has one standard macro-program in a group of
// procedures, whose description holds one line per value of the procedure
// in the form the procedure dialog reads ("X - help"); the patterns are in
// group 1.
void ExpectOneRecordPerProcedure(const TMacrosDataModule& library)
{
    // Indexed by ProcedureID: entry 0 expects 12 description lines and entry 33 expects 13. A
    // value added to or removed from a description needs its count changed here.
    const int lines[34] = {12, 11, 9, 14, 14, 9, 9, 11, 14, 14, 14, 11, 11, 12, 10, 5, 8,
                           7, 7, 7, 5, 6, 7, 7, 4, 5, 6, 6, 4, 5, 8, 5, 5, 13};
    // Separate tables, so that filters and positions of the module's own tables neither affect the
    // walk nor are changed by it.
    Table macros(library.MacrosTable->GetDatabase(), library.MacrosTable->Def());
    Table groups(library.GroupsTable->GetDatabase(), library.GroupsTable->Def());
    macros.Open();
    groups.Open();
    int records[34] = {};
    for (macros.First(); !macros.Eof(); macros.Next()) {
        const int id = macros.FieldByName("ProcedureID").AsInteger();
        if (id == -1) continue;
        // These two stop the function before an id outside 0 to 33 is used as an index into
        // records and lines.
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 33);
        SCOPED_TRACE(id);
        ++records[id];
        const int number = macros.FieldByName("Number").AsInteger();
        EXPECT_GE(number, 9000);
        EXPECT_LE(number, 9999);
        const std::int64_t group = macros.FieldByName("GroupNo").AsInteger();
        // Locate also moves to the group, and the Procedure value below is read from that row, so
        // a failed search must stop here.
        ASSERT_TRUE(groups.Locate("ID", group));
        EXPECT_GT(groups.FieldByName("Procedure").AsInteger(), 0);
        if (id >= 15 && id <= 21) {
            EXPECT_EQ(group, 1);
        }
        const std::string description = macros.FieldByName("Description").AsString();
        int count = 0;
        std::size_t start = 0;
        // Splits at line feeds. "X - a\nY - b" gives lines at 0 and 6, and start then becomes 12,
        // past the 11 characters, which ends the loop with a count of 2. A final line feed adds no
        // line.
        while (start < description.size()) {
            std::size_t end = description.find('\n', start);
            if (end == std::string::npos) end = description.size();
            const std::string line = description.substr(start, end - start);
            // A letter and " - " take four characters, so a longer line has at least one character
            // of help.
            EXPECT_GT(line.size(), 4u) << line;
            EXPECT_EQ(line.substr(1, 3), " - ") << line;
            ++count;
            start = end + 1;
        }
        EXPECT_EQ(count, lines[id]);
    }
    // Catches a procedure without a record as well as one with two.
    for (int id = 0; id < 34; ++id) EXPECT_EQ(records[id], 1) << id;
}

} // namespace

// Checks the library as built from the SQL text; the next test puts the installed database through
// the same checks.
TEST_F(Library, OneStandardMacroProgramPerProcedure) { ExpectOneRecordPerProcedure(*module); }

TEST(InstalledLibrary, OneStandardMacroProgramPerProcedure)
{
    const fs::path installed = fs::path(TORVANE_INSTALL_DIR) / "Macros/macros.db";
    if (!fs::exists(installed)) GTEST_SKIP() << "not installed: " << installed;
    // A copy, so that the installed file stays as it is.
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "Macros");
    fs::copy_file(installed, dir.Path() / "Macros/macros.db");
    TMacrosDataModule library(nullptr, dir.Path().string());
    ExpectOneRecordPerProcedure(library);
}

TEST(MacroSources, FileNameHasTheNumberWithoutLeadingZeros)
{
    EXPECT_EQ(machdata::MacroSourceFileName(12), "O12.Mac");
    EXPECT_EQ(machdata::MacroSourceFileName(1234), "O1234.Mac");
    testsupport::TempDir dir;
    // Neither folder exists yet, so the path comes back in its standard spelling. A returned path
    // therefore does not mean that there is a file.
    EXPECT_EQ(machdata::MacroSourcePath(dir.Path().string(), 12), (dir.Path() / "Macros/Sources/O12.Mac").string());
    // An installation whose folders differ in case is still found.
    fs::create_directories(dir.Path() / "macros/sources");
    EXPECT_EQ(machdata::MacroSourcePath(dir.Path().string(), 7), (dir.Path() / "macros/sources/O7.Mac").string());
}

TEST(MacroSources, ShippedStandardMacroProgramsHaveTheirSources)
{
    testsupport::TempDir dir;
    // The whole folder is copied, since the source files are needed beside the SQL text.
    fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data/Macros", dir.Path() / "Macros", fs::copy_options::recursive);
    TMacrosDataModule module(nullptr, dir.Path().string());
    // The global pointer refers to the module just constructed.
    EXPECT_EQ(MacrosDataModule, &module);
    Table& macros = *module.MacrosTable;
    ASSERT_GT(macros.RecordCount(), 0);
    for (macros.First(); !macros.Eof(); macros.Next()) {
        const int number = module.MacrosTableNumber->AsInteger();
        EXPECT_TRUE(fs::exists(module.SourcePath(number))) << number;
        EXPECT_GE(number, 9000);
        EXPECT_NE(module.MacrosTableGroupName->AsString(), "") << number;
    }
}

namespace {

using Files = std::map<std::string, std::string>;   // name in Macros/Sources -> content

// A user library in a folder of its own: "Newbie" numbered 100 and "Bar"
// numbered 200 in group 7, and the given files in Macros/Sources.
struct UserLibrary {
    // As in the fixture above, the folder is declared first so that it outlives the module using
    // it.
    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> module;

    // The files are written before the module opens, and the two records are stored afterwards.
    // Storing 100 and 200 must leave files already lying under those numbers alone, or the cases
    // would not start from the state they describe.
    explicit UserLibrary(const Files& files)
    {
        fs::create_directories(dir.Path() / "Macros/Sources");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        for (const auto& [name, text] : files) {
            // The marker stands for a directory of that name, used to put something in the way of
            // a rename.
            if (text == kFolder)
                fs::create_directory(Sources() / name);
            else
                dir.Write("Macros/Sources/" + name, text);
        }
        module = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
        Table& groups = *module->GroupsTable;
        groups.Append();
        groups.FieldByName("Name").SetAsString("My macros");
        EXPECT_TRUE(groups.Post());
        Store(100, "Newbie");
        Store(200, "Bar");
    }

    // Stored returns the same marker for a directory, so the listings before and after can be
    // compared directly.
    static constexpr const char* kFolder = "<folder>";
    fs::path Sources() const { return dir.Path() / "Macros/Sources"; }

    void Store(int number, const std::string& name)
    {
        Table& t = *module->MacrosTable;
        t.Append();
        // 7 is the id given to the first group added to a fresh library.
        t.FieldByName("GroupNo").SetAsInteger(7);
        t.FieldByName("Number").SetAsInteger(number);
        t.FieldByName("Name").SetAsString(name);
        EXPECT_TRUE(t.Post());
    }

    // Keys are the names exactly as found on disk, so a file left under a different upper or lower
    // case spelling makes the comparison fail.
    Files Stored() const
    {
        Files files;
        for (const auto& entry : fs::directory_iterator(Sources()))
            files[entry.path().filename().string()] =
                entry.is_directory() ? kFolder : testsupport::TempDir::Read(entry.path().string());
        return files;
    }

    // The names of the stored macro-programs with this number, read afresh.
    std::vector<std::string> NamesAt(int number) const
    {
        // Reads through a new table, so a record still being edited in the module's table does not
        // show up with its typed number.
        Table rows(module->MacrosTable->GetDatabase(), module->MacrosTable->Def());
        rows.SetFilter("Number=" + std::to_string(number));
        rows.SetFiltered(true);
        rows.Open();
        std::vector<std::string> names;
        for (rows.First(); !rows.Eof(); rows.Next()) names.push_back(rows.FieldByName("Name").AsString());
        return names;
    }

    // Gives the macro-program numbered from (a new one named "Fresh" when
    // from is -1) the number to, as the library's grid does.
    bool Renumber(int from, int to)
    {
        Table& t = *module->MacrosTable;
        if (from < 0) {
            t.Append();
            t.FieldByName("GroupNo").SetAsInteger(7);
            t.FieldByName("Name").SetAsString("Fresh");
        } else {
            EXPECT_TRUE(t.Locate("Number", std::int64_t{from}));
            EXPECT_TRUE(t.Edit());
            // With the number unchanged, a new name gives Post something to store, which shows
            // that such an edit leaves the files alone.
            if (from == to) t.FieldByName("Name").SetAsString("Bar again");
        }
        t.FieldByName("Number").SetAsInteger(to);
        // On false the record is still being edited, and the caller has to cancel it.
        return t.Post();
    }
};

std::string InUse(int number, const char* name)
{
    return "Number " + std::to_string(number) + " is already used by the macro-program \"" + name +
           "\".\nDo you want to replace it?";
}

} // namespace

TEST(MacroSourcesFollow, EachNumbersFileHoldsItsRowsProgram)
{
    const Files both{{"O100.Mac", "newbie"}, {"O200.Mac", "bar"}};
    const char* folder = UserLibrary::kFolder;
    // One renumbering: the files at the start, the move and the answer given, then the files,
    // names and messages expected afterwards. Where asked is empty no question appears, and the
    // answer goes unused.
    struct Case {
        const char* what;
        Files before;
        int from, to, answer;
        bool posted;
        Files after;
        std::vector<std::string> at100, at200;   // names stored at 100 and 200 afterwards
        std::vector<std::string> asked;          // "<cannot follow>" stands for the refusal
        // Empty by default, so only the cases with a failing rename fill it in.
        std::pair<std::string, std::string> refused = {};   // the rename the refusal names
    };
    // The last case puts O100.Mac and o100.MAC side by side, which needs a file system that tells
    // upper and lower case apart.
    const Case cases[] = {
        // The number in use is given up: its file is kept aside, the moved
        // row's file takes its place, and nothing is left under the old number.
        {"renumbered onto a number in use, Yes", both, 200, 100, platform::IDYES, true,
         {{"O100.Mac", "bar"}, {"O100.~Ma", "newbie"}}, {"Bar"}, {}, {InUse(100, "Newbie")}},
        {"renumbered onto a number in use, No", both, 200, 100, platform::IDNO, false, both, {"Newbie"}, {"Bar"},
         {InUse(100, "Newbie")}},
        {"renumbered onto a free number", both, 200, 300, platform::IDYES, true,
         {{"O100.Mac", "newbie"}, {"O300.Mac", "bar"}}, {"Newbie"}, {}, {}},
        {"renumbered onto a free number whose file was left behind",
         {{"O100.Mac", "newbie"}, {"O200.Mac", "bar"}, {"O300.Mac", "stray"}}, 200, 300, platform::IDYES, true,
         {{"O100.Mac", "newbie"}, {"O300.Mac", "bar"}, {"O300.~Ma", "stray"}}, {"Newbie"}, {}, {}},
        {"renumbered with its file named in another case", {{"O100.Mac", "newbie"}, {"o200.mac", "bar"}}, 200, 100,
         platform::IDYES, true, {{"O100.Mac", "bar"}, {"O100.~Ma", "newbie"}}, {"Bar"}, {}, {InUse(100, "Newbie")}},
        {"renumbered without a file of its own, Yes", {{"O100.Mac", "newbie"}}, 200, 100, platform::IDYES, true,
         {{"O100.~Ma", "newbie"}}, {"Bar"}, {}, {InUse(100, "Newbie")}},
        {"a new row takes a number in use, Yes", both, -1, 100, platform::IDYES, true,
         {{"O100.~Ma", "newbie"}, {"O200.Mac", "bar"}}, {"Fresh"}, {"Bar"}, {InUse(100, "Newbie")}},
        {"a new row keeps the file found under its free number", {{"O300.Mac", "copied in"}}, -1, 300,
         platform::IDYES, true, {{"O300.Mac", "copied in"}}, {"Newbie"}, {"Bar"}, {}},
        {"renamed, the number kept", both, 200, 200, platform::IDYES, true, both, {"Newbie"}, {"Bar again"}, {}},
        // A rename fails: the user is told which and why, and rows and files
        // stay as they were, also when an earlier rename had been made.
        {"the number's file cannot be kept aside (a folder has its backup name)",
         {{"O100.Mac", "newbie"}, {"O100.~Ma", folder}, {"O200.Mac", "bar"}}, 200, 100, platform::IDYES, false,
         {{"O100.Mac", "newbie"}, {"O100.~Ma", folder}, {"O200.Mac", "bar"}}, {"Newbie"}, {"Bar"},
         {InUse(100, "Newbie"), "<cannot follow>"}, {"O100.Mac", "O100.~Ma"}},
        {"the moved file cannot take the number's name (a folder has it in another case)",
         {{"O100.Mac", "newbie"}, {"o100.MAC", folder}, {"O200.Mac", "bar"}}, 200, 100, platform::IDYES, false,
         {{"O100.Mac", "newbie"}, {"o100.MAC", folder}, {"O200.Mac", "bar"}}, {"Newbie"}, {"Bar"},
         {InUse(100, "Newbie"), "<cannot follow>"}, {"O200.Mac", "o100.MAC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserLibrary library(c.before);
        // Created after the library has stored its records, so the texts compared below come from
        // the renumbering.
        testsupport::MessageScript script({c.answer});
        EXPECT_EQ(library.Renumber(c.from, c.to), c.posted);
        EXPECT_EQ(library.Stored(), c.after);
        EXPECT_EQ(library.NamesAt(100), c.at100);
        EXPECT_EQ(library.NamesAt(200), c.at200);
        std::vector<std::string> asked = script.Texts();
        // When the number of messages is not the expected two, the texts stay as they are and the
        // comparison below fails showing them in full.
        if (!c.refused.first.empty() && asked.size() == 2) {
            const std::string from = (library.Sources() / c.refused.first).string();
            const std::string to = (library.Sources() / c.refused.second).string();
            // rfind from position 0 tests for a prefix. The reason inside the parentheses comes
            // from the system and can vary, so only the text before and after it is compared.
            EXPECT_EQ(asked[1].rfind("The macro-program sources cannot follow this change: " + from +
                                         " cannot be renamed to " + to + " (",
                                     0),
                      0u)
                << asked[1];
            EXPECT_NE(asked[1].find(").\nThe library and its sources are left as they were."), std::string::npos);
            EXPECT_EQ(script.Requests()[1].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            asked[1] = "<cannot follow>";
        }
        EXPECT_EQ(asked, c.asked);
        Table& t = *library.module->MacrosTable;
        if (!c.posted) {
            // Refused, the record waits as typed for another number.
            EXPECT_EQ(t.State(), DataSetState::Edit);
            // The field still shows the typed number although the stored row has its old one, as
            // NamesAt has just shown.
            EXPECT_EQ(library.module->MacrosTableNumber->AsInteger(), c.to);
            t.Cancel();
        }
    }
}

TEST(MacroSourcesFollow, RowsTheDatabaseRefusesLeaveRowsAndFilesAsTheyWere)
{
    const Files both{{"O100.Mac", "newbie"}, {"O200.Mac", "bar"}};
    struct Case {
        const char* what;
        const char* trigger;   // how the database refuses
    };
    // Replacing 100 by 200 takes two changes to the rows, the removal of Newbie and the update of
    // Bar. Each trigger blocks one of them, so both points of failure are covered.
    const Case cases[] = {
        {"Bar is not stored at 100", "BEFORE UPDATE ON \"Macros\" WHEN NEW.\"Number\" = 100"},
        {"Newbie is not removed", "BEFORE DELETE ON \"Macros\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserLibrary library(both);
        {
            const QString connection = "refusing";
            {
                // The inner block destroys db and query before removeDatabase is called; Qt warns
                // about a connection still in use otherwise.
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
                db.setDatabaseName(QString::fromStdString(library.module->MacrosTable->GetDatabase().FilePath()));
                ASSERT_TRUE(db.open());
                QSqlQuery query(db);
                // The trigger is stored in the database file, so it also acts on the library's own
                // connection. RAISE(ABORT) makes the statement that fires it fail.
                ASSERT_TRUE(query.exec(QString("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'not here'); END")
                                           .arg(c.trigger)));
            }
            QSqlDatabase::removeDatabase(connection);
        }
        testsupport::MessageScript script({platform::IDYES});
        // A refusal by the database comes out as an exception, not as a false result from Post.
        EXPECT_THROW(library.Renumber(200, 100), machdata::DatabaseError);
        // Only the question was shown; no message about sources that cannot follow is added.
        EXPECT_EQ(script.Texts(), std::vector<std::string>{InUse(100, "Newbie")});
        library.module->MacrosTable->Cancel();
        // The files must be back under their old names even if they had been renamed before the
        // database refused.
        EXPECT_EQ(library.Stored(), both);
        EXPECT_EQ(library.NamesAt(100), std::vector<std::string>{"Newbie"});
        EXPECT_EQ(library.NamesAt(200), std::vector<std::string>{"Bar"});
    }
}
