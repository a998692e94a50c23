#pragma once
// The procedure task: a parametric machining pattern chosen by its number
// (face milling, pockets and slots of simple shapes, position patterns,
// drilling cycles) and described by a row of values. Its path is built on
// demand from the values by the builder of its number; the drilling cycles
// have no path and write one cycle block instead.
#include "tasks/BuiltSettings.h"
#include "tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TDrawDocument;
class TLangDefFile;

namespace Plenwork {

// A value that was left empty: the largest single-precision number. A value
// within 1.0 of it counts as empty.
inline constexpr double NotSpecified = 3.4028234663852886e38;
bool IsSpecified(double value);

// The numbers of the position patterns and of the drilling cycles.
inline constexpr int FirstPattern = 15;
inline constexpr int LastPattern = 21;
inline constexpr int FirstCycle = 22;
inline constexpr int LastCycle = 32;
inline constexpr int LastProcedure = 33;

// The indices of a procedure number's tool diameter and feed among its
// values, which the chosen tool and the cutting conditions propose; -1
// where it has none. Every drilling cycle has a feed (its F).
int DiameterParamOf(int number);
int FeedParamOf(int number);
// The letter that names a value of a procedure number to the user, as the
// dialog shows it ('R', 'B'); 0 for an index the number has no value at.
char ParamLetterOf(int number, int index);
// The index of the value that the length of a procedure number's path
// grows with as it comes closer to 0 or grows (a stepover, a depth step,
// a number of positions); -1 for a number whose path has a fixed length.
int LengthParamOf(int number);

class TProcedure : public TTask {
public:
    // A procedure of no number yet (-1), without values or tool, standing
    // at the drawing's initial point. The drawing gives the initial point
    // and the safety level and is marked modified by translation; it may be
    // null (then both are 0).
    TProcedure(std::string name, std::string description, TDrawDocument* drawing,
               const TLangDefFile* langDef = nullptr);
    ~TProcedure() override;

    // The frame, the rapid to the safety level, tool change, spindle, then
    // the path or the cycle block (none for a cycle whose values were
    // refused). A drilling cycle directly followed in the task list by a
    // position pattern drills at the pattern's positions: the cycle first
    // goes to its first position, and the pattern, written directly below
    // the cycle's text, continues the cycle at its other positions and
    // cancels it.
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override { return toolNumber; }
    // Brings the path up to date (UpdatePath), and that of the other
    // procedure of a drilling cycle and its pattern.
    void PrepareTranslation(const TLangDefFile& lang) override;
    // A built procedure tells when its tool diameter D is not the diameter
    // of the tool it changes to, and a drilling cycle which of its values
    // other than 0 the dialect's block has no word for.
    std::vector<std::string> TranslationNotes(const TLangDefFile& lang,
                                              const ToolDiameterLookup& toolDiameter) const override;

    // The level the procedure's text goes up to before anything moves in
    // the plane, and its path crosses at to come down: the drawing's safety
    // level (0 without a drawing).
    double CrossingLevel() const;

    bool IsCycle() const { return procedureNumber >= FirstCycle && procedureNumber <= LastCycle; }
    bool IsPattern() const { return procedureNumber >= FirstPattern && procedureNumber <= LastPattern; }

    // Takes the values over; their count is the parameter count.
    void SetParams(std::vector<double> params);
    int ParamCount() const { return static_cast<int>(params_.size()); }
    const std::vector<double>& Params() const { return params_; }
    // The value at index; empty for an index outside the values.
    double Param(int index) const;

