/*
 * Lays out one checkable button per standard colour, row by row, and keeps the checked button in
 * step with choice_. A click emits Click, then goes through SetChoice, which sets choice_, updates
 * the checks and emits Change.
 */
#include "drawing/ColorGrid.h"

#include <QColor>
#include <QGridLayout>
#include <QToolButton>

TColorGrid::TColorGrid(int columns, QWidget* parent) : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 0; i < platform::kStandardColorCount; ++i) {
        auto* cell = new QToolButton(this);
        cell->setCheckable(true);
        cell->setFixedSize(18, 18);
        // Choosing a colour leaves the focus where it was (a field being
        // edited is stored first by whoever listens to Click).
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setStyleSheet(QString("QToolButton { background-color: %1; border: 1px solid gray; }"
                                    " QToolButton:checked { border: 3px solid blue; }")
                                .arg(platform::ToQColor(platform::ColorIndexToColor(i)).name()));
        cells_[std::size_t(i)] = cell;
        grid->addWidget(cell, i / columns, i % columns);
        connect(cell, &QToolButton::clicked, this, [this, i] {
            emit Click(i);
            SetChoice(i);
        });
    }
}

void TColorGrid::SetChoice(int index)
{
    // An index outside the range becomes kStandardColorCount, which matches no cell, so the loop
    // unchecks them all.
    choice_ = index >= 0 && index < platform::kStandardColorCount ? index : platform::kStandardColorCount;
    // Also checks the chosen cell again when a click on it has just toggled it off.
    for (int i = 0; i < platform::kStandardColorCount; ++i) cells_[std::size_t(i)]->setChecked(i == choice_);
    emit Change(choice_);
}
