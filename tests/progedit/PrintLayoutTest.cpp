// Pages of a printed program.
#include "progedit/PrintLayout.h"

#include <gtest/gtest.h>

using namespace ProgEdit;

// The expected figures leave two lines' height of a page free: 1000 / 10 - 2 = 98. At least one
// line is printed, though 100 / 60 - 2 is negative, and a line height of 0 counts as 1: 100 - 2 =
// 98. Pages round up, with one as the least.
TEST(PrintLayout, LinesPerPageAndPageCount)
{
    struct Case {
        const char* what;
        int pageHeight, lineHeight;
        unsigned lines;
        int perPage, pages;
    };
    const Case cases[] = {
        {"exactly one page of lines", 1000, 10, 98, 98, 1},
        {"one line more", 1000, 10, 99, 98, 2},
        {"an empty text is one page", 1000, 10, 1, 98, 1},
        {"no lines at all still one page", 1000, 10, 0, 98, 1},
        {"a font taller than the page still prints a line a page", 100, 60, 3, 1, 3},
        {"a line height of 0 does not divide by zero", 100, 0, 5, 98, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPrintLayout layout = PrintLayout(c.pageHeight, c.lineHeight, c.lines);
        EXPECT_EQ(layout.LinesPerPage, c.perPage);
        EXPECT_EQ(layout.PageCount, c.pages);
    }
    EXPECT_EQ(PageHeader(2, 5), "Page 2 of 5");
}
