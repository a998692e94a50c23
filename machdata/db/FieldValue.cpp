/*
 * Sorts field types into families, and orders and prints field values. Comparison first ranks the
 * two values by kind and looks at their contents only when the ranks agree, so values of any two
 * kinds can be compared.
 */
#include "machdata/db/FieldValue.h"

#include "platform/NumberFormat.h"

namespace machdata {

bool IsIntegerType(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::AutoInc;
}

bool IsNumericType(FieldType type) { return IsIntegerType(type) || type == FieldType::Float; }

bool IsTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Lookup;
}

namespace {

// Whole and floating-point numbers share a rank, so 2 and 2.5 are compared by value and not by
// kind.
int Rank(const FieldValue& v)
{
    switch (v.index()) {
    case 0: return 0;
    case 1:
    case 2: return 1;
    case 3: return 2;
    default: return 3;
    }
}

double AsDouble(const FieldValue& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return std::get<double>(v);
}

template <class T> int Order(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

int CompareValues(const FieldValue& a, const FieldValue& b)
{
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1:
        // Two whole numbers are compared as integers, because a double cannot tell all 64-bit
        // values apart (exact only up to 2^53). Only a pair with a double in it goes through
        // AsDouble.
        if (a.index() == 1 && b.index() == 1) return Order(std::get<std::int64_t>(a), std::get<std::int64_t>(b));
        return Order(AsDouble(a), AsDouble(b));
    case 2: return Order(std::get<std::string>(a), std::get<std::string>(b));
    default: return Order(std::get<Blob>(a), std::get<Blob>(b));
    }
}

std::string ValueText(const FieldValue& v)
{
    switch (v.index()) {
    case 1: return std::to_string(std::get<std::int64_t>(v));
    case 2: return platform::FloatToStr(std::get<double>(v));
    case 3: return std::get<std::string>(v);
    // Null and bytes have no text form and give "".
    default: return {};
    }
}

} // namespace machdata
