/*
 * Builds four-cornered faces, either from points or from a coordinate array with a ready normal,
 * and checks what they store and how two faces compare. Corners p0, p1, p2 and p3 end up in the
 * fields centre, start, end and point4.
 */
#include "geometry/FaceObject.h"

#include "GeomTestUtil.h"

#include <cmath>

TEST(FaceObject, NormalOfTheFirstThreeCorners)
{
    // Component of the slanted case's normal: the edges (1, 0, 1) and (0, 1, 0) have the cross
    // product (-1, 0, 1), which has length √2.
    const double s = 1 / std::sqrt(2.0);
    struct Case {
        TPointEx p0, p1, p2, p3;
        TPointEx normal;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}},   // the other way round
        {{0, 0, 0}, {0, 0, 5}, {0, 3, 5}, {0, 3, 0}, {-1, 0, 0}},   // not normalised input
        {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {-s, 0, s}},
        // Collinear first corners: no plane, a zero normal, never a division by zero.
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 0, 0}, {0, 0, 0}},
        {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TFaceObject f(c.p0, c.p1, c.p2, c.p3);
        EXPECT_EQ(f.kind, TGeomObject::KindFace);
        EXPECT_TRUE(Near(f.normal, c.normal, 1e-12)) << c.p0 << c.p1 << c.p2;
        EXPECT_TRUE(Near(f.P0(), c.p0) && Near(f.centre, c.p0));
        EXPECT_TRUE(Near(f.P1(), c.p1) && Near(f.start, c.p1));
        EXPECT_TRUE(Near(f.P2(), c.p2) && Near(f.end, c.p2));
        EXPECT_TRUE(Near(f.P3(), c.p3) && Near(f.point4, c.p3));
        EXPECT_EQ(f.reserved, 0);
    }
}

TEST(FaceObject, CoordinateConstructorCornerOrder)
{
    const double corners[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    // Length 7 shows that a given normal is not scaled to 1. The corners lie on one line, so a
    // normal computed from them would be zero instead.
    const double normal[3] = {0, 0, 7};
    const TFaceObject f(corners, normal);
    EXPECT_EQ(f.kind, TGeomObject::KindFace);
    EXPECT_TRUE(Near(f.centre, TPointEx(1, 2, 3)));    // p0
    EXPECT_TRUE(Near(f.start, TPointEx(4, 5, 6)));     // p1
    EXPECT_TRUE(Near(f.point4, TPointEx(7, 8, 9)));    // third triple -> p3
    EXPECT_TRUE(Near(f.end, TPointEx(10, 11, 12)));    // fourth triple -> p2
    EXPECT_TRUE(Near(f.normal, TPointEx(0, 0, 7)));    // as given
}

TEST(FaceObject, SameGeometryCornerByCorner)
{
    const TFaceObject f({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const TFaceObject higher({0, 0, 4}, {1, 0, 4}, {1, 1, 4}, {0, 1, 4});
    // The same square starting one corner later: corner i is compared with corner i, so equal
    // point sets are not enough.
    const TFaceObject rotated({1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0});
    const TFaceObject reversed({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0});
    // Corners off by up to 0.001 in x or y still count as equal.
    const TFaceObject near({0.001, 0, 0}, {1, -0.001, 0}, {1, 1, 0}, {0, 1.0005, 0});
    EXPECT_TRUE(f.IsSameGeometry(&higher));   // z ignored
    EXPECT_TRUE(f.IsSameGeometry(&near));
    EXPECT_FALSE(f.IsSameGeometry(&rotated));
    EXPECT_FALSE(f.IsSameGeometry(&reversed));
    EXPECT_FALSE(f.IsSameGeometry(nullptr));
}
