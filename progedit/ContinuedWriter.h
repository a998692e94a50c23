#pragma once
// A drawing whose texts in a program another drawing goes on with: the one a
// drawing was before it was saved under another file name (the file it was
// saved from stays a drawing of its own), or the one a drawing file of an
// earlier version was known as. The program's records name the texts of
// either by that drawing; the drawing that continues it takes them for its
// own until it has written texts into the program under its own identity.
//
// Or the drawing whose file a drawing file was copied from outside the
// workbench (copiedFrom): its texts are the copy's own in every program but
// the one it names while a file of it is left, where it was saved or where
// a move took it (a job
// folder copied with its program, or a copy whose original is gone); in the
// program both name they stay two drawings. The copy takes them over at its
// first translation into such a program, whatever it wrote there before.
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
    // Where the drawing a copy was made from was saved (kept in the file);
    // empty for the others.
    std::string copiedFrom{};
    // Looked up each time the copy is opened, not kept: whether a file of
    // that drawing is left, where it was saved or where a move took it,
    // and the program file it names ("" for none).
    bool originalLeft = false;
    std::string originalProgram{};

    bool operator==(const TContinuedWriter&) const = default;
};
