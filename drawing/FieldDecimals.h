#pragma once
// The decimals a dialog's field shows a drawing's number with (units 0
// millimetres, 1 inches): a length or a position to the digit a program
// writes it, a thousandth of a millimetre or a tenth of a thousandth of an
// inch; a feed (a unit a minute) or a spindle speed to a thousandth in
// either unit, as a program writes them.
inline int FieldLengthDecimals(int units) { return units != 0 ? 4 : 3; }
inline constexpr int FieldRateDecimals = 3;
