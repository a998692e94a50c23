/*
 * Turns a syntax category into its display name through a table kept in enum order.
 */
#include "progedit/WordType.h"

namespace ProgEdit {

namespace {
constexpr const char* kNames[WordTypeCount] = {
    "Regular Text", "Keyword", "G-Code",      "Comment",         "Number",          "Variable",
    "Label",        "MSTB-Code", "Address", "Special Comment", "Selected Contour",
};
}

const char* WordTypeName(TWordType type)
{
    const auto index = static_cast<int>(type);
    // An index of 11 or more gives empty text instead of a read past the table.
    return index < WordTypeCount ? kNames[index] : "";
}

} // namespace ProgEdit
