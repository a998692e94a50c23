#pragma once
// Appends stack-machine code for one compile: the code bytes (with the "CIC"
// signature), the assembler listing lines, the code labels and the queue of
// jump and call targets, which ResolveTargets patches once every label is known.
#include "gccomp/Labels.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GCComp {

// The operand an expression keeps pending until an operator or a consumer
// needs it on the stack.
struct TOperand {
    enum : std::uint8_t { okNone = 0, okVariable = 1, okNumber = 2, okResult = 3 };
    static constexpr std::size_t kTextCapacity = 20;   // 19 characters and the zero

    std::uint8_t Kind = okNone;
    char Text[kTextCapacity] = {};
    std::uint32_t Negate = 0;

    // False when the text does not fit (then nothing changes).
    bool SetText(std::string_view text);
    bool OnStack() const { return Kind == okNone || Kind == okResult; }
};

// A queued reference to a label: one for every JMP, JCND, CALL, MCALL and
// CALLM, in code order; Line is where the reference stands in the source.
struct TLabelRef {
    TLabelText Name;
    std::uint16_t Scope = 0;
    std::uint32_t Line = 0;
};

class TCodeGenerator {
public:
    explicit TCodeGenerator(bool listing);
    // Makes room for the code of a source of the given length.
    void Reserve(std::size_t sourceLength);

    // Appends one instruction of the given request kind (TOpcode 0..21, 22..50
    // an operation, 29 the program start). line is the source line that a
    // jump's label reference remembers.
    void EmitInstruction(std::uint8_t kind, std::string_view operand = {}, std::uint32_t line = 0);
    void EmitTest(std::string_view relation);
    void DefineLabel(std::string_view name);
    void EmitOperandValue(TOperand& operand);
    // Call targets are queued by the call compiler before it emits the call.
    void QueueTarget(const TLabelRef& ref);
    // Four bytes of address behind the last instruction (a modal call's
    // set-up sequence, the second operand of CALLM).
    void AppendAddress(std::uint32_t address);
    // The last instruction is left out of the statement's instruction count.
    void UncountLast() { if (lineCodeCount_ > 0) --lineCodeCount_; }

    // Writes every queued target's code address over its zero operand. Stops
    // at the first reference whose label is not defined and returns it; stops
    // early (returning none) when stop becomes true.
    std::optional<TLabelRef> ResolveTargets(const std::atomic<bool>& stop);
    bool ResolvedAll() const { return resolved_; }

    // Text appended to the listing as it stands (source echo lines).
    void AppendListing(std::string_view text) { if (listing_) listingText_ += text; }

    const std::string& Code() const { return code_; }
    const std::string& Listing() const { return listingText_; }
    bool ListingEnabled() const { return listing_; }
    std::uint32_t CodePos() const { return static_cast<std::uint32_t>(code_.size()); }
    std::uint32_t InstrPos() const { return instrPos_; }
    std::uint16_t Scope() const { return scope_; }
    void SetScope(std::uint16_t scope) { scope_ = scope; }
    std::uint16_t LineCodeCount() const { return lineCodeCount_; }
    void ResetLineCodeCount() { lineCodeCount_ = 0; }
    bool CondPending() const { return condPending_; }
    void ClearCondPending() { condPending_ = false; }
    bool McallEmitted() const { return mcallEmitted_; }
    void SetMcallEmitted(bool v) { mcallEmitted_ = v; }
    bool EndEmitted() const { return endEmitted_; }
    void SetEndEmitted() { endEmitted_ = true; }
    const TLabelInfoTable& Labels() const { return labels_; }

private:
    void Emit(std::uint8_t kind, std::string_view operand, std::uint32_t line);
    void ListInstruction(std::uint32_t address, std::string_view mnemonic, std::string_view operand);
    void ListLabel(std::string_view name);

    bool listing_;
    std::string code_;
    std::string listingText_;
    TLabelInfoTable labels_;
    std::vector<TLabelRef> queue_;
    std::uint32_t instrPos_ = 0;
    std::uint16_t scope_ = 0;
    std::uint16_t lineCodeCount_ = 0;
    bool condPending_ = false;
    bool mcallEmitted_ = false;
    bool endEmitted_ = false;
    bool resolved_ = false;
};

} // namespace GCComp
