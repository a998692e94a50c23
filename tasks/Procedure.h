#pragma once
// The procedure task: a parametric machining pattern chosen by its number
// (face milling, pockets and slots of simple shapes, position patterns,
// drilling cycles) and described by a row of values. Its path is built on
// demand from the values by the builder of its number; the drilling cycles
// have no path and write one cycle block instead.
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

// The numbers of the drilling cycles.
inline constexpr int FirstCycle = 22;
inline constexpr int LastCycle = 32;
inline constexpr int LastProcedure = 33;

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
    // the path or the cycle block.
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override { return toolNumber; }
    // Builds the path when it is not built yet.
    void PrepareTranslation(const TLangDefFile& lang) override;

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
    bool PathBuilt() const { return pathBuilt_; }

    // A copy of the source: the task fields (named "Copy of ..." with
    // copyName), number, tool, values and every path element.
    void Assign(const TProcedure& source, bool copyName);

    // The cycle block of a drilling cycle at the caret, without a line
    // break after it.
    void WriteCannedCycle(TNcOutput& out) const;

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

    std::vector<double> params_;
    bool pathBuilt_ = false;
    bool lastBuilt_ = false;  // whether the last build made the path
};

} // namespace Plenwork
