#pragma once
// Shared helpers of the program editor model tests: a model filled with text,
// an in-memory clipboard, and the lines as a vector.
#include "progedit/Clipboard.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/ProgramView.h"
#include "tests/support/TempDir.h"

#include <optional>
#include <string>
#include <vector>

namespace progedit_test {

class FakeClipboard : public ProgEdit::TClipboard {
public:
    bool SetText(const std::string& text) override
    {
        if (failing) return false;
        content = text;
        return true;
    }
    std::optional<std::string> GetText() override { return content; }
    void Clear() override { content.reset(); }

    std::optional<std::string> content;
    bool failing = false;
};

// A view that counts the paints it is asked for.
class CountingView : public ProgEdit::TProgramView {
public:
    int redraws = 0;
    void Redraw() override { ++redraws; }
};

inline std::vector<std::string> LinesOf(const ProgEdit::TProgramEditModel& m)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < m.LineCount(); ++i) lines.push_back(m.LineText(i));
    return lines;
}

// Loads lines (joined by CR LF) into the model through a program file.
inline void SetLines(ProgEdit::TProgramEditModel& m, const std::vector<std::string>& lines)
{
    testsupport::TempDir dir;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    // An empty file leaves the model as it is: a new model already holds one empty line.
    const std::string fileName = m.FileName;
    m.OpenFile(dir.Write("text.gcd", text), false, true);
    m.FileName = fileName;
    m.UndoStack.Clear();
}

} // namespace progedit_test
