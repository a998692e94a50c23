// The table layer on a small schema of its own: kinds (no key, auto-increment
// id) and parts (keyed by code, a look-up of the kind's label), parts also as
// a detail of kinds.
#include "machdata/db/DatabaseError.h"
#include "machdata/db/Table.h"
#include "platform/NumberFormat.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace machdata;

namespace {

// The position in this list matters: the tests build their tables from Schema()[0] for Kinds and
// Schema()[1] for Parts, so a new table belongs at the end.
std::vector<TableDef> Schema()
{
    // Tests depend on these sizes and flags: the 8 characters of Name decide where long text is
    // cut, and the true on Code makes a post without a code fail.
    return {
        {"Kinds", {StoredField("Label", FieldType::String, 20), StoredField("ID", FieldType::AutoInc)}, {}},
        {"Parts",
         {StoredField("Code", FieldType::SmallInt, 0, true), StoredField("Name", FieldType::String, 8), StoredField("Price", FieldType::Float),
          StoredField("Kind", FieldType::Integer), LookupField("KindName", 20, "Kind", "ID", "Label")},
         {"Code"}},
    };
}

// The Kinds ids are stored as 2, 1, 3, so storage order can be told apart from id order. 'Washer;
// flat' has a semicolon inside a literal, which must not end the statement. Part 40 has a NULL
// price and a kind that no Kinds row carries, for the filter and look-up tests.
const char* kSeed = R"(-- parts listed out of key order on purpose
INSERT INTO "Kinds" ("Label", "ID") VALUES ('Screw', 2), ('Nut', 1), ('Washer; flat', 3);
INSERT INTO "Parts" ("Code", "Name", "Price", "Kind") VALUES
  (30, 'Bolt', 1.5, 2), (10, 'M6 nut', 0.2, 1), (20, 'M8 nut', 0.3, 1), (40, 'Odd', NULL, 9);
)";

// Member order matters: path is initialised from dir, and destruction runs in reverse, so parts
// goes before the kinds it looks up in, both go before db, and the folder goes last.
struct Tables : ::testing::Test {
    testsupport::TempDir dir;
    std::string path = dir.File("t.db");
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> kinds, parts;

    void SetUp() override { Reopen(); }

    // Drops every object and opens the same file again, so what the tests read afterwards comes
    // from storage and not from a table's memory. The seed is passed each time but fills the file
    // only when it is first created.
    void Reopen()
    {
        // Released from the dependent end: parts refers to kinds, and both were built on db.
        parts.reset();
        kinds.reset();
        db.reset();
        db = std::make_unique<Database>(path, Schema(), dir.Write("seed.sql", kSeed));
        kinds = std::make_unique<Table>(*db, Schema()[0]);
        parts = std::make_unique<Table>(*db, Schema()[1]);
        parts->SetLookupDataSet("KindName", kinds.get());
        kinds->Open();
        parts->Open();
    }

    // Walks the rows the table currently shows, so order, filter and master all affect the result.
    // It moves the cursor: afterwards the table is at Eof with the last row current, and
    // AfterScroll handlers have run.
    std::vector<int> Codes(Table& t)
    {
        std::vector<int> codes;
        for (t.First(); !t.Eof(); t.Next()) codes.push_back(t.FieldByName("Code").AsInteger());
        return codes;
    }
};

} // namespace

TEST_F(Tables, NewFileIsFilledFromSeedAndRowsKeepAStableOrder)
{
    EXPECT_TRUE(db->WasCreated());
    EXPECT_EQ(Codes(*parts), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_TRUE(parts->Eof());
    EXPECT_EQ(parts->RecNo(), 4);
    // A table without key keeps the order the rows were stored in.
    std::vector<std::string> labels;
    for (kinds->First(); !kinds->Eof(); kinds->Next()) labels.push_back(kinds->FieldByName("Label").AsString());
    EXPECT_EQ(labels, (std::vector<std::string>{"Screw", "Nut", "Washer; flat"}));

    Reopen();
    EXPECT_FALSE(db->WasCreated());
    EXPECT_EQ(Codes(*parts), (std::vector<int>{10, 20, 30, 40}));
    // By name the order is Bolt, M6 nut, M8 nut, Odd, which gives codes 30, 10, 20, 40.
    parts->SetIndexFieldNames("Name");
    EXPECT_EQ(Codes(*parts), (std::vector<int>{30, 10, 20, 40}));
}

TEST(Database, SeedThatFailsLeavesNoFileBehind)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("bad.db");
    // The first statement is valid and the second names a table outside the schema, so the failure
    // comes after a row has already been inserted. Opening the same path again below must not show
    // that row.
    const std::string seed = dir.Write("bad.sql", "INSERT INTO \"Parts\" (\"Code\") VALUES (1);\nINSERT INTO Nowhere VALUES (2);");
    EXPECT_THROW(Database(path, Schema(), seed), DatabaseError);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    // Without a seed the tables are made empty.
    Database empty(path, Schema());
    Table parts(empty, Schema()[1]);
    parts.Open();
    EXPECT_TRUE(parts.IsEmpty());
    EXPECT_TRUE(parts.Eof() && parts.Bof());
    EXPECT_EQ(parts.FieldByName("Code").AsInteger(), 0);   // no current record reads as 0
}

