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

// Lines removed while the buffer is exactly full (the last insert used up
// the gap): the other lines keep their texts. A program of 81 lines written
// line by line, as translation writes it, is one such buffer.
TEST(LineArray, RemovingFromAFullBufferKeepsTheOtherLines)
{
    for (const std::size_t insertAt : {std::size_t(0), std::size_t(3), std::size_t(8)}) {
        TLineArray lines;
        lines.Reserve(10);
        std::vector<std::string> reference;
        for (int i = 0; i < 9; ++i) {
            lines.Append(TLine("L" + std::to_string(i)));
            reference.push_back("L" + std::to_string(i));
        }
        // The tenth line fills the gap where it goes in.
        lines.Insert(insertAt, TLine("new"));
        reference.insert(reference.begin() + static_cast<long>(insertAt), "new");
        for (const std::size_t erased : {std::size_t(1), std::size_t(6)}) {
            lines.Erase(erased);
            reference.erase(reference.begin() + static_cast<long>(erased));
        }
        ASSERT_EQ(lines.size(), reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i) EXPECT_EQ(lines[i].Text, reference[i]) << insertAt;
    }
}
