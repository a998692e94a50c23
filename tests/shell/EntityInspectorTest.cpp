/*
 * Checks the property and value rows built for one drawing entity: how numbers and angles are
 * written, which rows a line, arc, circle or face gets, and which tasks are named as its users.
 * The fixture's tests add entities to a fresh drawing and compare the rows by position or by
 * property name. The use count comes from the entity's own counter while the user names come from
 * searching the task list, so the tests set the two separately.
 */
#include "shell/EntityInspector.h"

#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "drawing/Layer.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "tasks/Pocket.h"

#include <gtest/gtest.h>

#include <memory>

using shell::EntityInspectorRows;
using shell::TInspectorRow;
using Rows = std::vector<TInspectorRow>;

namespace {

// The tasks hold pointers to the drawing and its entities. Members are destroyed in reverse order,
// so tasks_ stays declared after doc_ and goes first.
class EntityInspectorTest : public ::testing::Test {
protected:
    void SetUp() override { doc_.NewDrawing(1); }
    TGeomEntity* Add(std::unique_ptr<TGeomEntity> entity)
    {
        return doc_.AddEntity(std::move(entity), doc_.Layers[0].get(), false);
    }
    std::string Layer() const { return doc_.Layers[0]->name; }
    // Returns the first match, and a marker for a missing row, so that it can be told from a row
    // whose value is blank. Users after the first have a blank property and cannot be found by
    // name here.
    static std::string Value(const Rows& rows, const std::string& property)
    {
        for (const auto& row : rows)
            if (row.property == property) return row.value;
        return "<none>";
    }
    // A contour task of the given name whose chain holds the entities.
    void AddContour(const std::string& name, std::initializer_list<TGeomEntity*> chain)
    {
        auto contour = std::make_unique<TContour>(name, "", nullptr, &doc_);
        for (TGeomEntity* entity : chain) contour->AppendEntity(entity);
        tasks_.push_back(std::move(contour));
    }

    TDrawDocument doc_;
    TTaskArray tasks_;
};

} // namespace

TEST(EntityInspectorText, NumbersSlopesAndAngles)
{
    struct Case {
        double value;
        const char* text;
    };
    // Three decimals, rounded, with trailing zeros dropped; a negative value that rounds to
    // nothing loses its minus sign too.
    for (const Case& c : {Case{12.3456, "12.346"}, {5.0, "5"}, {0.25, "0.25"}, {-3.1, "-3.1"}, {-0.0001, "0"}})
        EXPECT_EQ(shell::InspectorNumber(c.value), c.text) << c.value;
    // Slopes: [0, 90) and (270, 360); a vertical line by its stored sign.
    EXPECT_EQ(shell::InspectorSlope(0), "0\xc2\xb0");
    // The argument is the tangent of the angle, and a negative angle has 360 added: -1 gives -45,
    // shown as 315. At 1e16 the arctangent rounds to 90, so only the sign tells up from down.
    EXPECT_EQ(shell::InspectorSlope(1), "45\xc2\xb0");
    EXPECT_EQ(shell::InspectorSlope(-1), "315\xc2\xb0");
    EXPECT_EQ(shell::InspectorSlope(1e16), "90\xc2\xb0");
    EXPECT_EQ(shell::InspectorSlope(-1e16), "270\xc2\xb0");
}

TEST_F(EntityInspectorTest, NoEntityNoRows) { EXPECT_TRUE(EntityInspectorRows(nullptr, &tasks_).empty()); }

TEST_F(EntityInspectorTest, LineRowsInOrder)
{
    // Both differences are negative, so the slope is -1 / -1 = 1 and reads 45 degrees although the
    // line runs down to the left; the rise in Z plays no part.
    TGeomEntity* line = Add(std::make_unique<TLineEntity>(0, 0, 0, -1, -1, 0.5));
    const Rows rows = EntityInspectorRows(line, &tasks_);
    EXPECT_EQ(rows, (Rows{{"Type", "Line"},
                          {"Layer", Layer()},
                          {"Start", "0, 0, 0"},
                          {"End", "-1, -1, 0.5"},
                          {"Slope", "45\xc2\xb0"},
                          {"Length", shell::InspectorNumber(dynamic_cast<TLineObject*>(line)->length)},
                          {"Use Count", "0"}}));
    // No user: no "Used by:" row.
    EXPECT_EQ(Value(rows, "Used by:"), "<none>");

    // Runs straight down with no change in X, the case of the large negative slope above.
    TGeomEntity* vertical = Add(std::make_unique<TLineEntity>(0, 5, 0, 0, 0, 0));
    EXPECT_EQ(Value(EntityInspectorRows(vertical, &tasks_), "Slope"), "270\xc2\xb0");
}

