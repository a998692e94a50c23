#include "shell/EntityInspectorList.h"

#include "shell/WrappingTexts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace {

// The shares of the list's width (less its frame) the two columns take.
constexpr double kPropertyShare = 0.4;
constexpr double kValueShare = 2.6;
constexpr int kFrame = 4;

} // namespace

TEntityInspectorList::TEntityInspectorList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderLabels({"Property", "Value"});
    setRootIsDecorated(false);
    setMinimumSize(120, 60);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    setWordWrap(true);
    setItemDelegate(new TWrappingItemDelegate(this));
}

void TEntityInspectorList::ShowRows(const std::vector<shell::TInspectorRow>& rows)
{
    clear();
    for (const shell::TInspectorRow& row : rows)
        addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(row.property), QString::fromStdString(row.value)}));
    FitColumns();
}

void TEntityInspectorList::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    FitColumns();
}

int TEntityInspectorList::LongestNameWord() const
{
    // Measured as the style lays text out: whole pixels, rounded up.
    const QFontMetrics metrics = fontMetrics();
    const QRect room(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    int longest = 0;
    for (int row = 0; row < topLevelItemCount(); ++row)
        for (const QString& word : topLevelItem(row)->text(0).split(' ', Qt::SkipEmptyParts))
            longest = std::max(longest, metrics.boundingRect(room, Qt::TextSingleLine, word).width());
    if (longest == 0) return 0;
    // The style keeps a margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return longest + 2 * margin;
}

void TEntityInspectorList::FitColumns()
{
    const int width = this->width() - kFrame;
    setColumnWidth(0, std::max(static_cast<int>(width * kPropertyShare), LongestNameWord()));
    setColumnWidth(1, static_cast<int>(width * kValueShare));
    // The view keeps the heights of its rows until told to lay them out
    // again: the wrapped names take as many lines as the new width needs.
    doItemsLayout();
}
