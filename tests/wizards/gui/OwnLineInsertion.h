#pragma once
// Where the caret may stand when a wizard inserts into a program: at a line's
// end, in its middle, past its end, on an empty line and on the program
// start's line of one character. Whatever the place,
// the wizard's line stands on a line of its own and the lines already there
// keep their text.
#include "progedit/ProgramEditModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace owninsertion {

struct CaretPlace {
    const char* where;
    unsigned line;   // from 0
    unsigned col;    // from 1
};

// A program a control runs: its start, units, a move, an empty line, a move.
inline const std::vector<std::string> kProgram = {"%", "G21 G90 G17", "G0 X10. Y5.", "", "G0 Z5."};

inline const CaretPlace kPlaces[] = {
    {"at a line's end", 2, 12},
    {"in a line's middle", 1, 4},
    {"past a line's end", 2, 30},
    {"on an empty line", 3, 1},
    {"before the only character of a line", 0, 1},
};

// Fills editor (fresh) with kProgram and puts the caret at place.
inline void Prepare(ProgEdit::TProgramEditModel& editor, const CaretPlace& place)
{
    for (std::size_t i = 0; i < kProgram.size(); ++i)
        editor.InsertStringEx(kProgram[i], i + 1 < kProgram.size(), false, false, false);
    editor.CaretLine = place.line;
    editor.CaretCol = place.col;
}

inline std::vector<std::string> Lines(const ProgEdit::TProgramEditModel& editor)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < editor.LineCount(); ++i) lines.push_back(editor.LineText(i));
    return lines;
}

// The program after inserting line (with a line break) at place: on the empty
// caret line, or on a new line after the caret's line, an empty line for the
// caret following it either way.
inline std::vector<std::string> Expected(const CaretPlace& place, const std::string& line)
{
    std::vector<std::string> lines = kProgram;
    if (lines[place.line].empty())
        lines.insert(lines.begin() + place.line, line);
    else
        lines.insert(lines.begin() + place.line + 1, {line, ""});
    return lines;
}

} // namespace owninsertion
