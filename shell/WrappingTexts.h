#pragma once
// Texts of the narrow side panels that wrap onto more lines at word breaks
// instead of being cut off at the panel's edge: the cells of a list view
// (a row grows as its column narrows) and the message of a status line (the
// line grows as the panel narrows).
#include <QStatusBar>
#include <QStyledItemDelegate>

// The item delegate of a tree view whose word wrap is on: a cell's height is
// that of its text wrapped within the cell's column. The view lays its rows
// out again (doItemsLayout) when its columns change width.
class TWrappingItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TWrappingStatusBar : public QStatusBar {
public:
    explicit TWrappingStatusBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect MessageRect() const;
    // As high as the message's lines at the present width.
    void FitHeight();
};
