#pragma once
// Values of table fields on standard types, so that model code reads and
// writes records without any database or Qt type.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace machdata {

using Blob = std::vector<std::uint8_t>;

// Null, whole number, floating-point number, text, or bytes.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

enum class FieldType {
    String,     // text of at most Size characters
    SmallInt,   // 16-bit integer
    Integer,    // 32-bit integer
    AutoInc,    // 32-bit integer given by the table on insert, read-only
    Float,      // double
    Memo,       // text of any length
    Graphic,    // picture bytes
    Lookup,     // text looked up in another table, not stored
};

inline bool IsNull(const FieldValue& v) { return std::holds_alternative<std::monostate>(v); }
bool IsIntegerType(FieldType type);
bool IsNumericType(FieldType type);
bool IsTextType(FieldType type);

// Orders values for sorting and filters: null first, then numbers (compared
// by value whatever their kind), then texts, then bytes. Returns <0, 0, >0.
int CompareValues(const FieldValue& a, const FieldValue& b);

// The text a control shows: numbers in the general form with '.', null as "".
std::string ValueText(const FieldValue& v);

} // namespace machdata
