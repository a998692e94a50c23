// Arithmetic expressions: recursive descent with one pending operand, so that
// a lone variable or number is pushed only when something needs it.
#include "gccomp/IsoComp.h"

#include "gccomp/Instructions.h"

namespace GCComp {

namespace {

// The operation a function word compiles to (FIX floors, FUP ceils).
std::uint8_t FunctionKind(std::uint32_t code)
{
    // A code without a case of its own compiles to the tangent, so a new function word needs a
    // case here.
    switch (code) {
    case tcAbs: return ikAbs;
    case tcAcos: return ikAcos;
    case tcAsin: return ikAsin;
    case tcAtan: return ikAtan;
    case tcBcd: return ikBcd;
    case tcBin: return ikBin;
    case tcCeil: return ikCeil;
    case tcCos: return ikCos;
    case tcExp: return ikExp;
    case tcFix: return ikFloor;
    case tcFloor: return ikFloor;
    case tcFup: return ikCeil;
    case tcLn: return ikLn;
    case tcLog: return ikLog;
    case tcSin: return ikSin;
    case tcSqrt: return ikSqrt;
    case tcRound: return ikRound;
    default: return ikTan;
    }
}

// The order of the operands matters for these four; for the other operators a swap changes
// nothing.
bool NeedsExchange(std::uint8_t kind) { return kind == ikSub || kind == ikDiv || kind == ikMod || kind == ikPow; }

} // namespace

// Reads the expression's first token itself and puts back the one that ended it, so the caller
// fetches that again. An indexed call without putBack leaves the ending token current instead,
// which CompilePrimary relies on.
void TIsoComp::CompileExpression(bool putBack, bool indexed)
{
    FLexer.GetToken();
    if (FLexer.TokenView().empty()) {
        ReportError(18);
        return;
    }
    CompileSum(indexed);
    if (Failed()) return;
    if (!indexed || putBack) FLexer.UngetToken();
}

// Entered with the operand's first token current and left on the first token that does not belong
// to it, as are the levels below. The loop groups from the left: 8-3-2 is (8-3)-2.
void TIsoComp::CompileSum(bool indexed)
{
    CompileProduct(indexed);
    while (!Failed()) {
        std::uint8_t kind = 0;
        if (TokenIs('+')) kind = ikAdd;
        else if (TokenIs('-')) kind = ikSub;
        else if (FLexer.Kind() == tkWord && FLexer.Code() == tcOr) kind = ikOr;
        else if (FLexer.Kind() == tkWord && FLexer.Code() == tcXor) kind = ikXor;
        else return;
        CompileOperator(kind, &TIsoComp::CompileProduct);
    }
}

void TIsoComp::CompileProduct(bool indexed)
{
    CompilePower(indexed);
    while (!Failed()) {
        std::uint8_t kind = 0;
        if (TokenIs('*')) kind = ikMul;
        else if (TokenIs('/')) kind = ikDiv;
        else if (TokenIs('%')) kind = ikMod;
        else if (FLexer.Kind() == tkWord && FLexer.Code() == tcAnd) kind = ikAnd;
        else return;
        CompileOperator(kind, &TIsoComp::CompilePower);
    }
}

void TIsoComp::CompilePower(bool indexed)
{
    CompileSigned(indexed);
    if (!Failed() && TokenIs('^')) CompileOperator(ikPow, &TIsoComp::CompilePower);   // a^b^c is a^(b^c)
}

void TIsoComp::CompileOperator(std::uint8_t kind, void (TIsoComp::*right)(bool))
{
    FLexer.GetToken();
    // The right side overwrites FOperand, so the left operand is kept in a copy; its sign is
    // cleared in FOperand so that it cannot pass to the right side.
    TOperand left = FOperand;
    FOperand.Negate = 0;
    // A negated left operand already on the stack is negated now, while it is
    // still on top.
    if (left.OnStack() && left.Negate) FGen.EmitOperandValue(left);
    (this->*right)(false);
    if (Failed()) return;
    // The right operand is pushed first, so a pending left operand ends on top;
    // one computed before the right operand lies below it and is brought up.
    FGen.EmitOperandValue(FOperand);
    // For 5-3 this pushes 3, then 5, and the subtraction finds its left operand on top. For
    // [1+2]-4 the 3 was on the stack before the 4, so the two are exchanged first.
    FGen.EmitOperandValue(left);
    FOperand.Kind = TOperand::okNone;
    if (left.OnStack() && NeedsExchange(kind)) FGen.EmitInstruction(opInvD);
    FGen.EmitInstruction(kind);
}

void TIsoComp::CompileSigned(bool indexed)
{
    const bool negative = TokenIs('-');
    if (negative || TokenIs('+')) FLexer.GetToken();
    CompileBracket(indexed);
    // The sign is merely noted and emitted together with the value. It binds closer than a power:
    // -2^2 pushes 2, pushes 2, negates the top and gives 4.
    if (negative && !Failed()) FOperand.Negate = 1;
}

void TIsoComp::CompileBracket(bool indexed)
{
    if (!TokenIs('[')) {
        CompilePrimary(indexed);
        return;
    }
    FLexer.GetToken();
    CompileSum(false);
    if (Failed()) return;
    if (!TokenIs(']')) {
        ReportError(19);
        return;
    }
    // The bracket's value is forced onto the stack even if it is a lone number, as the pending
    // operand has to be free for what follows.
    FGen.EmitOperandValue(FOperand);
    FOperand.Kind = TOperand::okNone;
    if (indexed) FGen.EmitInstruction(opPushS);
    FLexer.GetToken();
}

void TIsoComp::CompilePrimary(bool indexed)
{
    switch (FLexer.Kind()) {
    case tkVariable: {
        const std::string text(FLexer.TokenView());
        // The lexer goes back to the "#" and one character past it, to see whether a bracket with
        // a computed number follows or plain digits.
        FLexer.UngetToken();
        FLexer.SetPos(FLexer.Pos() + 1);
        if (FLexer.Current() == '[') {
            CompileExpression(false, true);
            return;
        }
        if (!FOperand.SetText(text)) {
            ReportError(18);
            return;
        }
        FOperand.Kind = TOperand::okVariable;
        FOperand.Negate = 0;
        FLexer.GetToken();   // the variable's number
        FLexer.GetToken();
        return;
    }
    case tkNumber:
        // A number of 20 characters or more does not fit the operand and gives error 18.
        if (!FOperand.SetText(FLexer.TokenView())) {
            ReportError(18);
            return;
        }
        FOperand.Kind = TOperand::okNumber;
        FOperand.Negate = 0;
        FLexer.GetToken();
        return;
    case tkFunction:
        CompileFunctionCall();
        if (!Failed()) FLexer.GetToken();
        return;
    default:
        ReportError(18);
        return;
    }
}

void TIsoComp::CompileFunctionCall()
{
    // The operation is taken from the function word's code before the next token replaces it.
    const std::uint8_t operation = FunctionKind(FLexer.Code());
    FLexer.GetToken();
    if (!TokenIs('[')) {
        ReportError(20);
        return;
    }
    CompileExpression(false, false);
    if (Failed()) return;
    // CompileExpression has put back the token that ended the argument, so it is read again to
    // check for the bracket.
    FLexer.GetToken();
    if (!TokenIs(']')) {
        ReportError(21);
        return;
    }
    FGen.EmitOperandValue(FOperand);
    FGen.EmitInstruction(operation);
    // Marks the value as being on the stack, so EmitOperandValue does not push it a second time.
    FOperand.Kind = TOperand::okResult;
}

} // namespace GCComp
