// NC blocks: address values are computed on the stack and popped into the
// processor's address registers, then the block is handed over whole by an
// EXE naming its record. G65, G66 and M98 in a block compile as program calls.
#include "gccomp/IsoComp.h"

#include "gccomp/Instructions.h"

#include <string>

namespace GCComp {

namespace {

enum : int { aX = 0, aY = 1, aR = 9, aK = 12, aF = 13, aL = 20, aG = 22, aM = 23 };

std::uint8_t Saturated(std::uint8_t count) { return count == 0xFF ? count : static_cast<std::uint8_t>(count + 1); }

} // namespace

bool TIsoComp::AtBlockEnd() const
{
    if (FLexer.Kind() == tkIllegal) return true;
    if (FLexer.Kind() != tkDelimiter) return false;
    const std::string_view token = FLexer.TokenView();
    return token.empty() || token[0] == '\r' || token[0] == '\n';
}

std::optional<long long> TIsoComp::LiteralValue() const
{
    if (FOperand.Kind != TOperand::okNumber || FOperand.Negate) return std::nullopt;
    return TokenInteger(FOperand.Text);
}

bool TIsoComp::StepPastLetterAndCompileValue()
{
    // The value starts right behind the letter, whatever the word ran on to.
    FLexer.UngetToken();
    FLexer.SetPos(FLexer.Pos() + 1);
    CompileExpression(false, false);
    return !Failed();
}

void TIsoComp::PopAddress(char letter)
{
    FGen.EmitInstruction(opPopA, std::string_view(&letter, 1));
    FBlockHasContent = true;
    const int code = AddressCode(letter);
    if (code < 0) return;
    // W has no presence bit: the record keeps the layout the processor reads.
    if (code <= 7) FBlockState.AxisMask |= static_cast<std::uint8_t>(1u << code);
    else if (code >= aR && code <= aK) FBlockState.ArcMask |= static_cast<std::uint8_t>(1u << (code - aR));
    else if (code >= aF && code <= aL) FBlockState.OtherMask |= static_cast<std::uint8_t>(1u << (code - aF));
    else if (code == aG) FBlockState.GCount = Saturated(FBlockState.GCount);
    else if (code == aM) FBlockState.MCount = Saturated(FBlockState.MCount);
}

void TIsoComp::FinishRecord()
{
    FBlockState.RecordNumber = FNextRecordNo++;
    FRecords.push_back(FBlockState);
    FGen.EmitInstruction(opExe, std::to_string(FBlockState.RecordNumber));
    FBlockState = TIsoRecord{};
    FBlockHasContent = false;
}

void TIsoComp::FinishContinuedRecord()
{
    // A record left open by a comma ends before anything that is no block.
    if (!FBlockContinues) return;
    FBlockContinues = false;
    if (FBlockHasContent) FinishRecord();
}

void TIsoComp::CompileBlock()
{
    if (!FBlockContinues) {
        FBlockState = TIsoRecord{};
        FBlockHasContent = false;
        // The line's block number and skip mark go to its first record only.
        FBlockState.BlockNumber = FSequenceNo;
        FBlockState.BlockSkip = FBlockSkip ? 1 : 0;
        FSequenceNo = 0;
        FBlockSkip = 0;
    }
    FBlockContinues = false;
    bool xSeen = false;
    bool ySeen = false;
    bool returns = false;
    bool ends = false;

    for (;;) {
        const TTokenKind kind = FLexer.GetToken();
        if (!IsWordKind(kind)) {
            if (TokenIs(',')) {
                FBlockContinues = true;
                return;
            }
            if (kind != tkIllegal) FLexer.UngetToken();
            break;
        }
        const char letter = FLexer.Token()[0];
        const int address = AddressCode(letter);
        if (letter == 'N' || letter == 'O' || letter == 'E') {
            ReportError(26);
            return;
        }
        // A second X or Y starts the next block; known before its value is
        // read, so that nothing of it is compiled twice.
        if ((address == aX && xSeen) || (address == aY && ySeen)) {
            FLexer.UngetToken();
            break;
        }
        if (!StepPastLetterAndCompileValue()) return;
        const auto value = LiteralValue();
        if (address == aG && value && (*value == 65 || *value == 66)) {
            // Addresses already popped in this block get their own record.
            if (FBlockHasContent) FinishRecord();
            CompileMacroCall(*value == 66);
            return;
        }
        if (address == aM && value && *value == 98) {
            if (FBlockHasContent) FinishRecord();
            CompileSubprogramCall();
            return;
        }
        if (address == aM && value && *value == 99) {
            returns = true;
            continue;
        }
        if (address == aG && value && *value == 67) {
            FBlockState.ModalCancel = 0x50;
            FGen.EmitInstruction(opClrM);
            FBlockHasContent = true;
        }
        if (address == aM && value && (*value == 2 || *value == 30)) ends = true;
        if (address == aX) xSeen = true;
        if (address == aY) ySeen = true;
        FGen.EmitOperandValue(FOperand);
        PopAddress(letter);
    }

    if (FBlockHasContent) FinishRecord();
    if (returns) {
        FGen.EmitInstruction(FGen.McallEmitted() ? opRetM : opRet);
        FGen.SetMcallEmitted(false);
        FInSubprogram = 0;
    }
    if (ends) {
        FGen.EmitInstruction(opEnd);
        FGen.SetEndEmitted();
    }
}

} // namespace GCComp
