// The drilling cycles (procedures 22 to 32): one block of the cycle's code
// and its values as address words, written where the machine stands (at the
// first position of a pattern that follows, PatternDrilling.cpp). Which
// words a control takes is its dialect's: a cycle code the language lists
// gets the words its entry names (the dwell as P, the peck or shift as Q),
// one it does not list keeps every word of the cycle.
#include "langdef/LangDefFile.h"
#include "progedit/ProgramEditModel.h"
#include "tasks/NcOutput.h"
#include "tasks/ProcedureBuilders.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Plenwork {

namespace {

struct TCycleWord {
    char letter;  // as the cycle names it
    int index;    // of the value
};

struct TCycle {
    int code;  // the G number
    std::vector<TCycleWord> words;
};

const TCycle& CycleOf(int number)
{
    static const std::array<TCycle, LastCycle - FirstCycle + 1> cycles = {{
        {73, {{'I', 0}, {'R', 1}, {'Z', 2}, {'U', 3}, {'V', 4}, {'D', 5}, {'F', 6}}},
        {76, {{'I', 0}, {'R', 1}, {'Z', 2}, {'U', 3}, {'V', 4}, {'D', 5}, {'F', 6}}},
        {81, {{'I', 0}, {'R', 1}, {'Z', 2}, {'F', 3}}},
        {82, {{'I', 0}, {'R', 1}, {'Z', 2}, {'D', 3}, {'F', 4}}},
        {83, {{'I', 0}, {'R', 1}, {'Z', 2}, {'U', 3}, {'V', 4}, {'F', 5}}},
        {84, {{'I', 0}, {'R', 1}, {'Z', 2}, {'A', 3}, {'D', 4}, {'F', 5}}},
        {85, {{'I', 0}, {'R', 1}, {'Z', 2}, {'F', 3}}},
        {86, {{'I', 0}, {'R', 1}, {'Z', 2}, {'D', 3}, {'F', 4}}},
        {87, {{'I', 0}, {'J', 1}, {'R', 2}, {'Z', 3}, {'U', 4}, {'V', 5}, {'D', 6}, {'F', 7}}},
        {88, {{'I', 0}, {'R', 1}, {'Z', 2}, {'D', 3}, {'F', 4}}},
        {89, {{'I', 0}, {'R', 1}, {'Z', 2}, {'D', 3}, {'F', 4}}},
    }};
    return cycles[static_cast<std::size_t>(number - FirstCycle)];
}

// The language's entry of a G number (no sub-number); null when it has none.
const TGCodeDescriptor* GCodeEntry(const TLangDefFile* lang, int number)
{
    if (!lang) return nullptr;
    for (const auto& code : lang->GCodes)
        if (code->Number == number && code->Ext == -1) return code.get();
    return nullptr;
}

bool Lists(const TGCodeDescriptor& entry, char letter)
{
    for (const auto& node : entry.Nodes)
        if (node->Kind == nkAddress && static_cast<const TGCodeAddr&>(*node).Letter == letter) return true;
    return false;
}

// The letter a control of that entry reads the word under.
char ControlLetter(char letter)
{
    switch (letter) {
    case 'D': return 'P';  // the dwell
    case 'U': return 'Q';  // the peck, or the shift of a fine bore
    default: return letter;
    }
}

struct TWrittenWord {
    char letter;
    int index;
};

// Levels, the depth, the peck, the shift and the return are lengths; the
// dwell, the spindle angle and the feed are not.
bool IsLength(char cycleLetter) { return std::string_view("IJRZUV").find(cycleLetter) != std::string_view::npos; }

// A value of the cycle as its word writes it.
std::string CycleValueText(TNcOutput& out, int number, const TWrittenWord& word, double value)
{
    for (const TCycleWord& own : CycleOf(number).words) {
        if (own.index != word.index) continue;
        if (IsLength(own.letter)) return out.lang.FormatLength(value, out.inches);
        if (own.letter == 'F') return out.lang.FormatNumber(out.Feed(value));
    }
    return out.lang.FormatNumber(value);
}

// The words written for the cycle, in the cycle's order.
std::vector<TWrittenWord> WrittenWords(int number, const TLangDefFile* lang)
{
    const TCycle& cycle = CycleOf(number);
    const TGCodeDescriptor* entry = GCodeEntry(lang, cycle.code);
    std::vector<TWrittenWord> words;
    for (const TCycleWord& word : cycle.words) {
        if (!entry) {
            words.push_back({word.letter, word.index});
            continue;
        }
        const char letter = ControlLetter(word.letter);
        if (Lists(*entry, letter)) words.push_back({letter, word.index});
    }
    return words;
}

// The G code as the language writes it: "G" and the number with at least
// two digits.
std::string CycleCode(int code) { return "G" + std::to_string(code); }

// The code that ends any drilling cycle.
constexpr int CancelCode = 80;

} // namespace

