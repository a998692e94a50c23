#pragma once
// A grid of the sixteen standard colours, one cell each in colour-index
// order. The chosen cell is framed; a colour outside the sixteen leaves no
// cell chosen (index 16).
#include "platform/Colors.h"

#include <QWidget>

#include <array>

class QToolButton;

class TColorGrid : public QWidget {
    Q_OBJECT
public:
    TColorGrid(int columns, QWidget* parent = nullptr);

    QToolButton* Cell(int index) const { return cells_[std::size_t(index)]; }
    // The chosen colour index; 16 when no cell is chosen.
    int Choice() const { return choice_; }
    // Chooses the cell of that index (none for any other) and reports the
    // change.
    void SetChoice(int index);

signals:
    // A cell was clicked (before the change it makes).
    void Click(int index);
    // The choice was set, by a click or by SetChoice.
    void Change(int index);

private:
    std::array<QToolButton*, platform::kStandardColorCount> cells_{};
    int choice_ = platform::kStandardColorCount;
};
