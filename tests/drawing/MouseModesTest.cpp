// Cursor and status text of each mouse mode.
#include "drawing/MouseModes.h"

#include <gtest/gtest.h>

// Puts a table of modes through four lookups that take only a mode number. The two predicates are
// compared with number ranges, so the numbering matters: 1 to 4 are view actions, 6 and up locate
// something, 0 and 5 are neither.
TEST(MouseModes, CursorAndStatusTextOfEachMode)
{
    struct Case {
        std::uint8_t mode;
        int cursor;
        const char* text;
    } cases[] = {
        {mmReady, 0, "Ready"},           {mmZoomWindow, 2, "Zooming"},
        {mmRotate, 3, "Rotating"},       {mmScale, 5, "Scaling"},
        {mmShift, 4, "Shifting"},        {mmContour, 1, "Selecting Contour"},
        {mmLocateEntityPoint, 1, "Selecting Point"}, {mmLocateApproach, 1, "Selecting Point"},
        {mmLocateEscape, 1, "Selecting Point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(MouseModeCursor(c.mode), c.cursor);
        EXPECT_EQ(MouseModeText(c.mode), c.text);
        EXPECT_EQ(IsLocatingMode(c.mode), c.mode >= 6);
        EXPECT_EQ(IsViewActionMode(c.mode), c.mode >= 1 && c.mode <= 4);
    }
}
