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
        ASSERT_TRUE(table->Locate("Number", std::int64_t{9001}));
        EXPECT_FALSE(table->Edit());
        EXPECT_EQ(table->State(), DataSetState::Browse);
        EXPECT_EQ(Shown(), kStandardMacro);
        EXPECT_FALSE(table->Delete());
        EXPECT_EQ(Shown(), kStandardMacro);
        EXPECT_EQ(CountNumber(9001), 1);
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
    EXPECT_EQ(module->MacrosTable->RecordCount(), 6);           // the full list sees it too
}

TEST_F(Library, DuplicateMacroProgramIsReportedAndNotKept)
{
    AddUserGroup();
    ASSERT_TRUE(PostNew(*module->MacrosTable, 12));
    EXPECT_THROW(PostNew(*module->MacrosTable, 12), machdata::DatabaseError);
    EXPECT_EQ(module->MacrosTable->State(), DataSetState::Browse);
    EXPECT_EQ(CountNumber(12), 1);
}

TEST_F(Library, GroupsFollowTheirMacroPrograms)
{
    Table& groups = *module->GroupsTable;
    ASSERT_TRUE(groups.Locate("ID", std::int64_t{1}));
    EXPECT_EQ(module->GroupMacrosTable->RecordCount(), 2);
    EXPECT_EQ(module->GroupMacrosTableGroupName->AsString(), "Drilling Cycles");
    // Filters as the procedure dialog sets them.
    module->MacrosTable->SetFilter("ProcedureID<>-1");
    EXPECT_EQ(module->MacrosTable->RecordCount(), 3);
    groups.SetFilter("Procedure>0");
    EXPECT_EQ(groups.RecordCount(), 5);
    groups.First();
    EXPECT_EQ(module->GroupsTableName->AsString(), "All Macro-Programs");   // groups are in name order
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
