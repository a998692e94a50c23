#include "platform/NumberField.h"

#include "platform/NumberFormat.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

#include <algorithm>

namespace platform {

namespace {

// The value the edit was given, kept until its text changes in any way
// (typed, or set by other code), and whether the edit is watched for that.
constexpr char ShownValue[] = "shownNumber";
constexpr char Watched[] = "shownNumberWatched";

// The width the edit needs for text, as QLineEdit lays it out: the text, the
// two pixels it keeps on either side, its text margins and its frame.
int WidthFor(const QLineEdit& edit, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins margins = edit.textMargins();
    const int inner = edit.fontMetrics().horizontalAdvance(text) + 2 * 2 + margins.left() + margins.right() + 1;
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.height()), &edit).width();
}

} // namespace

void ShowNumber(QLineEdit& edit, double value, int decimals)
{
    const std::string picture = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '#') : "0";
    const QString text = QString::fromStdString(FormatFloat(picture, value));
    if (!edit.property(Watched).toBool()) {
        QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit] { edit.setProperty(ShownValue, QVariant()); });
        edit.setProperty(Watched, true);
    }
    edit.setText(text);
    edit.setCursorPosition(0);
    edit.setProperty(ShownValue, value);
    const int needed = WidthFor(edit, text);
    if (edit.maximumWidth() < needed) edit.setMaximumWidth(needed);
    if (edit.minimumWidth() < needed) edit.setMinimumWidth(needed);
}

bool TryFieldNumber(const QLineEdit& edit, double& value)
{
    if (const QVariant shown = edit.property(ShownValue); shown.isValid()) {
        value = shown.toDouble();
        return true;
    }
    return TryStrToFloat(edit.text().toStdString(), value);
}

double FieldNumber(const QLineEdit& edit)
{
    double value = 0;
    if (TryFieldNumber(edit, value)) return value;
    return StrToFloat(edit.text().toStdString());   // throws, naming the text
}

} // namespace platform
