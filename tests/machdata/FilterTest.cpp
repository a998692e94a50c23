// Filter expressions as the macro library's users write them.
#include "machdata/db/DatabaseError.h"
#include "machdata/db/Filter.h"

#include <gtest/gtest.h>

using namespace machdata;

namespace {

// Parses filter text against a four-field table definition and checks the result on three
// hand-made rows, then checks that malformed text is refused while the filter is being
// constructed. Def supplies the field names and types that the text is resolved against, and Row
// lists its values in the same order, so the two must change together. No database is opened.
TableDef Def()
{
    TableDef def;
    def.name = "Macros";
    for (const auto& [name, type] : std::vector<std::pair<const char*, FieldType>>{
             {"GroupNo", FieldType::Integer}, {"Number", FieldType::SmallInt},
             {"Name", FieldType::String}, {"ProcedureID", FieldType::Integer}})
        def.fields.push_back(StoredField(name, type));
    return def;
}

// GroupNo, Number, Name, ProcedureID
std::vector<FieldValue> Row(FieldValue group, FieldValue number, FieldValue name, FieldValue procedure)
{
    return {group, number, name, procedure};
}

} // namespace

TEST(Filter, Expressions)
{
    const TableDef def = Def();
    const auto drill = Row(std::int64_t{1}, std::int64_t{9001}, std::string("Drill"), std::int64_t{22});
    const auto user = Row(std::int64_t{0}, std::int64_t{12}, std::string("It's mine"), std::int64_t{-1});
    // Only Number has a value here; the other three fields are null. A null satisfies GroupNo<>0
    // and GroupNo = NULL, but neither Name = 'Drill' nor Name > 'E'.
    const auto blank = Row({}, std::int64_t{5}, {}, {});
    struct Case {
        const char* text;
        bool drill, user, blank;
    };
    // The row with "not" and "and" pins precedence: for drill, (not false) and (9001 < 100) is
    // false, while a "not" over the whole expression would give true.
    const Case cases[] = {
        {"", true, true, true},
        {"ProcedureID<>-1", true, false, true},
        {"GroupNo<>0", true, false, true},
        {"Number<20000", true, true, true},
        {"Number >= 9000", true, false, false},
        {"number<=12", false, true, true},
        {"Name = 'Drill'", true, false, false},
        {"Name='It''s mine'", false, true, false},
        {"Name > 'E'", false, true, false},
        {"GroupNo = NULL", false, false, true},
        {"not GroupNo = NULL and Number < 100", false, true, false},
        {"(GroupNo=1 OR Number=5) and ProcedureID<>-1", true, false, true},
        {"[ProcedureID] = 22.0", true, false, false},
        {"ProcedureID > 1e1", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Filter filter(c.text, def);
        EXPECT_EQ(filter.Matches(drill), c.drill);
        EXPECT_EQ(filter.Matches(user), c.user);
        EXPECT_EQ(filter.Matches(blank), c.blank);
    }
}

TEST(Filter, MalformedTextIsRefused)
{
    const TableDef def = Def();
    for (const char* text : {"Number <", "Number 5", "(Number=5", "Name = 'open", "Colour = 1", "Number = 5 xor 1",
                             "Number == 5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Filter(text, def), DatabaseError);
    }
}
