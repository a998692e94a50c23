/*
 * Translates between the stack machine's numeric codes and their text. The header's enum values
 * index the tables directly, so the order of entries must follow the enums. Lookups check their
 * range and answer unknown input with an empty text, -1 or, for operand sizes, 1.
 */
#include "gccomp/Instructions.h"

#include <array>

namespace GCComp {

namespace {

struct OpcodeInfo {
    std::string_view name;
    int operandSize;
};

// Codes 12 and 13 share the name RET, so the text alone does not tell them apart.
constexpr std::array<OpcodeInfo, opCount> kOpcodes = {{
    {"PUSHI", 4}, {"PUSHV", 2}, {"PUSHS", 0}, {"POPV", 2}, {"POPA", 1}, {"POPS", 0},
    {"TEST", 1}, {"JMP", 4}, {"JCND", 4}, {"CALL", 4}, {"MCALL", 4}, {"CALLM", 4},
    {"RET", 0}, {"RET", 0}, {"CLRM", 0}, {"EXE", 4}, {"", 1}, {".END", 0},
    {"PUSHP", 1}, {"POPP", 1}, {"INVD", 0}, {"RETM", 0},
}};

constexpr std::array<std::string_view, oOperationCount> kOperations = {
    "ADD", "SUB", "MUL", "DIV", "MOD", "POW", "NEG", "ABS", "ACOS", "ASIN", "ATAN", "BCD", "BIN", "CEIL",
    "COS", "EXP", "FLOOR", "LN", "LOG", "ROUND", "SIN", "SQRT", "TAN", "FIX", "FUP", "AND", "OR", "XOR",
};

// Operation of each request kind from 22 (29 is the program start).
constexpr std::array<int, ikKindCount - ikAdd> kKindOperations = {
    oAdd, oSub, oMul, oDiv, oMod, oPow, oNeg, -1, oOr, oXor, oAnd, oAbs, oAcos, oAsin, oAtan,
    oBcd, oBin, oCeil, oCos, oExp, oFloor, oLn, oLog, oRound, oSin, oSqrt, oTan, oFix, oFup,
};

// A letter's position is its address code, so reordering changes the generated code.
constexpr std::string_view kAddressLetters = "XYZABCUVWRIJKFPQTSDHLNGMOE";
constexpr std::array<std::string_view, 6> kRelations = {"EQ", "NE", "GT", "LT", "GE", "LE"};
// Indexed by comparison code and holding the opposite's code; it must stay in step with
// kRelations.
constexpr std::array<int, 6> kNegated = {1, 0, 5, 4, 3, 2};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string_view OpcodeName(std::uint8_t opcode) { return opcode < opCount ? kOpcodes[opcode].name : ""; }

int OperandSize(std::uint8_t opcode) { return opcode < opCount ? kOpcodes[opcode].operandSize : 1; }

std::string_view OperationName(std::uint8_t operation)
{
    return operation < oOperationCount ? kOperations[operation] : "";
}

// Requests and operations are numbered in different orders, hence the table: kind 30 gives index
// 8, which holds oOr, operation 26. Plain opcodes below 22 give -1.
int OperationOfKind(std::uint8_t kind)
{
    return kind >= ikAdd && kind < ikKindCount ? kKindOperations[kind - ikAdd] : -1;
}

int AddressCode(char letter)
{
    const auto pos = kAddressLetters.find(Upper(letter));
    return pos == std::string_view::npos || letter == '\0' ? -1 : static_cast<int>(pos);
}

// Just the first two letters count, in either case, so "eq" and "EQUAL" both give 0.
int ComparisonCode(std::string_view relation)
{
    if (relation.size() < 2) return -1;
    const char two[2] = {Upper(relation[0]), Upper(relation[1])};
    for (std::size_t i = 0; i < kRelations.size(); ++i)
        if (kRelations[i] == std::string_view(two, 2)) return static_cast<int>(i);
    return -1;
}

// "GT" has code 2, kNegated[2] is 5, and the result is "LE". An unknown relation gives an empty
// view.
std::string_view NegatedRelation(std::string_view relation)
{
    const int code = ComparisonCode(relation);
    return code < 0 ? std::string_view() : kRelations[kNegated[code]];
}

} // namespace GCComp
