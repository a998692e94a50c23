/*
 * Checks the conversions between sixteen colour indices, colour values and QColor, with the
 * answers for input outside the palette.
 */
#include "platform/Colors.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace platform;

TEST(Colors, StandardIndicesRoundTrip)
{
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ColorToColorIndex(ColorIndexToColor(i)), i);
    EXPECT_EQ(ColorIndexToColor(0), 0x000000u);
    EXPECT_EQ(ColorIndexToColor(1), 0x000080u);   // maroon: 0x00BBGGRR
    EXPECT_EQ(ColorIndexToColor(12), 0xFF0000u);  // blue
    EXPECT_EQ(ColorIndexToColor(15), 0xFFFFFFu);
    // Valid indices end at 15; 16 is what a colour outside the palette maps to.
    EXPECT_EQ(ColorIndexToColor(16), clNone);
    EXPECT_EQ(ColorIndexToColor(-1), clNone);
    EXPECT_EQ(ColorToColorIndex(clNone), 16);
    EXPECT_EQ(ColorToColorIndex(0x123456), 16);
}

TEST(Colors, ConvertToScreenColours)
{
    // Red is the low byte, so 0x0000FF gives red 255.
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x808000), QColor(0, 128, 128));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), 0x030201u);
}
