// Program calls in a block: G65 (macro call), G66 (modal macro call) and M98
// (subprogram call). The repeat count goes to parameter 33, the arguments to
// parameters 0 to 32, then the call names the program's label.
#include "gccomp/IsoComp.h"

#include "gccomp/Instructions.h"

#include <array>
#include <string>

namespace GCComp {

namespace {

constexpr int kRepeatParameter = 33;
constexpr int kMaxRepeats = 10;   // of each of I, J and K

// The parameter of each argument letter A..Z; -1 for those handled apart
// (I, J, K repeat; L is the repeat count; G, N, O, P are no arguments).
constexpr std::array<int, 26> kParameters = {
    0, 1, 2, 6, 7, 8, -1, 10, -1, -1, -1, -1, 12, -1, -1, -1, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
};

std::string Parameter(int number) { return "@" + std::to_string(number); }

} // namespace

void TIsoComp::CompileMacroCall(bool modal) { CompileCall(modal ? opCallM : opCall); }

void TIsoComp::CompileSubprogramCall() { CompileCall(opMCall); }

void TIsoComp::CompileCall(std::uint8_t opcode)
{
    const std::uint32_t callLine = FLexer.TokenLine();
    if (FLexer.GetToken() != tkAddress || FLexer.Token()[0] != 'P') {
        ReportError(24);
        return;
    }
    if (!StepPastLetterAndCompileValue()) return;
    // The called program must be known here: its number is a literal.
    const auto number = LiteralValue();
    const auto label = number && *number <= 0xFFFF ? TLabelText::Numbered('O', *number) : std::nullopt;
    if (!label) {
        ReportError(24);
        return;
    }
    const auto programNo = static_cast<std::uint16_t>(*number);
    if (!FLabels.Find(*label, programNo)) {
        if (!AppendLibraryProgram(programNo, callLine)) return;
        if (!FLabels.Find(*label, programNo)) {
            ReportErrorAt(13, callLine);
            return;
        }
    }

    // A modal call runs this set-up again before each later block.
    const std::uint32_t setup = FGen.CodePos();
    CompileRepeatCount();
    if (Failed()) return;
    FGen.EmitInstruction(opPopP, Parameter(kRepeatParameter));
    CompileCallArguments();
    if (Failed()) return;

    FGen.QueueTarget(TLabelRef{*label, programNo, callLine});
    FGen.EmitInstruction(opcode, label->View(), callLine);
    if (opcode == opMCall) FGen.SetMcallEmitted(true);
    if (opcode == opCallM) {
        FGen.AppendAddress(setup);
        FGen.EmitInstruction(opRetSetup);
        FGen.UncountLast();
    }
}

void TIsoComp::CompileRepeatCount()
{
    // The block's own L word, wherever it stands among the arguments; an L
    // inside an argument's expression (FLOOR, LN ...) is no address.
    const TLexerState afterTarget = FLexer.State();
    bool found = false;
    for (;;) {
        const TTokenKind kind = FLexer.GetToken();
        if (AtBlockEnd()) break;
        if (kind == tkAddress && FLexer.Token()[0] == 'L') {
            found = StepPastLetterAndCompileValue();
            if (!found) return;
            FGen.EmitOperandValue(FOperand);
            break;
        }
    }
    if (!found) FGen.EmitInstruction(opPushI, "1");
    FLexer.Restore(afterTarget);
}

void TIsoComp::CompileCallArguments()
{
    std::array<int, 3> repeats = {0, 0, 0};   // I, J, K so far
    for (;;) {
        const TTokenKind kind = FLexer.GetToken();
        if (AtBlockEnd()) {
            if (kind != tkIllegal) FLexer.UngetToken();
            return;
        }
        if (!IsWordKind(kind)) {
            ReportError(26);
            return;
        }
        const char letter = FLexer.Token()[0];
        if (letter == 'G' || letter == 'N' || letter == 'O' || letter == 'P') {
            ReportError(30);
            return;
        }
        int parameter = -1;
        if (letter == 'I' || letter == 'J' || letter == 'K') {
            const int axis = letter - 'I';
            if (repeats[axis] >= kMaxRepeats) {
                ReportError(27 + axis);
                return;
            }
            parameter = 3 + axis + 3 * repeats[axis]++;
        } else if (letter >= 'A' && letter <= 'Z') {
            parameter = kParameters[letter - 'A'];
        }
        if (!StepPastLetterAndCompileValue()) return;
        if (letter == 'L') {
            // Taken already as the repeat count; a value computed onto the
            // stack is stored there again, so that the stack stays even.
            if (FOperand.OnStack()) {
                FGen.EmitOperandValue(FOperand);
                FGen.EmitInstruction(opPopP, Parameter(kRepeatParameter));
            }
            continue;
        }
        FGen.EmitOperandValue(FOperand);
        FGen.EmitInstruction(opPopP, Parameter(parameter));
    }
}

} // namespace GCComp
