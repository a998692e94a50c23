/*
 * Keeps the number only as the line edit's text: Value parses and checks it when asked, and the
 * arrows read it, step it and write it back. Typing is not checked, so an error shows up only when
 * Value is called.
 */
#include "platform/UpDownEdit.h"

#include "platform/NumberFormat.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

namespace platform {

TUpDownEdit::TUpDownEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum)
{
    setWrapping(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
}

QString TUpDownEdit::Text() const { return lineEdit()->text(); }
void TUpDownEdit::SetText(const QString& text) { lineEdit()->setText(text); }
// Not clamped: a number outside the range is shown as given, and Value then throws.
void TUpDownEdit::SetPosition(int value) { SetText(QString::number(value)); }

void TUpDownEdit::SetRange(int minimum, int maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

int TUpDownEdit::Value() const
{
    const int value = StrToInt(Text().toStdString());
    if (value < minimum_ || value > maximum_)
        throw ConvertError("'" + Text().trimmed().toStdString() + "' is out of range: it must be from " +
                           std::to_string(minimum_) + " to " + std::to_string(maximum_) + ".");
    return value;
}

void TUpDownEdit::stepBy(int steps)
{
    // From the number shown, or from the range's start when the text is none.
    int value = minimum_;
    if (!TryStrToInt(Text().toStdString(), value)) value = minimum_;
    // Added as long long so that a step near the int limits cannot overflow. In a range of 0 to
    // 100, 98 stepped by 5 gives 100. The clamp needs minimum_ <= maximum_.
    const long long next = std::clamp<long long>(static_cast<long long>(value) + steps, minimum_, maximum_);
    SetPosition(static_cast<int>(next));
    lineEdit()->selectAll();
}

QValidator::State TUpDownEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

// Both arrows stay enabled at the ends of the range; the clamp in stepBy holds the number there.
QAbstractSpinBox::StepEnabled TUpDownEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

} // namespace platform
