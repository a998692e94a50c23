#pragma once
// A drawing whose texts in a program another drawing goes on with: the one a
// drawing was before it was saved under another file name (the file it was
// saved from stays a drawing of its own), or the one a drawing file of an
// earlier version was known as. The program's records name the texts of
// either by that drawing; the drawing that continues it takes them for its
// own until it has written texts into the program under its own identity.
#include <string>
#include <vector>

struct TContinuedWriter {
    std::string identity;  // the drawing's that is continued
    std::string fileName;  // its file's name, by which records without an identity name it
    // Which of its texts: every one, or those whose record carries one of
    // these prints (the texts as they stood when the drawing went on
    // under another name: what the other file writes after that is its own).
    bool all = false;
    std::vector<std::string> prints;

    bool operator==(const TContinuedWriter&) const = default;
};
