#pragma once
// The code block task: NC text the user types, which translation copies into
// the program line by line, exactly as stored (as program text), between the
// task's markers.
// It has no geometry, no tool and no path.
#include "tasks/Task.h"

#include <string>
#include <string_view>
#include <vector>

class TCodeBlock : public TTask {
public:
    TCodeBlock(std::string name, std::string description, const TLangDefFile* langDef = nullptr);
    ~TCodeBlock() override;

    // Start marker, every line as stored (no block number, spacing or case
    // change, no section remark), an empty line, the end marker.
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override { return -1; }
    int GetOutputCount() const override { return static_cast<int>(lines.size()); }

    // The task's fields and a copy of the source's lines.
    void Assign(const TCodeBlock& source, bool copyName);

    // The lines of a text split at CR LF, LF or CR; a break at the very end
    // starts no further line, and an empty text has no lines.
    void SetText(std::string_view text);

    std::vector<std::string> lines;
};

// The index of the first line holding a text that marks tasks or sections
// of a program (a task's start or end, the end of the initial settings, the
// tools information), which would tie program text to the wrong task; -1
// when none does. marker receives the text found.
int MarkerLineIndex(const std::vector<std::string>& lines, std::string& marker);

// The message that refuses a code block's lines, or "" when they may go into
// a program: a line holding a marker text (MarkerLineIndex), or a line
// holding a character that program text cannot hold, each named with its
// line number.
std::string CodeTextFault(const std::vector<std::string>& lines);
