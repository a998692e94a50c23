#pragma once
// The stack machine that the outside CNC processor runs: opcodes, operations,
// address and comparison codes, and the generator's request codes. Every
// table of the instruction set lives here, so the generator, the listing and
// the target-resolving pass agree.
#include <cstdint>
#include <string_view>

namespace GCComp {

enum TOpcode : std::uint8_t {
    opPushI = 0,    // 4-byte float constant
    opPushV = 1,    // 2-byte variable number
    opPushS = 2,    // indirect variable: top = value of #top
    opPopV = 3,     // 2-byte variable number
    opPopA = 4,     // 1-byte address code
    opPopS = 5,     // pop value, pop variable number, store
    opTest = 6,     // 1-byte comparison code
    opJmp = 7,      // 4-byte code address
    opJcnd = 8,     // 4-byte code address
    opCall = 9,     // 4-byte code address (G65)
    opMCall = 10,   // 4-byte code address (M98)
    opCallM = 11,   // 4-byte code address, then 4-byte set-up address (G66)
    opRet = 12,     // M99 without MCALL since the last M99
    opRetM = 13,    // M99 with MCALL since the last M99
    opClrM = 14,    // G67
    opExe = 15,     // 4-byte record number
    opOperation = 16,  // 1-byte operation code
    opEnd = 17,
    opPushP = 18,   // 1-byte parameter number
    opPopP = 19,    // 1-byte parameter number
    opInvD = 20,    // exchange the two top entries
    opRetSetup = 21,   // end of a modal call's set-up sequence
    opCount = 22,
};

enum TOperation : std::uint8_t {
    oAdd, oSub, oMul, oDiv, oMod, oPow, oNeg, oAbs, oAcos, oAsin, oAtan, oBcd, oBin, oCeil,
    oCos, oExp, oFloor, oLn, oLog, oRound, oSin, oSqrt, oTan, oFix, oFup, oAnd, oOr, oXor,
    oOperationCount,
};

// Request codes of EmitInstruction: 0 to 21 are the opcodes, 29 places the
// program start, the others request the operation instruction.
enum TInstructionKind : std::uint8_t {
    ikAdd = 22, ikSub = 23, ikMul = 24, ikDiv = 25, ikMod = 26, ikPow = 27, ikNeg = 28,
    ikStart = 29,
    ikOr = 30, ikXor = 31, ikAnd = 32, ikAbs = 33, ikAcos = 34, ikAsin = 35, ikAtan = 36,
    ikBcd = 37, ikBin = 38, ikCeil = 39, ikCos = 40, ikExp = 41, ikFloor = 42, ikLn = 43,
    ikLog = 44, ikRound = 45, ikSin = 46, ikSqrt = 47, ikTan = 48, ikFix = 49, ikFup = 50,
    ikKindCount = 51,
};

// Listing text of an opcode ("PUSHI", ".END"; the operation's own name for 16).
std::string_view OpcodeName(std::uint8_t opcode);
// Operand bytes the resolving pass steps over (1 for unknown opcodes).
int OperandSize(std::uint8_t opcode);
std::string_view OperationName(std::uint8_t operation);
// The operation of a request kind 22..50 other than 29; -1 for any other kind.
int OperationOfKind(std::uint8_t kind);
// Address code of a letter (X 0 ... E 25, either case); -1 for no address letter.
int AddressCode(char letter);
// Comparison code from the first two letters ("EQ" 0 ... "LE" 5); -1 when none.
int ComparisonCode(std::string_view relation);
// The relation that holds exactly when the given one fails (EQ<->NE, GT<->LE, LT<->GE).
std::string_view NegatedRelation(std::string_view relation);

} // namespace GCComp
