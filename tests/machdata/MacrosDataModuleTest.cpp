// The macro-program library: its guards over the standard groups and
// macro-programs, and where a macro-program's source lies.
#include "machdata/MacroSources.h"
#include "machdata/MacrosDataModule.h"
#include "machdata/db/DatabaseError.h"
#include "platform/MessageService.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using machdata::DataSetState;
using machdata::Table;

namespace {

const char* kStandardGroup = "Standard group cannot be modified.";
const char* kStandardMacro = "Standard macro-program cannot be modified.";
const char* kReserved = "Numbers 9000 to 9999 are reserved for Torvane standard macro-programs.";
const char* kRange = "Macro-program number must be between 0 and 8999.";

struct Library : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> module;
    testsupport::MessageScript script;

    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Macros");
        fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Macros/macros.sql", dir.Path() / "Macros/macros.sql");
        module = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    }

    // The one message shown since the last call, checked for caption and icon.
    std::string Shown()
    {
        if (script.Requests().size() != 1) return "<" + std::to_string(script.Requests().size()) + " messages>";
        const auto r = script.Requests().front();
        script.Clear();
        EXPECT_EQ(r.caption, "Macro-Program Database");
        EXPECT_EQ(r.flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return r.text;
    }

    // A user group (id 7 in a fresh library).
    void AddUserGroup()
    {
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
        if (&table == module->MacrosTable.get()) table.FieldByName("GroupNo").SetAsInteger(group);
        table.FieldByName("Number").SetAsInteger(number);
        table.FieldByName("Name").SetAsString("Macro " + std::to_string(number));
        table.FieldByName("ProcedureID").SetAsInteger(-1);
        return table.Post();
    }

    int CountNumber(int number)
    {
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
    EXPECT_EQ(groups.State(), DataSetState::Browse);
    EXPECT_EQ(Shown(), kStandardGroup);
    EXPECT_FALSE(groups.Delete());
    EXPECT_EQ(Shown(), kStandardGroup);
    EXPECT_TRUE(groups.Locate("ID", std::int64_t{3}));

    AddUserGroup();
    EXPECT_TRUE(groups.Edit());
    groups.FieldByName("Name").SetAsString("Mine");
    EXPECT_TRUE(groups.Post());
    EXPECT_TRUE(groups.Delete());
    EXPECT_FALSE(groups.Locate("ID", std::int64_t{7}));
    EXPECT_TRUE(script.Requests().empty());
}

TEST_F(Library, StandardMacroProgramsCannotBeEditedOrDeleted)
{
    AddUserGroup();
    ASSERT_TRUE(PostNew(*module->MacrosTable, 8999));
    for (Table* table : {module->MacrosTable.get(), module->GroupMacrosTable.get()}) {
        SCOPED_TRACE(table == module->MacrosTable.get() ? "all macro-programs" : "macro-programs of a group");
        if (table == module->GroupMacrosTable.get()) module->GroupsTable->Locate("ID", std::int64_t{1});
        ASSERT_TRUE(table->Locate("Number", std::int64_t{9115}));
        EXPECT_FALSE(table->Edit());
        EXPECT_EQ(table->State(), DataSetState::Browse);
        EXPECT_EQ(Shown(), kStandardMacro);
        EXPECT_FALSE(table->Delete());
        EXPECT_EQ(Shown(), kStandardMacro);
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
    const Case cases[] = {{9500, kReserved}, {9000, kReserved}, {9999, kReserved}, {-1, kRange},
                          {10000, kRange},   {0, nullptr},      {8999, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Table& macros = *module->MacrosTable;
        const int before = macros.RecordCount();
        const bool posted = PostNew(macros, c.number);
        EXPECT_EQ(macros.State(), DataSetState::Browse);   // a refused record is discarded
        if (c.message) {
            EXPECT_FALSE(posted);
            EXPECT_EQ(Shown(), c.message);
            EXPECT_EQ(macros.RecordCount(), before);
        } else {
            EXPECT_TRUE(posted);
            EXPECT_TRUE(script.Requests().empty());
            EXPECT_EQ(macros.RecordCount(), before + 1);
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
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text,
              "Number 12 is already used by the macro-program \"Macro 12\".\nDo you want to replace it?");
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Insert);
    module->MacrosTable->Cancel();
    EXPECT_EQ(CountNumber(12), 1);
    // Yes, from the view of a group: the new record takes the number.
    script.Clear();
    script.Answer(platform::IDYES);
    ASSERT_TRUE(module->GroupsTable->Locate("ID", std::int64_t{3}));
    ASSERT_TRUE(PostNew(*module->GroupMacrosTable, 12));
    EXPECT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(CountNumber(12), 1);
    ASSERT_TRUE(module->MacrosTable->Locate("Number", std::int64_t{12}));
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
    const int lines[34] = {12, 11, 9, 14, 14, 9, 9, 11, 14, 14, 14, 11, 11, 12, 10, 5, 8,
                           7, 7, 7, 5, 6, 7, 7, 4, 5, 6, 6, 4, 5, 8, 5, 5, 13};
    Table macros(library.MacrosTable->GetDatabase(), library.MacrosTable->Def());
    Table groups(library.GroupsTable->GetDatabase(), library.GroupsTable->Def());
    macros.Open();
    groups.Open();
    int records[34] = {};
    for (macros.First(); !macros.Eof(); macros.Next()) {
        const int id = macros.FieldByName("ProcedureID").AsInteger();
        if (id == -1) continue;
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 33);
        SCOPED_TRACE(id);
        ++records[id];
        const int number = macros.FieldByName("Number").AsInteger();
        EXPECT_GE(number, 9000);
        EXPECT_LE(number, 9999);
        const std::int64_t group = macros.FieldByName("GroupNo").AsInteger();
        ASSERT_TRUE(groups.Locate("ID", group));
        EXPECT_GT(groups.FieldByName("Procedure").AsInteger(), 0);
        if (id >= 15 && id <= 21) {
            EXPECT_EQ(group, 1);
        }
        const std::string description = macros.FieldByName("Description").AsString();
        int count = 0;
        std::size_t start = 0;
        while (start < description.size()) {
            std::size_t end = description.find('\n', start);
            if (end == std::string::npos) end = description.size();
            const std::string line = description.substr(start, end - start);
            EXPECT_GT(line.size(), 4u) << line;
            EXPECT_EQ(line.substr(1, 3), " - ") << line;
            ++count;
            start = end + 1;
        }
        EXPECT_EQ(count, lines[id]);
    }
    for (int id = 0; id < 34; ++id) EXPECT_EQ(records[id], 1) << id;
}

} // namespace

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
    EXPECT_EQ(machdata::MacroSourcePath(dir.Path().string(), 12), (dir.Path() / "Macros/Sources/O12.Mac").string());
    // An installation whose folders differ in case is still found.
    fs::create_directories(dir.Path() / "macros/sources");
    EXPECT_EQ(machdata::MacroSourcePath(dir.Path().string(), 7), (dir.Path() / "macros/sources/O7.Mac").string());
}

TEST(MacroSources, ShippedStandardMacroProgramsHaveTheirSources)
{
    testsupport::TempDir dir;
    fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data/Macros", dir.Path() / "Macros", fs::copy_options::recursive);
    TMacrosDataModule module(nullptr, dir.Path().string());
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
