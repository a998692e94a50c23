/*
 * Checks the captions the trees show: a letter and padded number, then an extension, then a name
 * after a colon, with unset parts left out.
 */
#include "langdef/GCodeDescriptor.h"
#include "langdef/MCodeDescriptor.h"
#include "lexwright/TreeCaptions.h"

#include <gtest/gtest.h>

using namespace Lexwright;

TEST(TreeCaptions, CodesReadAsTheirWordWithExtensionAndName)
{
    struct Case {
        int number;
        int ext;
        const char* name;
        const char* caption;
    };
    // An Ext of -1 means no extension, while 0 is a real one, hence G00.0. Numbers are padded to
    // two digits, but a negative one keeps its sign and bare digit: -5 gives G-5, not G-05.
    const Case cases[] = {
        {5, -1, "", "G05"},           {12, 3, "", "G12.3"},     {12, 3, "Feed", "G12.3: Feed"},
        {1, 2, "Feed", "G01.2: Feed"}, {0, 0, "", "G00.0"},      {100, -1, "Big", "G100: Big"},
        {-5, -1, "", "G-5"},           {-1, -1, "", "G-1"},
    };
    for (const Case& c : cases) {
        TGCodeDescriptor code;
        code.Number = static_cast<std::int16_t>(c.number);
        code.Ext = static_cast<std::int16_t>(c.ext);
        code.Name = c.name;
        EXPECT_EQ(GCodeCaption(code), c.caption);
    }
    TMCodeDescriptor m;
    m.Number = 3;
    EXPECT_EQ(MCodeCaption(m), "M03");
    m.Name = "Spindle CW";
    EXPECT_EQ(MCodeCaption(m), "M03: Spindle CW");
}

TEST(TreeCaptions, AddressReadsItsLetterAndItsNameWhenItHasOne)
{
    EXPECT_EQ(AddressCaption('X', ""), "X");
    EXPECT_EQ(AddressCaption('X', "End point X"), "X: End point X");
    EXPECT_EQ(AddressCaption(' ', "New Address"), " : New Address");
}