TEST_F(Tables, LocateIsExactAndStaysPutWhenNothingMatches)
{
    EXPECT_TRUE(parts->Locate("Code", std::int64_t{20}));
    EXPECT_EQ(parts->RecNo(), 2);
    // 25 lies between the stored keys 20 and 30; a search that settled for the nearest key would
    // move to record 3.
    EXPECT_FALSE(parts->Locate("Code", std::int64_t{25}));
    EXPECT_EQ(parts->RecNo(), 2);
    EXPECT_FALSE(parts->Locate("Name", std::string("bolt")));   // no options: case counts
    EXPECT_TRUE(parts->Locate("name", std::string("Bolt")));    // field names do not
    EXPECT_EQ(parts->FieldByName("Code").AsInteger(), 30);
    EXPECT_TRUE(parts->Locate("Price", std::string("0.2")));    // the value is converted to the field's type
    EXPECT_EQ(parts->FieldByName("Code").AsInteger(), 10);
    EXPECT_THROW(parts->Locate("Colour", std::string("red")), DatabaseError);
}

TEST_F(Tables, InsertCancelLeavesNothingAndPostStoresTheRow)
{
    parts->Locate("Code", std::int64_t{20});
    parts->Insert();
    EXPECT_EQ(parts->State(), DataSetState::Insert);
    // Four stored rows plus the pending one. Display rows count from 0 while RecNo counts from 1,
    // so the new row at index 1 takes the place of code 20, which was record 2.
    EXPECT_EQ(parts->DisplayRowCount(), 5);
    EXPECT_TRUE(parts->IsPendingRow(1));   // shown before the record that was current
    parts->FieldByName("Code").SetAsInteger(15);
    parts->Cancel();
    EXPECT_EQ(parts->State(), DataSetState::Browse);
    EXPECT_EQ(parts->RecordCount(), 4);
    EXPECT_EQ(parts->FieldByName("Code").AsInteger(), 20);

    parts->Insert();
    parts->FieldByName("Code").SetAsInteger(15);
    parts->FieldByName("Name").SetAsString("Spring");
    parts->FieldByName("Kind").SetAsInteger(3);
    // The look-up already works on the pending record, from the Kind value just set and before
    // anything is posted.
    EXPECT_EQ(parts->FieldByName("KindName").AsString(), "Washer; flat");
    EXPECT_TRUE(parts->Post());
    EXPECT_EQ(parts->RecNo(), 2);   // the posted row is current, in key order
    EXPECT_EQ(parts->FieldByName("Name").AsString(), "Spring");
    Reopen();
    EXPECT_EQ(Codes(*parts), (std::vector<int>{10, 15, 20, 30, 40}));
}

