/*
 * Turns typed text into stored lines, copies them into a program between the task's markers, and
 * screens lines before they are accepted. SetText fills the lines, Translate writes them and
 * advances the caller's progress count by their number. Neither checks for marker texts, so a
 * caller runs CodeTextFault on the lines before storing them.
 */
#include "tasks/CodeBlock.h"

#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"

TCodeBlock::TCodeBlock(std::string name, std::string description, const TLangDefFile* langDef)
    : TTask(std::move(name), std::move(description), langDef)
{
    kind = KindCodeBlock;
}

TCodeBlock::~TCodeBlock() = default;

void TCodeBlock::Assign(const TCodeBlock& source, bool copyName)
{
    TTask::Assign(source, copyName);
    lines = source.lines;
}

void TCodeBlock::SetText(std::string_view text)
{
    lines.clear();
    std::string line;
    bool open = false;  // whether a line has begun since the last break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skipping the LF makes CR LF one break: "A\r\n\r\nB" gives "A", "" and "B", not extra
            // empty lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // collects in it.
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
}

void TCodeBlock::Translate(TNcOutput& out, int& done, int total)
{
    WriteStartMarker(out, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The user's text is the program's: never numbered or reformatted.
        // A character that program text cannot hold (a text read from a
        // file; the dialog refuses them) is written as '?'.
        out.editor.InsertStringEx(platform::ToProgramText(lines[i]), true, false, false, false);
        if (i % 10 == 0) out.Progress(static_cast<long long>(done) + static_cast<long long>(i), total);
    }
    done += GetOutputCount();
    // The last code line ended with its break: the frame's empty line stays
    // empty.
    WriteEndMarker(out, false);
}

int MarkerLineIndex(const std::vector<std::string>& lines, std::string& marker)
{
    static const char* const markers[] = {"^Task Start: ", "^Task End: ", "^End of Initial Settings^",
                                          "Tools Info Start^", "Tools Info End^"};
    // Lines form the outer loop, so the earliest line wins whichever marker it holds. marker is
    // left as it was when nothing is found.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const char* text : markers)
            if (lines[i].find(text) != std::string::npos) {
                marker = text;
                return static_cast<int>(i);
            }
    return -1;
}

std::string CodeTextFault(const std::vector<std::string>& lines)
{
    std::string marker;
    if (const int line = MarkerLineIndex(lines, marker); line >= 0)
        return platform::Format(platform::LoadStr(1320).c_str(), line + 1,
                                lines[static_cast<std::size_t>(line)].c_str(), marker.c_str());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const char32_t unfit = platform::FirstUnfitCharacter(lines[i]))
            return platform::Format(platform::LoadStr(1321).c_str(), static_cast<int>(i) + 1, lines[i].c_str(),
                                    platform::CharacterName(unfit).c_str());
    return {};
}