std::string CycleCodeOf(int number)
{
    if (number < FirstCycle || number > LastCycle) return {};
    return CycleCode(CycleOf(number).code);
}

int CycleFeedParam(int number) { return CycleWordParam(number, 'F'); }

int CycleWordParam(int number, char letter)
{
    if (number < FirstCycle || number > LastCycle) return -1;
    for (const TCycleWord& word : CycleOf(number).words)
        if (word.letter == letter) return word.index;
    return -1;
}

bool CycleWritesWord(int number, char letter, const TLangDefFile* lang)
{
    const int index = CycleWordParam(number, letter);
    if (index < 0) return false;
    for (const TWrittenWord& word : WrittenWords(number, lang))
        if (word.index == index) return true;
    return false;
}

std::vector<TDroppedCycleValue> DroppedCycleValues(const TProcedure& p, const TLangDefFile& lang)
{
    std::vector<TDroppedCycleValue> dropped;
    if (!p.IsCycle()) return dropped;
    const TCycle& cycle = CycleOf(p.procedureNumber);
    // A dialect without the cycle gets every word as it stands.
    const TGCodeDescriptor* entry = GCodeEntry(&lang, cycle.code);
    if (!entry) return dropped;
    for (const TCycleWord& word : cycle.words) {
        const double value = p.Param(word.index);
        const char letter = ControlLetter(word.letter);
        if (IsSpecified(value) && value != 0 && !Lists(*entry, letter))
            dropped.push_back({word.letter, letter, value});
    }
    return dropped;
}

bool CheckCannedCycle(const TProcedure& p, const TLangDefFile* lang)
{
    const int number = p.procedureNumber;
    if (number < FirstCycle || number > LastCycle) return false;
    const TCycle& cycle = CycleOf(number);
    const TProcedureParams q(p);
    if (p.ParamCount() < static_cast<int>(cycle.words.size())) return q.Refuse(p.ParamCount());
    // Every value the block carries must be there; the peck of the two peck
    // drilling cycles (their value 3) must make progress.
    const bool pecking = number == 22 || number == 26;
    for (const TWrittenWord& word : WrittenWords(number, lang)) {
        if (!q.Has(word.index)) return q.Refuse(word.index);
        if (pecking && word.index == 3 && !(q[3] > 0)) return q.Refuse(3);
        // A control does not feed at 0.
        if (word.index == CycleFeedParam(number) && !(q[word.index] > 0)) return q.Refuse(word.index);
    }
    // The retract plane lies above the bottom of the hole.
    int r = 0, z = 0;
    for (const TCycleWord& word : cycle.words) {
        if (word.letter == 'R') r = word.index;
        if (word.letter == 'Z') z = word.index;
    }
    return q[r] > q[z] || q.Refuse(r);
}

void TProcedure::WriteCannedCycle(TNcOutput& out) const
{
    if (!IsCycle()) return;
    const std::string blank = out.lang.AddSpaces ? " " : "";
    std::string text = CycleCode(CycleOf(procedureNumber).code);
    for (const TWrittenWord& word : WrittenWords(procedureNumber, &out.lang))
        text += blank + word.letter + CycleValueText(out, procedureNumber, word, Param(word.index));
    // A line of its own; the insertion is one undo step, and the line stays
    // open for what the frame writes next.
    out.editor.InsertStringEx({}, true, false, false, false);
    out.editor.InsertStringEx(text, false, out.autoBlockNumbers, false, true);
}

void WriteCycleCancel(TNcOutput& out)
{
    if (!GCodeEntry(&out.lang, CancelCode)) return;
    TNcBlock block(out);
    block.Code(CycleCode(CancelCode));
    out.WriteBlock(block.Text(), true);
}

} // namespace Plenwork