TEST_F(Tables, RefusedWriteIsReportedAndCancelsThePendingRecord)
{
    parts->Append();
    parts->FieldByName("Code").SetAsInteger(10);   // already taken
    // Caught by hand instead of with EXPECT_THROW so that the message text can be compared too.
    try {
        parts->Post();
        FAIL() << "a duplicate key was stored";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Key violation.");
    }
    // The failed post has already ended the insert, so the next Append starts with a fresh record
    // and needs no Cancel.
    EXPECT_EQ(parts->State(), DataSetState::Browse);
    EXPECT_EQ(parts->RecordCount(), 4);

    parts->Append();
    parts->FieldByName("Name").SetAsString("No code");
    try {
        parts->Post();
        FAIL() << "a required field was left empty";
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Code' must have a value.");
    }
    EXPECT_EQ(parts->State(), DataSetState::Browse);

    // An edit that would duplicate a key goes back to the stored values.
    parts->Locate("Code", std::int64_t{20});
    ASSERT_TRUE(parts->Edit());
    parts->FieldByName("Code").SetAsInteger(30);
    EXPECT_THROW(parts->Post(), DatabaseError);
    // Reading the file again shows that neither the duplicate 30 nor a changed 20 was written.
    Reopen();
    EXPECT_EQ(Codes(*parts), (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(Tables, FieldsRefuseValuesTheyCannotHold)
{
    parts->Append();
    auto& code = parts->FieldByName("Code");
    // Two error types are in play: a number outside the field's range raises DatabaseError, while
    // text that is not a number raises ConvertError.
    try {
        code.SetAsInteger(40000);
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "40000 is not a valid value for field 'Code'. The allowed range is -32768 to 32767.");
    }
    try {
        code.SetAsString("12a");
        FAIL();
    } catch (const platform::ConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value.");
    }
    try {
        parts->FieldByName("Price").SetAsString("1,5");
        FAIL();
    } catch (const platform::ConvertError& e) {
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value.");
    }
    // Surrounding spaces are accepted and do not come back when the value is read as text; empty
    // text, below, clears the field to null rather than to 0.
    parts->FieldByName("Price").SetAsString(" 2.25 ");
    EXPECT_DOUBLE_EQ(parts->FieldByName("Price").AsFloat(), 2.25);
    EXPECT_EQ(parts->FieldByName("Price").AsString(), "2.25");
    parts->FieldByName("Price").SetAsString("");
    EXPECT_TRUE(parts->FieldByName("Price").IsNull());
    parts->FieldByName("Name").SetAsString("A much longer name");
    EXPECT_EQ(parts->FieldByName("Name").AsString(), "A much l");   // cut to 8 characters
    // A look-up field is derived from Kind and cannot be written, even while the record is being
    // edited.
    EXPECT_THROW(parts->FieldByName("KindName").SetAsString("Nut"), DatabaseError);
    parts->Cancel();
    EXPECT_THROW(parts->FieldByName("Name").SetAsString("x"), DatabaseError);   // not editing
}

TEST_F(Tables, EventsCanRefuseAnOperationSilently)
{
    int scrolls = 0;
    parts->AfterScroll = [&](Table&) { ++scrolls; };
    // Abort() in a handler stops the operation without an error reaching the caller: Delete, and
    // Post below, just return false.
    parts->BeforeDelete = [](Table& t) {
        if (t.FieldByName("Code").AsInteger() == 10) Abort();
    };
    parts->BeforePost = [](Table& t) {
        if (t.FieldByName("Code").AsInteger() > 100) {
            // Cancel drops the pending record and returns the table to Browse; Abort then makes
            // Post report false.
            t.Cancel();
            Abort();
        }
    };
    // Here the handler only cancels. Edit still returns false, because the table is no longer
    // editing when the handler is done.
    parts->AfterEdit = [](Table& t) {
        if (t.FieldByName("Code").AsInteger() == 30) t.Cancel();
    };

    parts->First();
    EXPECT_EQ(scrolls, 1);
    EXPECT_FALSE(parts->Delete());
    EXPECT_EQ(parts->RecordCount(), 4);
    parts->Next();
    EXPECT_EQ(scrolls, 2);
    // A failed Locate does not move the cursor, so it must not raise AfterScroll either.
    EXPECT_FALSE(parts->Locate("Code", std::int64_t{99}));
    EXPECT_EQ(scrolls, 2);
    EXPECT_TRUE(parts->Delete());   // code 20
    EXPECT_EQ(parts->RecordCount(), 3);
    EXPECT_EQ(parts->FieldByName("Code").AsInteger(), 30);   // the next record becomes current

    // The delete left code 30 current, the one AfterEdit cancels.
    EXPECT_FALSE(parts->Edit());
    EXPECT_EQ(parts->State(), DataSetState::Browse);

    parts->Append();
    parts->FieldByName("Code").SetAsInteger(500);
    EXPECT_FALSE(parts->Post());
    EXPECT_EQ(parts->State(), DataSetState::Browse);
    EXPECT_EQ(parts->RecordCount(), 3);
}

TEST_F(Tables, DetailFollowsTheMasterAndInsertsUnderIt)
{
    Table byKind(*db, Schema()[1]);
    byKind.SetMaster(kinds.get(), "ID", "Kind");
    byKind.Open();
    int detailScrolls = 0;
    byKind.AfterScroll = [&](Table&) { ++detailScrolls; };

    kinds->First();                       // Screw, id 2
    EXPECT_EQ(Codes(byKind), (std::vector<int>{30}));
    // Codes() scrolled the detail itself, so the count is cleared to measure the master's move
    // alone.
    detailScrolls = 0;
    kinds->Next();                        // Nut, id 1
    EXPECT_EQ(detailScrolls, 1);
    EXPECT_EQ(byKind.RecNo(), 1);
    EXPECT_EQ(Codes(byKind), (std::vector<int>{10, 20}));

    byKind.Append();
    byKind.FieldByName("Code").SetAsInteger(25);
    // Kind was never set here: the new detail row takes it from the master's current ID, 1 for
    // Nut.
    EXPECT_EQ(byKind.FieldByName("Kind").AsInteger(), 1);
    EXPECT_TRUE(byKind.Post());
    // The other table object over the same rows sees the new one.
    EXPECT_EQ(parts->RecordCount(), 5);
    EXPECT_TRUE(parts->Locate("Code", std::int64_t{25}));

    kinds->Append();                      // a new master has no key yet: no details
    EXPECT_TRUE(byKind.IsEmpty());
    kinds->FieldByName("Label").SetAsString("Pin");
    EXPECT_TRUE(kinds->Post());
    EXPECT_EQ(kinds->FieldByName("ID").AsInteger(), 4);   // auto-increment after the largest id
}

TEST_F(Tables, LookupFieldsFollowTheirSource)
{
    parts->Locate("Code", std::int64_t{30});
    EXPECT_EQ(parts->FieldByName("KindName").AsString(), "Screw");
    parts->Locate("Code", std::int64_t{40});
    EXPECT_EQ(parts->FieldByName("KindName").AsString(), "");   // kind 9 does not exist
    // The first stored kind is Screw with id 2, the one part 30 refers to. Its new label must show
    // through parts without reopening either table.
    kinds->First();
    ASSERT_TRUE(kinds->Edit());
    kinds->FieldByName("Label").SetAsString("Hex screw");
    ASSERT_TRUE(kinds->Post());
    parts->Locate("Code", std::int64_t{30});
    EXPECT_EQ(parts->FieldByName("KindName").AsString(), "Hex screw");
}

TEST_F(Tables, FilterShowsMatchingRowsOnly)
{
    parts->SetFilter("Price > 0.25");
    EXPECT_EQ(parts->RecordCount(), 4);   // not filtered until switched on
    // Prices 0.3 and 1.5 pass. Code 10 at 0.2 fails, and so does code 40, whose NULL price does
    // not satisfy the comparison.
    parts->SetFiltered(true);
    EXPECT_EQ(Codes(*parts), (std::vector<int>{20, 30}));
    // Kind<>1 leaves codes 30 and 40; the NULL test then removes 40.
    parts->SetFilter("Kind<>1 and not Price = NULL");
    EXPECT_EQ(Codes(*parts), (std::vector<int>{30}));
    EXPECT_THROW(parts->SetFilter("Price >"), DatabaseError);
    EXPECT_EQ(parts->FilterText(), "Kind<>1 and not Price = NULL");   // a bad filter changes nothing
    // Filtering is still switched on, but an empty text restricts nothing.
    parts->SetFilter("");
    EXPECT_EQ(parts->RecordCount(), 4);
}

TEST_F(Tables, EditOfAnEmptyTableInserts)
{
    Table empty(*db, Schema()[1]);
    // No seeded code is negative, so the table shows nothing although the rows are still stored.
    empty.SetFilter("Code < 0");
    empty.SetFiltered(true);
    empty.Open();
    ASSERT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Edit());
    EXPECT_EQ(empty.State(), DataSetState::Insert);
    empty.Cancel();
    EXPECT_THROW(empty.Delete(), DatabaseError);
}

TEST_F(Tables, MovingWithAChangedRecordPostsIt)
{
    parts->First();
    ASSERT_TRUE(parts->Edit());
    parts->FieldByName("Name").SetAsString("Nut M6");
    // Next stores the edit first and then moves from record 1 to record 2.
    parts->Next();
    EXPECT_EQ(parts->State(), DataSetState::Browse);
    EXPECT_EQ(parts->RecNo(), 2);
    // Posting this blank record would fail, since Code is required; First can succeed only because
    // an untouched insert is discarded.
    parts->Append();   // unchanged: dropped by the next move
    parts->First();
    EXPECT_EQ(parts->RecordCount(), 4);
    EXPECT_EQ(parts->FieldByName("Name").AsString(), "Nut M6");
}
