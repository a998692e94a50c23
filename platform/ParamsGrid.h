#pragma once
// The two-column grid in which a window takes lettered values (a code's
// addresses, a macro-program's or a procedure's parameters): column 0 holds
// the letter, a fixed column that is never the current cell, column 1 the
// value typed, whose editor shows whenever the grid has the focus: a row
// reached with the keys takes the number typed next.
// It never has fewer than one row. Every keystroke in a value reaches the
// owner at once (ValueTyped), so a preview can follow the typing; Return
// is left to the window's default button, and Escape, once it has taken
// back what was typed since the editor opened, to the window.
#include <QTableWidget>

#include <string>

namespace platform {

class TParamsGrid : public QTableWidget {
    Q_OBJECT
public:
    TParamsGrid(int letterWidth, int valueWidth, QWidget* parent = nullptr);

    // At least one row; new rows are empty.
    void SetRows(int count);
    int Rows() const { return rowCount(); }
    void SetLetter(int row, const std::string& letter);
    std::string Letter(int row) const;
    void SetValue(int row, const std::string& value);
    std::string Value(int row) const;
    // Empties the values of rows from, from + 1, ... to the last.
    void ClearValues(int from = 0);
    // Makes the value cell of row the current cell.
    void SelectValue(int row);

signals:
    void ValueTyped(int row);
    void CellSelected(int row);
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QTableWidgetItem* Cell(int row, int column);
    // The value cell of index's row.
    QModelIndex ValueIndex(const QModelIndex& index) const;
    void ShowEditor();
};

} // namespace platform
