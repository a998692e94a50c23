#pragma once
// An angle edit with up and down arrows: the arrows step the number shown
// by 5 degrees within -360..360, wrapping round at either end. Before a step
// the owner is asked (Changing); it may refuse the step, for instance when
// the text is no number. Whatever is typed stays as typed.
#include <QAbstractSpinBox>

#include <functional>

class QLineEdit;

class TRotationUpDown : public QAbstractSpinBox {
    Q_OBJECT
public:
    static constexpr int kMinimum = -360, kMaximum = 360, kIncrement = 5;

    explicit TRotationUpDown(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return lineEdit(); }
    // Shows a whole number of degrees.
    void SetPosition(int degrees);

    // Runs before each step; false stops it.
    std::function<bool()> Changing;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // A step was made; the edit shows the new angle.
    void Stepped();

protected:
    StepEnabled stepEnabled() const override;
};