    // Rebuilds the path from the values, from the drawing's initial point.
    // Values that build no path (a required one empty, a rule broken, a
    // calculation error) leave the path empty and, unless silent, are
    // reported once. The path counts as built either way. lang is the
    // dialect a cycle will be written in (it decides which of its values
    // are written); null: every word of the cycle. A reported refusal opens
    // the properties dialog (unless editAfterRefusal is false, for the
    // dialog itself). False when refused.
    bool BuildPath(bool silent, const TLangDefFile* lang = nullptr, bool editAfterRefusal = true);
    // The properties dialog through the drawing's window: 0 cancelled, 1
    // confirmed, 2 confirmed for use with a pattern; 0 without a window.
    int OpenPropertiesDialog();
    // Whether the last build refused the values.
    bool Refused() const { return pathBuilt_ && !lastBuilt_; }
    // The index of the value the last refusal was for, where the builder
    // names one (an empty required value, a feed, a lead...); -1 otherwise.
    int RefusedParam() const { return refusedParam_; }
    // Called by the builders: the first value noted in a build is the one
    // its refusal is for.
    void NoteRefusedParam(int index) const
    {
        if (refusedParam_ < 0) refusedParam_ = index;
    }
    // The sentence that names the value the last refusal was for, its letter
    // and what it holds, to follow the message of the refusal (with a
    // blank before it); empty where the refusal names none.
    std::string RefusedValueText() const;
    // Whether the path is built, and from the drawing's initial point and
    // safety level as they are now.
    bool PathBuilt() const { return pathBuilt_ && builtFrom_.Current(drawing); }
    // Builds the path when it is not built yet, or was built from other
    // settings of the drawing. A refusal is reported as BuildPath does
    // (never when silent), except for values that were refused already.
    void UpdatePath(const TLangDefFile* lang, bool silent = false);

    // A copy of the source: the task fields (named "Copy of ..." with
    // copyName), number, tool, values and every path element.
    void Assign(const TProcedure& source, bool copyName);

    // The cycle block of a drilling cycle at the caret, without a line
    // break after it.
    void WriteCannedCycle(TNcOutput& out) const;
    // The feeds a path raised since `raisedBefore`, where the typed feed
    // prints as 0, given as that typed feed.
    void NameTypedFeed(TNcOutput& out, std::size_t raisedBefore) const;

    // The drilling cycle directly before this pattern in the drawing's task
    // list, which drills at its positions; null when none (or this is no
    // pattern).
    TProcedure* PrecedingCycle() const;

    // The box of the last built path: minimum x and y, maximum x and y
    // (empty: minima at the largest double, maxima at minus it).
    double extentMinX, extentMinY, extentMaxX, extentMaxY;

    int8_t procedureNumber = -1;
    int32_t toolNumber = -1;
    TDrawDocument* drawing;  // not owned; may be null

    // A path longer than this is refused instead of exhausting memory.
    static constexpr std::size_t PathBound = 1000000;

private:
    bool RunBuilder(const TLangDefFile* lang);

    // A cycle and the pattern that follows it (PatternDrilling.cpp).
    // The procedure next to this one in the drawing's task list (offset -1
    // before it, 1 after it); null when there is none or it is no procedure.
    TProcedure* Neighbour(int offset) const;
    // The pattern directly after this cycle; null when none.
    TProcedure* FollowingPattern() const;
    // Whether this cycle's values were accepted for the dialect.
    bool WritesCycleBlock(const TLangDefFile& lang) const;
    // The cycle block; after a move to the first position of the pattern
    // that follows, and nothing when that pattern has no position.
    void WriteCycle(TNcOutput& out, TPointEx& modal);
    // Whether this pattern is to be written as the continuation of its
    // cycle: the cycle writes its block and its text stands directly above
    // the caret.
    bool ContinuesCycle(const TNcOutput& out) const;
    // The pattern's positions after its first as blocks of their plane
    // coordinates alone, then the cycle's cancel code.
    void WriteCycleContinuation(TNcOutput& out, int& done, int total) const;

    std::vector<double> params_;
    bool pathBuilt_ = false;
    bool lastBuilt_ = false;  // whether the last build made the path
    // Noted while a build runs, which reads the procedure as const.
    mutable int refusedParam_ = -1;
    bool refusedForLength_ = false;  // the path would pass PathBound
    TBuiltSettings builtFrom_;  // of the drawing, when the path was last built
};

} // namespace Plenwork
