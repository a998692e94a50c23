#pragma once
// The renames of macro-program sources that go with a change of numbers in
// the library, kept so that they can be taken back when the change of the
// rows does not happen. A source is only ever renamed, never written over:
// what a number's file held before goes to that file's backup name (O120.Mac
// becomes O120.~Ma, as the program editor keeps a saved file's old text), so
// no macro-program's text is lost with its row.
#include <string>
#include <vector>

namespace machdata {

// A rename that did not happen, and why.
struct MacroSourceMoveFailure {
    std::string from, to, reason;
};

class MacroSourceMoves {
public:
    explicit MacroSourceMoves(std::string installDir);

    // The source of number goes to its backup name, an older backup giving
    // way; nothing to do when number has no source. False when it cannot be
    // renamed.
    bool PutAside(int number, MacroSourceMoveFailure& failure);
    // Number to gets the source of number from, once what it held is put
    // aside; a number from without a source leaves to without one.
    bool Move(int from, int to, MacroSourceMoveFailure& failure);
    // Takes the renames back, the last one first.
    void Undo();

private:
    bool Rename(const std::string& from, const std::string& to, MacroSourceMoveFailure& failure);

    struct Step {
        std::string from, to;
    };
    std::string installDir_;
    std::vector<Step> done_;
};

} // namespace machdata
