#include "progedit/LineArray.h"

#include <gtest/gtest.h>

#include <random>

using ProgEdit::TLine;
using ProgEdit::TLineArray;

// The gap buffer against a plain vector, through random inserts and removals.
TEST(LineArray, BehavesLikeAVector)
{
    std::mt19937 random(7);
    TLineArray lines;
    std::vector<std::string> reference;
    for (int step = 0; step < 5000; ++step) {
        const int op = static_cast<int>(random() % 4);
        if (op < 3 || reference.empty()) {
            const std::size_t pos = random() % (reference.size() + 1);
            const std::string text = "L" + std::to_string(step);
            lines.Insert(pos, TLine(text));
            reference.insert(reference.begin() + static_cast<long>(pos), text);
        } else {
            const std::size_t first = random() % reference.size();
            const std::size_t last = std::min(reference.size(), first + 1 + random() % 3);
            lines.Erase(first, last);
            reference.erase(reference.begin() + static_cast<long>(first), reference.begin() + static_cast<long>(last));
        }
        if (step % 250 == 0 || step == 4999) {
            ASSERT_EQ(lines.size(), reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(lines[i].Text, reference[i]) << step;
        }
    }
    lines.Clear();
    EXPECT_TRUE(lines.empty());
}
