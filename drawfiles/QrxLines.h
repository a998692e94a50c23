#pragma once
// The native drawing file as the writer builds it: lines with their
// indentation and CR LF, and the value forms of the format.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class TGeomEntity;

class TQrxLines {
public:
    // 2 × indent blanks, the text, CR LF.
    void Line(int indent, std::string_view text);
    // <name>value</name> on a line of its own; the value already in its form.
    void Value(int indent, std::string_view name, std::string_view value);
    const std::string& Text() const { return text_; }
    std::string& Text() { return text_; }

private:
    std::string text_;
};

// The number pattern "#####0.000" (the limits).
std::string QrxFixed(double value);
// The general form with up to 15 significant digits (every other real).
std::string QrxReal(double value);
inline std::string QrxInt(std::int64_t value) { return std::to_string(value); }
inline const char* QrxFlag(bool on) { return on ? "1" : "0"; }
// A text as element content or as an attribute value: the characters that
// XML gives a meaning escaped, bytes that are not UTF-8 taken as Latin-1,
// control characters that XML cannot carry left out.
std::string QrxText(std::string_view text);
std::string QrxAttribute(std::string_view text);
// x="…" y="…" z="…" of a point.
std::string QrxPoint(double x, double y, double z);

// Whether an arc's two ends, as the file gives them, are one point: the
// same numbers but for the last digits a number written with fifteen may
// differ in. Such an arc goes round once; ends any further apart, however
// near, are the ends of an arc that far short of a turn (or that short).
bool QrxSameEnds(double x1, double y1, double x2, double y2);

// An entity's identifier: its position in the drawing's entity list.
using TQrxEntityIds = std::unordered_map<const TGeomEntity*, int>;
