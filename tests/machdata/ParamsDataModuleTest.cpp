// The parameters database on a fresh installation folder: built from the
// installed SQL text, or empty when there is none.
#include "machdata/ParamsDataModule.h"
#include "machdata/db/DatabaseError.h"
#include "platform/MessageService.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// An installation folder holding the shipped SQL text of the parameters database.
struct Install {
    testsupport::TempDir dir;
    explicit Install(bool withSample = true)
    {
        fs::create_directories(dir.Path() / "Params");
        if (withSample)
            fs::copy_file(fs::path(TORVANE_SOURCE_DIR) / "data/Params/params.sql", dir.Path() / "Params/params.sql");
    }
    std::string Path() const { return dir.Path().string(); }
};

struct Tool {
    int tCode, offset, type, material, teeth;
    double diameter;
};

Tool CurrentTool(TParamsDataModule& m)
{
    return {m.tbToolsTCode->AsInteger(), m.tbToolsOffsetNumber->AsInteger(), m.tbToolsName->AsInteger(),
            m.tbToolsMaterial->AsInteger(), m.tbToolsTeethNumber->AsInteger(), m.tbToolsNominalDiameter->AsFloat()};
}

} // namespace

TEST(ParamsDataModule, ShippedSampleHasTheIdsTheProgramReliesOn)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    EXPECT_EQ(ParamsDataModule, &module);
    EXPECT_TRUE(fs::exists(install.dir.Path() / "Params/params.db"));
    EXPECT_TRUE(module.tbToolNames->Locate("ID", std::int64_t{7}));
    EXPECT_EQ(module.tbToolNamesName->AsString(), "End Mill");
    EXPECT_TRUE(module.tbMaterialNames->Locate("ID", std::int64_t{1}));
    EXPECT_EQ(module.tbMaterialNamesName->AsString(), "High Speed Steel");
    EXPECT_GE(module.tbTools->RecordCount(), 12);

    // Every tool's type and material resolve through the look-up fields.
    for (module.tbTools->First(); !module.tbTools->Eof(); module.tbTools->Next()) {
        EXPECT_NE(module.tbToolsNameString->AsString(), "") << module.tbToolsTCode->AsInteger();
        EXPECT_NE(module.tbToolsMaterialString->AsString(), "") << module.tbToolsTCode->AsInteger();
    }

    // Machines show those of the current manufacturer only.
    ASSERT_GE(module.tbManufacturers->RecordCount(), 2);
    module.tbManufacturers->First();
    const int first = module.tbMachines->RecordCount();
    EXPECT_GT(first, 0);
    for (module.tbMachines->First(); !module.tbMachines->Eof(); module.tbMachines->Next())
        EXPECT_EQ(module.tbMachines->FieldByName("Manufacturer").AsInteger(), module.tbManufacturersID->AsInteger());
    module.tbManufacturers->Next();
    EXPECT_GT(module.tbMachines->RecordCount(), 0);
    EXPECT_EQ(module.tbMachines->FieldByName("Manufacturer").AsInteger(), module.tbManufacturersID->AsInteger());
}

TEST(ParamsDataModule, ToolLookUps)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    // T1 of the sample: offset 1, 10 mm, 72 mm long.
    EXPECT_EQ(module.GetToolOffsetNumber(1), 1);
    float diameter = -1, length = -1;
    module.GetToolSize(1, diameter, length);
    EXPECT_FLOAT_EQ(diameter, 10.0f);
    EXPECT_FLOAT_EQ(length, 72.0f);
    // The look-up leaves the tool table on the tool found.
    module.GetToolOffsetNumber(8);
    EXPECT_EQ(module.tbToolsTCode->AsInteger(), 8);

    EXPECT_EQ(module.GetToolOffsetNumber(777), -1);
    EXPECT_EQ(module.tbToolsTCode->AsInteger(), 8);   // a failed look-up does not move
    module.GetToolSize(777, diameter, length);
    EXPECT_EQ(diameter, 0.0f);
    EXPECT_EQ(length, 0.0f);

    // A tool whose offset number is 0 reports 0, not "missing".
    module.SetToolEditor([] { return true; });
    ASSERT_TRUE(module.InsertTool(50, 0, 5.0f, 7, 1, 5));
    EXPECT_EQ(module.GetToolOffsetNumber(50), 0);
    module.GetToolSize(50, diameter, length);
    EXPECT_FLOAT_EQ(diameter, 5.0f);
    EXPECT_EQ(length, 0.0f);   // the New Tool window has no length
}

