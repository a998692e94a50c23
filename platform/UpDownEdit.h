#pragma once
// An edit with up and down arrows for a whole number in a range. It keeps
// whatever is typed, so that the dialog can say why a text is no number or
// out of range; the arrows step the number within the range.
#include <QAbstractSpinBox>

namespace platform {

class TUpDownEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    TUpDownEdit(int minimum, int maximum, QWidget* parent = nullptr);

    QString Text() const;
    // The number typed, as OK takes it: a ConvertError names a text that is
    // no whole number, or a number outside the range.
    int Value() const;
    void SetText(const QString& text);
    // Shows the number (the arrows' position).
    void SetPosition(int value);
    // The range the arrows keep to and Value takes; the text stays as it is.
    void SetRange(int minimum, int maximum);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_, maximum_;
};

} // namespace platform
