#pragma once
// The captions of the builder's tree nodes, as the trees are filled and as
// field edits renew them.
#include <string>

struct TGCodeDescriptor;
struct TMCodeDescriptor;

namespace Lexwright {

// A code number in decimal with "0" put in front of a one-character text (5 "05").
std::string CodeNumberText(int number);
// "G01.2: Feed": number, "." and extension unless it is -1, ": " and the name unless empty.
std::string GCodeCaption(const TGCodeDescriptor& code);
// "M03: Spindle CW".
std::string MCodeCaption(const TMCodeDescriptor& code);
// "X: End point X", or the letter alone when the name is empty.
std::string AddressCaption(char letter, const std::string& name);

} // namespace Lexwright