TEST(ParamsDataModule, InsertToolStoresOnlyWhatTheUserConfirmed)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    const int before = module.tbTools->RecordCount();

    Tool seen{};
    module.SetToolEditor([&] {
        seen = CurrentTool(module);   // the window edits the prepared record
        return false;
    });
    EXPECT_FALSE(module.InsertTool(40, 3, 6.35f, 4, 2, 6));
    EXPECT_EQ(seen.tCode, 40);
    EXPECT_EQ(seen.offset, 3);
    EXPECT_EQ(seen.type, 4);
    EXPECT_EQ(seen.material, 2);
    EXPECT_EQ(seen.teeth, 6);
    EXPECT_DOUBLE_EQ(seen.diameter, 6.35);
    EXPECT_EQ(module.tbTools->State(), machdata::DataSetState::Browse);
    EXPECT_EQ(module.tbTools->RecordCount(), before);
    EXPECT_EQ(module.GetToolOffsetNumber(40), -1);

    module.SetToolEditor([&] {
        module.tbToolsTeethNumber->SetAsInteger(3);   // the user corrects one value
        return true;
    });
    EXPECT_TRUE(module.InsertTool(40, 3, 6.35f, 4, 2, 6));
    EXPECT_EQ(module.tbTools->RecordCount(), before + 1);

    // Stored for good: a second module on the same folder reads it back.
    TParamsDataModule again(nullptr, install.Path());
    ASSERT_TRUE(again.LocateTool(40));
    const Tool stored = CurrentTool(again);
    EXPECT_EQ(stored.offset, 3);
    EXPECT_EQ(stored.type, 4);
    EXPECT_EQ(stored.material, 2);
    EXPECT_EQ(stored.teeth, 3);
    EXPECT_DOUBLE_EQ(stored.diameter, 6.35);
    EXPECT_EQ(again.tbToolsNameString->AsString(), "Reamer");
    EXPECT_EQ(again.tbToolsMaterialString->AsString(), "Uncoated Carbide");
}

TEST(ParamsDataModule, ATCodeIsTakenOnlyByAnotherStoredTool)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    // Tasks find their tool by the first tool of its T code: the installed
    // tools hold each code once.
    std::set<int> codes;
    for (module.tbTools->First(); !module.tbTools->Eof(); module.tbTools->Next())
        EXPECT_TRUE(codes.insert(module.tbToolsTCode->AsInteger()).second) << module.tbToolsTCode->AsInteger();
    ASSERT_TRUE(codes.contains(4));
    ASSERT_FALSE(codes.contains(99));

    // Browsing, inserting T99, and editing tool 4: whether another tool has the code.
    struct Case {
        const char* state;
        int asked;
        bool taken;
    };
    const Case cases[] = {{"browse", 4, true}, {"browse", 99, false}, {"insert", 4, true},
                          {"insert", 99, false}, {"edit", 4, false},  {"edit", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.asked));
        ASSERT_TRUE(module.LocateTool(4));
        const int recNo = module.tbTools->RecNo();
        if (std::string(c.state) == "insert") {
            module.tbTools->Insert();
            module.tbToolsTCode->SetAsInteger(99);
        } else if (std::string(c.state) == "edit") {
            ASSERT_TRUE(module.tbTools->Edit());
        }
        EXPECT_EQ(module.OtherToolHasTCode(c.asked), c.taken);
        module.tbTools->Cancel();
        EXPECT_EQ(module.tbTools->RecNo(), recNo);   // the cursor stays
    }
}

