// Statements of the macro language: assignment, IF, GOTO, WHILE/DO/END.
#include "gccomp/IsoComp.h"

#include "gccomp/Instructions.h"

#include <string>

namespace GCComp {

// Tests the token already read, so callers call GetToken first; the size check keeps out longer
// delimiters that begin with the same character.
bool TIsoComp::TokenIs(char delimiter) const
{
    return FLexer.Kind() == tkDelimiter && FLexer.TokenView().size() == 1 && FLexer.Token()[0] == delimiter;
}

void TIsoComp::CompileAssignment()
{
    if (FLexer.Token()[0] != '#') {
        ReportError(22);
        return;
    }
    // Copied before the lexer moves on; the direct form stores to this name, '#' included.
    const std::string target(FLexer.TokenView());
    // Goes back and steps over the '#' alone, so that the next character tells a variable's number
    // from an index in brackets.
    FLexer.UngetToken();
    FLexer.SetPos(FLexer.Pos() + 1);
    const bool indirect = FLexer.Current() == '[';
    if (indirect) {
        CompileExpression(false, false);   // the index stays on the stack
        if (Failed()) return;
    } else {
        FLexer.GetToken();   // the variable's number
    }
    FLexer.GetToken();
    if (!TokenIs('=')) {
        ReportError(23);
        return;
    }
    // A leading minus negates the whole first term (#1=-2^2 is -4): the value
    // is read as 0 minus the rest.
    std::size_t p = FLexer.Pos();
    while (TLexer::IsBlank(FLexer.At(p))) ++p;
    if (FLexer.At(p) == '-') {
        // The '=' just read is overwritten with 0 and the lexer set back onto it: #1=-2^2 becomes
        // #10-2^2 in the text, and the expression starts at 0-2^2.
        FLexer.Text()[FLexer.Pos() - 1] = '0';
        FLexer.SetPos(FLexer.Pos() - 1);
    }
    CompileExpression(false, false);
    if (Failed()) return;
    FGen.EmitOperandValue(FOperand);
    // The indirect form passes no name: the index still lies on the stack beneath the value.
    if (indirect) FGen.EmitInstruction(opPopS);
    else FGen.EmitInstruction(opPopV, target);
}

// Compiles [left relation right], pushing left before right. False means that compiling failed;
// the jump that uses the test is left to others, CompileLoopStart for a loop and CompileGoto for
// an IF.
bool TIsoComp::CompileCondition(bool inWhile)
{
    FLexer.GetToken();
    if (!TokenIs('[')) {
        ReportError(inWhile ? 9 : 6);
        return false;
    }
    CompileExpression(false, false);
    if (Failed()) return false;
    FGen.EmitOperandValue(FOperand);
    if (FLexer.GetToken() != tkRelation) {
        ReportError(inWhile ? 10 : 7);
        return false;
    }
    // Copied, because compiling the right side moves the lexer on to other tokens.
    const std::string relation(FLexer.TokenView().substr(0, 2));
    CompileExpression(false, false);
    if (Failed()) return false;
    FGen.EmitOperandValue(FOperand);
    FLexer.GetToken();
    if (!TokenIs(']')) {
        ReportError(inWhile ? 11 : 8);
        return false;
    }
    // A loop leaves when its condition fails.
    FGen.EmitTest(inWhile ? NegatedRelation(relation) : std::string_view(relation));
    return true;
}

void TIsoComp::CompileIf()
{
    FPendingIfLine = FLexer.TokenLine();
    CompileCondition(false);
}

const TLabel* TIsoComp::LookupLabel(const TLabelText& name, std::uint16_t scope) const
{
    return FLabels.Find(name, scope);
}

void TIsoComp::CompileGoto()
{
    FLexer.GetToken();
    const char first = FLexer.Token()[0];
    if (FLexer.Kind() != tkNumber || first < '0' || first > '9') {
        ReportError(12);
        return;
    }
    const auto name = TLabelText::Numbered('N', TokenInteger(FLexer.TokenView()));
    if (!name) {
        ReportError(12);
        return;
    }
    // The label must already be in the table, even for a jump forward.
    const TLabel* label = LookupLabel(*name, FGen.Scope());
    if (!label) {
        ReportError(13);
        return;
    }
    // A subprogram's label can be reached only from inside that same subprogram.
    if (label->Subprogram && (!FInSubprogram || label->ProgramNo != FGen.Scope())) {
        ReportError(14);
        return;
    }
    if (FGen.CondPending()) {
        FGen.EmitInstruction(opJcnd, name->View(), FLexer.TokenLine());
        // Cleared once used, so that a later GOTO without a condition of its own becomes a plain
        // opJmp.
        FGen.ClearCondPending();
    } else {
        FGen.EmitInstruction(opJmp, name->View(), FLexer.TokenLine());
    }
}

std::optional<TLabelText> TIsoComp::NewLoopLabel()
{
    // Loop labels are used once per compile; "M" and six digits fill the name.
    if (FLoopLabelNo > 999999) return std::nullopt;
    return TLabelText::From("M" + std::to_string(FLoopLabelNo++));
}

void TIsoComp::CompileLoopStart(bool doOnly)
{
    const auto top = NewLoopLabel();
    if (!top) {
        ReportError(16);
        return;
    }
    // Defined before the condition is compiled, so that each pass tests it again.
    FGen.DefineLabel(top->View());
    TWhileInfo loop{*top, std::nullopt, FLexer.TokenLine()};
    if (!doOnly) {
        if (!CompileCondition(true)) return;
        loop.Exit = NewLoopLabel();
        if (!loop.Exit) {
            ReportError(16);
            return;
        }
        FGen.EmitInstruction(opJcnd, loop.Exit->View(), FLexer.TokenLine());
        FGen.ClearCondPending();
        FLexer.GetToken();
        if (FLexer.Code() != tcDo) {
            ReportError(15);
            return;
        }
    } else {
        FLexer.GetToken();   // the loop number, not compared
        FLexer.GetToken();
        // A token other than DO is put back, to be compiled as part of the loop's body.
        if (FLexer.Code() != tcDo) FLexer.UngetToken();
    }
    // The depth rises together with FWhileStack; CompileEnd checks only the depth before it takes
    // the top entry.
    if (++FLoopDepth > kMaxLoopDepth) {
        ReportError(16);
        return;
    }
    FWhileStack.push_back(std::move(loop));
    if (!doOnly || FLexer.Code() == tcDo) FLexer.SkipToNextLine();
}

void TIsoComp::CompileEnd()
{
    if (FLoopDepth == 0) {
        ReportError(17);
        return;
    }
    --FLoopDepth;
    const TWhileInfo loop = std::move(FWhileStack.back());
    FWhileStack.pop_back();
    // Loops pair by nesting; the loop number is not compared.
    FLexer.SkipToNextLine();
    FGen.EmitInstruction(opJmp, loop.Top.View(), loop.Line);
    // The exit stands behind the jump back, so that leaving lands past it. With top M5 and exit M6
    // the order is M5, test, opJcnd M6, body, opJmp M5, M6. A loop begun by DO alone has no exit
    // label.
    if (loop.Exit) FGen.DefineLabel(loop.Exit->View());
}

} // namespace GCComp
