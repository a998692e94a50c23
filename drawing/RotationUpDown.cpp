#include "drawing/RotationUpDown.h"

#include "platform/NumberFormat.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

TRotationUpDown::TRotationUpDown(QWidget* parent) : QAbstractSpinBox(parent)
{
    setWrapping(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText("0");
}

void TRotationUpDown::SetPosition(int degrees) { lineEdit()->setText(QString::number(degrees)); }

void TRotationUpDown::stepBy(int steps)
{
    if (Changing && !Changing()) return;
    double shown = 0;
    if (!platform::TryStrToFloat(lineEdit()->text().toStdString(), shown)) return;
    // Far beyond the range a step wraps round all the same; held within a
    // billion, the rounding and the sum below cannot overflow.
    shown = std::clamp(shown, -1e9, 1e9);
    long long next = std::llround(shown) + static_cast<long long>(steps) * kIncrement;
    if (next > kMaximum) next = kMinimum;
    if (next < kMinimum) next = kMaximum;
    SetPosition(static_cast<int>(next));
    lineEdit()->selectAll();
    emit Stepped();
}

QValidator::State TRotationUpDown::validate(QString&, int&) const { return QValidator::Acceptable; }

QAbstractSpinBox::StepEnabled TRotationUpDown::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }
