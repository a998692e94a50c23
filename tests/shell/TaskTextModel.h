#pragma once
// What a sequence checks a drawing's program against: the tasks' texts read
// from the program's lines (a marker pair and the lines between), each told
// by its lines which task wrote it, whatever name its markers carry, also
// after block numbers were added or its letters changed case.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tasktextseq {

using Lines = std::vector<std::string>;

// The line without a leading block number ("N120 G01 X1" gives "G01 X1") and
// without trailing blanks.
inline std::string Unnumbered(const std::string& line)
{
    std::size_t at = line.find_first_not_of(' ');
    if (at != std::string::npos && (line[at] == 'N' || line[at] == 'n') && at + 1 < line.size() &&
        std::isdigit(static_cast<unsigned char>(line[at + 1]))) {
        at += 1;
        while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
        while (at < line.size() && line[at] == ' ') ++at;
    }
    std::string text = at == std::string::npos ? std::string() : line.substr(at);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

// Unnumbered, in capitals: a line read past the case commands.
inline std::string Folded(const std::string& line)
{
    std::string text = Unnumbered(line);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

inline std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// One task's text in the program: its markers' name, the lines of the
// markers (from 0) and the lines between them.
struct TaskText {
    std::string name;
    int start = 0, end = 0;
    Lines body;
};

struct ProgramTexts {
    std::vector<TaskText> texts;
    // Marker lines that pair with nothing, and marks in other letters than
    // the program writes them.
    std::vector<std::string> broken;
};

inline ProgramTexts ReadTexts(const Lines& program)
{
    static const std::string start = "(^Task Start: ", end = "(^Task End: ", close = "^)";
    ProgramTexts read;
    const auto nameIn = [](const std::string& text, const std::string& head) -> std::optional<std::string> {
        if (text.rfind(head, 0) != 0 || text.size() < head.size() + close.size() ||
            text.compare(text.size() - close.size(), close.size(), close) != 0)
            return std::nullopt;
        return text.substr(head.size(), text.size() - head.size() - close.size());
    };
    std::optional<TaskText> open;
    for (std::size_t i = 0; i < program.size(); ++i) {
        const std::string text = Unnumbered(program[i]);
        const std::string where = "line " + std::to_string(i + 1) + " \"" + program[i] + "\"";
        if (const auto name = nameIn(text, start)) {
            if (open) read.broken.push_back(where + " starts a text inside the text of \"" + open->name + "\"");
            open = TaskText{*name, static_cast<int>(i), 0, {}};
        } else if (const auto name = nameIn(text, end)) {
            if (!open || open->name != *name) {
                read.broken.push_back(where + " ends no text");
                open.reset();
            } else {
                open->end = static_cast<int>(i);
                read.texts.push_back(std::move(*open));
                open.reset();
            }
        } else {
            const std::string lower = Lower(text);
            if (lower.find("^task start: ") != std::string::npos || lower.find("^task end: ") != std::string::npos)
                read.broken.push_back(where + " holds a mark the program does not write so");
            else if (open)
                open->body.push_back(program[i]);
        }
    }
    if (open) read.broken.push_back("the text of \"" + open->name + "\" has no end");
    return read;
}

// Each task's text as a translation writes it, known by the task's number:
// what tells a text in the program whose it is.
class Contents {
public:
    // The task's text as a translation writes it now; a text it wrote
    // before (with other values) stays its own.
    void Learn(int id, const Lines& body)
    {
        Lines unnumbered, folded;
        for (const std::string& line : body) {
            unnumbered.push_back(Unnumbered(line));
            folded.push_back(Folded(line));
        }
        fresh_[id] = unnumbered;
        if (std::find(folded_[id].begin(), folded_[id].end(), folded) == folded_[id].end())
            folded_[id].push_back(folded);
    }
    bool Knows(int id) const { return fresh_.count(id) > 0; }
    // The task whose text alone holds the line (read as IdsOf reads), -1
    // for none: a line no other text and no remark could hold.
    int OwnerOfLine(const std::string& line) const
    {
        const std::string folded = Folded(line);
        if (folded.empty() || folded.front() == '(') return -1;
        int owner = -1;
        for (const auto& [id, bodies] : folded_)
            for (const Lines& lines : bodies)
                if (std::find(lines.begin(), lines.end(), folded) != lines.end()) {
                    if (owner >= 0 && owner != id) return -1;
                    owner = id;
                }
        return owner;
    }
    // The tasks whose text the lines are, read past block numbers and case
    // (a copy writes its source's text); none for lines no task writes.
    std::vector<int> IdsOf(const Lines& body) const
    {
        Lines folded;
        for (const std::string& line : body) folded.push_back(Folded(line));
        std::vector<int> ids;
        for (const auto& [id, bodies] : folded_)
            if (std::find(bodies.begin(), bodies.end(), folded) != bodies.end()) ids.push_back(id);
        return ids;
    }
    // Whether the lines are the task's text as a translation writes it now
    // (block numbers aside: the editor's numbering runs on).
    bool IsFresh(int id, const Lines& body) const
    {
        const auto found = fresh_.find(id);
        if (found == fresh_.end() || found->second.size() != body.size()) return false;
        for (std::size_t i = 0; i < body.size(); ++i)
            if (Unnumbered(body[i]) != found->second[i]) return false;
        return true;
    }

private:
    std::map<int, Lines> fresh_;
    std::map<int, std::vector<Lines>> folded_;
};

} // namespace tasktextseq