TEST(ParamsDataModule, InsertToolWithoutANewToolWindowStoresNothing)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    const int before = module.tbTools->RecordCount();
    EXPECT_FALSE(module.InsertTool(60, 0, 5.0f, 7, 1, 5));
    EXPECT_EQ(module.tbTools->RecordCount(), before);
    // Values a field cannot hold leave nothing behind either.
    module.SetToolEditor([] { return true; });
    EXPECT_THROW(module.InsertTool(61, 0, 5.0f, 70000, 1, 5), machdata::DatabaseError);
    EXPECT_EQ(module.tbTools->State(), machdata::DataSetState::Browse);
    EXPECT_EQ(module.tbTools->RecordCount(), before);
}

TEST(ParamsDataModule, MissingDatabaseIsCreatedEmpty)
{
    Install install(false);
    TParamsDataModule module(nullptr, install.Path());
    EXPECT_TRUE(fs::exists(install.dir.Path() / "Params/params.db"));
    for (auto* t : {module.tbManufacturers.get(), module.tbMachines.get(), module.tbToolNames.get(),
                    module.tbMaterialNames.get(), module.tbTools.get()})
        EXPECT_TRUE(t->IsEmpty()) << t->TableName();
}

TEST(ParamsDataModule, NewTaskWithAnEmptyLibraryAsksForATool)
{
    Install install(false);
    TParamsDataModule module(nullptr, install.Path());
    testsupport::MessageScript script;

    // Cancelling the New Tool window abandons the command.
    int editorCalls = 0;
    module.SetToolEditor([&] {
        ++editorCalls;
        return false;
    });
    int tCode = -5;
    EXPECT_FALSE(module.ToolForNewTask(tCode));
    EXPECT_EQ(editorCalls, 1);
    EXPECT_EQ(tCode, -5);
    EXPECT_TRUE(module.tbTools->IsEmpty());
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Tools database is empty. You need to define a tool for the new task.");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);

    // Confirmed, the default tool is stored and used.
    Tool seen{};
    module.SetToolEditor([&] {
        seen = CurrentTool(module);
        return true;
    });
    EXPECT_TRUE(module.ToolForNewTask(tCode));
    EXPECT_EQ(tCode, 1);
    EXPECT_EQ(seen.offset, 1);   // its own number: offset 0 compensates nothing
    EXPECT_EQ(seen.type, 7);
    EXPECT_EQ(seen.material, 1);
    EXPECT_EQ(seen.teeth, 5);
    EXPECT_DOUBLE_EQ(seen.diameter, 5.0);

    // With tools present, the first one is taken without asking.
    script.Clear();
    module.InsertTool(9, 9, 3.0f, 7, 1, 2);
    tCode = 0;
    EXPECT_TRUE(module.ToolForNewTask(tCode));
    EXPECT_EQ(tCode, 1);
    EXPECT_TRUE(script.Requests().empty());
}

TEST(ParamsDataModule, MissingToolOfATaskIsOfferedForAdding)
{
    Install install;
    TParamsDataModule module(nullptr, install.Path());
    module.SetToolEditor([] { return true; });
    testsupport::MessageScript script({platform::IDNO, platform::IDYES});

    EXPECT_TRUE(module.FindOrOfferTool(2, "Contour1"));   // present: no question
    EXPECT_TRUE(script.Requests().empty());

    EXPECT_FALSE(module.FindOrOfferTool(33, "Contour1", 4));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "Tool number 33 used by task 'Contour1' cannot be found in the tools database. "
                                         "Do you want to add this tool to the database and use it?");
    EXPECT_EQ(script.Requests()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(module.GetToolOffsetNumber(33), -1);

    EXPECT_TRUE(module.FindOrOfferTool(33, "Contour1", 4));
    EXPECT_EQ(module.tbToolsTCode->AsInteger(), 33);
    EXPECT_EQ(module.GetToolOffsetNumber(33), 4);
}
