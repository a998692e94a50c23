/*
 * Lays six captioned fields out in a three-row grid and chains their tab order.
 */
#include "drawing/RangeFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

QGridLayout* NewRangeFieldsGrid(QWidget* parent, const std::array<QLineEdit*, 6>& edits)
{
    auto* grid = new QGridLayout;
    const char* const captions[6] = {"&Min X:", "Max &X:", "M&in Y:", "Max &Y:", "Mi&n Z:", "Max &Z:"};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(captions[i], parent);
        label->setBuddy(edits[std::size_t(i)]);
        // For i = 3 (max Y) the row is 3 / 2 = 1, the label's column 2 and the field's 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(edits[std::size_t(i)], i / 2, (i % 2) * 2 + 1);
        if (i > 0) QWidget::setTabOrder(edits[std::size_t(i - 1)], edits[std::size_t(i)]);
    }
    return grid;
}
