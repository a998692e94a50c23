#pragma once
// A number in a line edit, written to the decimals its unit is read to, so
// that the field shows it whole: never "00787401575" for 0.0787401575, the
// start scrolled out of sight. The value itself stays with the edit: a text
// left as it was shown reads back as that value, not as its rounding, so
// opening a dialog and pressing OK changes nothing.
#include <string>

class QLineEdit;

namespace platform {

// The value with at most `decimals` decimals, no trailing zeros ("0.0787",
// "5", "-2.5"); the edit is widened where it is too narrow for the text.
void ShowNumber(QLineEdit& edit, double value, int decimals);

// The edit's number: the value shown while its text has not changed since,
// else the text read as StrToFloat reads it (a ConvertError where it is none).
double FieldNumber(const QLineEdit& edit);
// The same without the error: false, and value untouched, for no number.
bool TryFieldNumber(const QLineEdit& edit, double& value);

} // namespace platform
