/*
 * Builds the byte code of one compile in a string and, in listing mode, the matching assembler
 * text beside it. A jump or call is emitted with four zero bytes in place of an address that is
 * not known yet. The label names behind those bytes wait in queue_, in code order, each with the
 * scope it was used in. ResolveTargets later walks the code and takes one queue entry for each
 * jump or call it meets, so the order of the queue has to match the order of the instructions, and
 * the labels have to be defined before it runs.
 */
#include "gccomp/CodeGenerator.h"

#include "gccomp/ByteWriter.h"
#include "gccomp/Instructions.h"

#include <charconv>
#include <cstdlib>

namespace GCComp {

namespace {

// The decimal number a text starts with (leading digits only), as the machine
// stores variable, parameter and record numbers.
std::uint32_t LeadingNumber(std::string_view text)
{
    // from_chars leaves value untouched when no digit leads or the number does not fit 32 bits, so
    // both give 0; 12A gives 12.
    std::uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The constant of a literal: its text read as a decimal number (as much of it
// as reads), narrowed to single precision.
float LiteralValue(std::string_view text)
{
    // Stays 0 when nothing can be read. The fixed format takes no exponent, so 1.5E3 reads as 1.5.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return static_cast<float>(value);
}

void AppendHex4(std::string& out, std::uint32_t value)
{
    // Digits come out lowest first and are copied back to front: 0x1F fills buf with F and 1, gets
    // two zeros in front and is written as 001F. Values above FFFF are written with up to eight
    // digits.
    char buf[8];
    int n = 0;
    do {
        buf[n++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    for (int i = n; i < 4; ++i) out += '0';
    while (n > 0) out += buf[--n];
}

} // namespace

bool TOperand::SetText(std::string_view text)
{
    if (text.size() >= kTextCapacity) return false;
    text.copy(Text, text.size());
    Text[text.size()] = '\0';
    return true;
}

TCodeGenerator::TCodeGenerator(bool listing) : listing_(listing)
{
    // The signature counts in CodePos, so the first instruction has address 3.
    code_ = "CIC";
}

void TCodeGenerator::Reserve(std::size_t sourceLength)
{
    // About as many code bytes as source characters, and five times as much listing.
    code_.reserve(sourceLength + 64);
    // A numbered program has a label about every thirty characters.
    labels_.Reserve(sourceLength / 32);
    if (listing_) listingText_.reserve(5 * sourceLength + 64);
}

void TCodeGenerator::EmitInstruction(std::uint8_t kind, std::string_view operand, std::uint32_t line)
{
    // The start request adds no code bytes and is not counted as an instruction; the label takes
    // the address of whatever is emitted next.
    if (kind == ikStart) {
        // The main program's start, whatever body the code ends in.
        labels_.Define(*TLabelText::From(".START"), 0, CodePos());
        ListInstruction(CodePos(), ".START", {});
        return;
    }
    if (kind == opTest) {
        EmitTest(operand);
        return;
    }
    if (listing_) {
        // In listing mode the processor is told which program it enters or
        // leaves (parameter 34), so a debugger can follow the calls.
        if (kind == opCall || kind == opMCall || kind == opCallM) {
            // The operand's first letter is dropped, so O1234 pushes 1234. The pair has to run
            // before the call, and it makes the code longer than the same program compiled without
            // a listing.
            Emit(opPushI, operand.empty() ? operand : operand.substr(1), line);
            Emit(opPopP, "@34", line);
        } else if (kind == opRet || kind == opRetM || kind == opClrM) {
            Emit(opPushI, "0", line);
            Emit(opPopP, "@34", line);
        }
    }
    Emit(kind, operand, line);
}

void TCodeGenerator::Emit(std::uint8_t kind, std::string_view operand, std::uint32_t line)
{
    ++lineCodeCount_;
    instrPos_ = CodePos();
    const int operation = OperationOfKind(kind);
    if (operation >= 0) {
        PutU8(code_, opOperation);
        PutU8(code_, static_cast<std::uint8_t>(operation));
        ListInstruction(instrPos_, OperationName(static_cast<std::uint8_t>(operation)), {});
        return;
    }
    PutU8(code_, kind);
    switch (kind) {
    case opPushI: PutF32(code_, LiteralValue(operand)); break;
    case opPushV:
    // The character before the number is skipped and the number is cut to 16 bits: #100 is stored
    // as 100.
    case opPopV: PutU16(code_, static_cast<std::uint16_t>(LeadingNumber(operand.substr(operand.empty() ? 0 : 1)))); break;
    case opPushP:
    case opPopP: PutU8(code_, static_cast<std::uint8_t>(LeadingNumber(operand.substr(operand.empty() ? 0 : 1)))); break;
    case opPopA: {
        const int code = operand.empty() ? -1 : AddressCode(operand[0]);
        PutU8(code_, code < 0 ? 0xFF : static_cast<std::uint8_t>(code));
        break;
    }
    case opJmp:
    case opJcnd:
        // The address takes its four bytes now, so that patching it later moves no code and the
        // label positions stay right.
        PutU32(code_, 0);
        if (auto name = TLabelText::From(operand)) queue_.push_back({*name, scope_, line});
        break;
    case opCall:
    case opMCall:
    // The caller has queued this target already; a second entry here would shift the pairing for
    // the jumps and calls that follow.
    case opCallM: PutU32(code_, 0); break;
    case opExe: PutU32(code_, LeadingNumber(operand)); break;
    // Code behind a return belongs to scope 0, the main program's, until SetScope names another
    // program.
    case opRet:
    case opRetM: scope_ = 0; break;
    default: break;
    }
    const bool hasOperand = OperandSize(kind) > 0 && kind < opCount;
    ListInstruction(instrPos_, OpcodeName(kind), hasOperand ? operand : std::string_view());
}

void TCodeGenerator::EmitTest(std::string_view relation)
{
    ++lineCodeCount_;
    instrPos_ = CodePos();
    const int code = ComparisonCode(relation);
    PutU8(code_, opTest);
    PutU8(code_, static_cast<std::uint8_t>(code < 0 ? 0 : code));
    ListInstruction(instrPos_, OpcodeName(opTest), relation.substr(0, 2));
    condPending_ = true;
}

void TCodeGenerator::DefineLabel(std::string_view name)
{
    // The label marks the next instruction's address in the current scope, which keeps an N10 of
    // one program apart from the N10 of another.
    if (auto label = TLabelText::From(name)) labels_.Define(*label, scope_, CodePos());
    ListLabel(name);
}

void TCodeGenerator::EmitOperandValue(TOperand& operand)
{
    // An operand of kind okNone or okResult is on the stack already, so for it at most the
    // negation is emitted.
    if (operand.Kind == TOperand::okVariable) EmitInstruction(opPushV, operand.Text);
    else if (operand.Kind == TOperand::okNumber) EmitInstruction(opPushI, operand.Text);
    if (operand.Negate) {
        EmitInstruction(ikNeg);
        operand.Negate = 0;
    }
}

void TCodeGenerator::QueueTarget(const TLabelRef& ref) { queue_.push_back(ref); }

void TCodeGenerator::AppendAddress(std::uint32_t address) { PutU32(code_, address); }

std::optional<TLabelRef> TCodeGenerator::ResolveTargets(const std::atomic<bool>& stop)
{
    std::size_t next = 0;
    std::size_t pos = 3;
    while (pos < code_.size()) {
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        const auto opcode = static_cast<std::uint8_t>(code_[pos++]);
        if (opcode >= opJmp && opcode <= opCallM) {
            // Leaves resolved_ false, as a stop does, so ResolvedAll tells these ends from a
            // complete walk although both return no reference.
            if (next >= queue_.size() || pos + 4 > code_.size()) return std::nullopt;
            const TLabelRef& ref = queue_[next++];
            const auto address = labels_.Find(ref.Name, ref.Scope);
            if (!address) return ref;
            SetU32At(code_, pos, *address);
            // CALLM carries a second address that AppendAddress has written; it is stepped over,
            // not patched.
            pos += opcode == opCallM ? 8 : 4;
        } else {
            // Operands are skipped by their size, so that an operand byte is not taken for a jump
            // opcode.
            pos += static_cast<std::size_t>(OperandSize(opcode));
        }
    }
    resolved_ = true;
    return std::nullopt;
}

void TCodeGenerator::ListInstruction(std::uint32_t address, std::string_view mnemonic, std::string_view operand)
{
    if (!listing_) return;
    listingText_ += '[';
    AppendHex4(listingText_, address);
    listingText_ += "]\t";
    listingText_ += mnemonic;
    if (!operand.empty()) {
        listingText_ += '\t';
        listingText_ += operand;
    }
    listingText_ += "\r\n";
}

void TCodeGenerator::ListLabel(std::string_view name)
{
    if (!listing_) return;
    listingText_ += name;
    listingText_ += ":\r\n";
}

} // namespace GCComp
