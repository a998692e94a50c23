/*
 * Gives typed access to one field of a table's current record. No value is kept here: a read
 * fetches a FieldValue from the owning table and converts it by the kind of value it holds,
 * whatever type the field declares. The setters all end in SetValue, which first turns the value
 * into the kind the declared type stores and then passes it to the table, so a refused value
 * throws before the table is reached.
 */
#include "machdata/db/Field.h"

#include "machdata/db/DatabaseError.h"
#include "machdata/db/Table.h"
#include "platform/NumberFormat.h"
#include "platform/TextUtil.h"

#include <cmath>
#include <limits>

namespace machdata {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
std::int64_t RoundToInt(double value) { return static_cast<std::int64_t>(std::llround(value)); }

// Parses through an int and widens the result to the 64-bit kind that FieldValue holds. Text
// beyond the int range therefore cannot arrive here as a number and ends in ConvertError, not in
// the range check of Converted.
std::int64_t ParseInteger(const std::string& text)
{
    int value = 0;
    if (!platform::TryStrToInt(text, value))
        throw platform::ConvertError("'" + text + "' is not a valid integer value.");
    return value;
}

double ParseFloat(const std::string& text)
{
    double value = 0;
    if (!platform::TryStrToFloat(text, value))
        throw platform::ConvertError("'" + text + "' is not a valid floating point value.");
    return value;
}

} // namespace

FieldValue Field::Value() const { return table_->CurrentValue(*this); }

FieldValue Field::OldValue() const { return table_->StoredValue(*this); }

// The qualifier is needed because the member IsNull() hides the free function of the same name.
bool Field::IsNull() const { return machdata::IsNull(Value()); }

int Field::AsInteger() const
{
    const FieldValue v = Value();
    // The cases are positions in the FieldValue variant: 1 whole number, 2 floating-point, 3 text.
    // Null (0) and bytes (4) fall to the default and read 0.
    switch (v.index()) {
    case 1: return static_cast<int>(std::get<std::int64_t>(v));
    case 2: return static_cast<int>(RoundToInt(std::get<double>(v)));
    case 3: {
        const std::string text = platform::Trim(std::get<std::string>(v));
        // Blank text reads as 0, as null does; other text that is not a number throws.
        return text.empty() ? 0 : static_cast<int>(ParseInteger(text));
    }
    default: return 0;
    }
}

double Field::AsFloat() const
{
    const FieldValue v = Value();
    switch (v.index()) {
    case 1: return static_cast<double>(std::get<std::int64_t>(v));
    case 2: return std::get<double>(v);
    case 3: {
        const std::string text = platform::Trim(std::get<std::string>(v));
        return text.empty() ? 0.0 : ParseFloat(text);
    }
    default: return 0.0;
    }
}

std::string Field::AsString() const { return ValueText(Value()); }

// Text is handed out byte for byte; null and numbers give an empty blob.
Blob Field::AsBlob() const
{
    const FieldValue v = Value();
    if (const auto* b = std::get_if<Blob>(&v)) return *b;
    if (const auto* s = std::get_if<std::string>(&v)) return Blob(s->begin(), s->end());
    return {};
}

// Brings a value to the one kind its field type stores: text for String, Memo and Lookup, a whole
// number for the integer types, a double for Float and bytes for Graphic. Null passes for every
// type, so Clear works on any field here; whether the field is required is not checked at this
// point.
FieldValue Field::Converted(const FieldValue& value) const
{
    if (machdata::IsNull(value)) return value;
    switch (def_.type) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Lookup: {
        // Bytes are copied before ValueText gets a chance, since it returns "" for them and the
        // content would be lost.
        if (std::holds_alternative<Blob>(value)) {
            const auto& b = std::get<Blob>(value);
            return std::string(b.begin(), b.end());
        }
        std::string text = ValueText(value);
        // Only String is cut, and a size of 0 means no limit. With size 5, "Drilling" becomes
        // "Drill".
        if (def_.type == FieldType::String && def_.size > 0 && static_cast<int>(text.size()) > def_.size)
            text.resize(static_cast<std::size_t>(def_.size));
        return text;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        std::int64_t n = 0;
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            n = *i;
        } else if (const auto* d = std::get_if<double>(&value)) {
            n = RoundToInt(*d);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            const std::string text = platform::Trim(*s);
            // Blank text clears a number field instead of raising a conversion error.
            if (text.empty()) return std::monostate{};
            n = ParseInteger(text);
        } else {
            // Null has already returned above, so only bytes can get here.
            throw DatabaseError("Field '" + def_.name + "' does not hold a picture.");
        }
        // The check runs on the rounded 64-bit number, before anything narrows it. For a SmallInt
        // 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and is refused.
        // Integer and AutoInc share the 32-bit range.
        const bool small = def_.type == FieldType::SmallInt;
        const std::int64_t lo = small ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
        const std::int64_t hi = small ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
        if (n < lo || n > hi)
            throw DatabaseError(std::to_string(n) + " is not a valid value for field '" + def_.name +
                                "'. The allowed range is " + std::to_string(lo) + " to " + std::to_string(hi) + ".");
        return n;
    }
    case FieldType::Float: {
        // Whole numbers are turned into doubles so that a Float field holds one kind of number
        // whatever the caller passed.
        if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
        if (const auto* d = std::get_if<double>(&value)) return *d;
        if (const auto* s = std::get_if<std::string>(&value)) {
            const std::string text = platform::Trim(*s);
            if (text.empty()) return std::monostate{};
            return ParseFloat(text);
        }
        throw DatabaseError("Field '" + def_.name + "' does not hold a picture.");
    }
    case FieldType::Graphic:
        // Text is taken as raw bytes; numbers are refused below.
        if (const auto* s = std::get_if<std::string>(&value)) return Blob(s->begin(), s->end());
        if (std::holds_alternative<Blob>(value)) return value;
        throw DatabaseError("Field '" + def_.name + "' holds a picture.");
    }
    return value;
}

void Field::SetValue(const FieldValue& value) { table_->StoreValue(*this, Converted(value)); }
void Field::SetAsInteger(int value) { SetValue(static_cast<std::int64_t>(value)); }
void Field::SetAsFloat(double value) { SetValue(value); }
void Field::SetAsString(const std::string& text) { SetValue(text); }
// Empty bytes are written as null, so a field given an empty picture is cleared like any other.
void Field::SetAsBlob(const Blob& bytes) { SetValue(bytes.empty() ? FieldValue{} : FieldValue{bytes}); }
void Field::Clear() { SetValue(std::monostate{}); }

} // namespace machdata