TEST_F(EntityInspectorTest, ArcAndCircleRows)
{
    // Centre (10, 0), radius 5, from 0 to 90 degrees counterclockwise.
    TGeomEntity* arc = Add(std::make_unique<TArcEntity>(10, 0, 0, 5, 0, 90, -1, TArcObject::PlaneXY, false, false));
    const Rows rows = EntityInspectorRows(arc, &tasks_);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], (TInspectorRow{"Type", "Arc"}));
    EXPECT_EQ(Value(rows, "Center"), "10, 0, 0");
    EXPECT_EQ(Value(rows, "Start"), "15, 0, 0");
    EXPECT_EQ(Value(rows, "End"), "10, 5, 0");
    EXPECT_EQ(Value(rows, "Radius"), "5");
    EXPECT_EQ(Value(rows, "Start Angle"), "0\xc2\xb0");
    EXPECT_EQ(Value(rows, "End Angle"), "90\xc2\xb0");
    // A quarter turn at radius 5: 5 * pi / 2 = 7.85398, rounded to three decimals.
    EXPECT_EQ(Value(rows, "Length"), "7.854");
    EXPECT_EQ(Value(rows, "Direction"), "CCW");
    // The rows are a snapshot, so the changed direction shows only in a newly built list.
    dynamic_cast<TArcObject*>(arc)->dir = 1;
    EXPECT_EQ(Value(EntityInspectorRows(arc, &tasks_), "Direction"), "CW");

    TGeomEntity* circle = Add(std::make_unique<TArcEntity>(TPointEx(0, 1, 2), 1.5, TArcObject::PlaneXY));
    ASSERT_EQ(circle->GetType(), TGeomEntity::TypeCircle);
    const Rows circleRows = EntityInspectorRows(circle, &tasks_);
    // A circle has no start, end, angle or direction rows. Its length is 2 * pi * 1.5 = 9.42478,
    // rounded.
    EXPECT_EQ(circleRows, (Rows{{"Type", "Circle"},
                                {"Layer", Layer()},
                                {"Center", "0, 1, 2"},
                                {"Radius", "1.5"},
                                {"Length", "9.425"},
                                {"Use Count", "0"}}));
}

TEST_F(EntityInspectorTest, FaceShowsOnlyItsUse)
{
    TGeomEntity* face = Add(std::make_unique<TFaceEntity>(TPointEx(0, 0, 0), TPointEx(1, 0, 0),
                                                          TPointEx(1, 1, 0), TPointEx(0, 1, 0)));
    EXPECT_EQ(EntityInspectorRows(face, &tasks_), (Rows{{"Use Count", "0"}}));
    // The count alone brings up the user row: no task holds the face, so its value stays blank.
    face->useCount = 1;
    EXPECT_EQ(EntityInspectorRows(face, &tasks_), (Rows{{"Use Count", "1"}, {"Used by:", ""}}));
}

TEST_F(EntityInspectorTest, UsersAreTheContoursHoldingTheEntityOnceEach)
{
    TGeomEntity* line = Add(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0));
    TGeomEntity* other = Add(std::make_unique<TLineEntity>(10, 0, 0, 10, 10, 0));
    AddContour("C1", {line, other});
    AddContour("C2", {other});
    // Holds the line twice but must be named once; C2, without the line, must not appear.
    AddContour("C3", {line, other, line});
    line->useCount = 2;
    const Rows rows = EntityInspectorRows(line, &tasks_);
    // The sizes are unsigned, so a shorter list would make the index below wrap round; the test
    // stops first.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 3], (TInspectorRow{"Use Count", "2"}));
    EXPECT_EQ(rows[rows.size() - 2], (TInspectorRow{"Used by:", "C1"}));
    EXPECT_EQ(rows[rows.size() - 1], (TInspectorRow{"", "C3"}));
    // Without a task list the row stays empty.
    EXPECT_EQ(EntityInspectorRows(line, nullptr).back(), (TInspectorRow{"Used by:", ""}));
}

TEST_F(EntityInspectorTest, PocketsNameTheirContourThatHoldsTheEntity)
{
    TGeomEntity* line = Add(std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0));
    TGeomEntity* other = Add(std::make_unique<TLineEntity>(10, 0, 0, 10, 10, 0));
    AddContour("C1", {line});
    auto pocket = std::make_unique<TPocket>("P", "");
    // The boundary and the island belong to the pocket and are not in the task list themselves, so
    // they can be found only through it. They are named as pocket, colon, contour.
    pocket->boundary = std::make_unique<TContour>("B", "", nullptr, &doc_);
    pocket->boundary->AppendEntity(other);
    auto island = std::make_unique<TContour>("I1", "", nullptr, &doc_);
    island->AppendEntity(line);
    pocket->islands.push_back(std::move(island));
    tasks_.push_back(std::move(pocket));
    line->useCount = 2;
    const Rows rows = EntityInspectorRows(line, &tasks_);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], (TInspectorRow{"Used by:", "C1"}));
    EXPECT_EQ(rows[rows.size() - 1], (TInspectorRow{"", "P:I1"}));
    // This entity is in the boundary alone, which shows that boundaries are searched as well as
    // islands.
    other->useCount = 1;
    EXPECT_EQ(EntityInspectorRows(other, &tasks_).back(), (TInspectorRow{"Used by:", "P:B"}));
}
