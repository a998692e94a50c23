#pragma once
// A grid over a table: one row per record (a pending new record included),
// the chosen columns, and a row indicator at the current record. Moving the
// grid's current row moves the table's cursor and back. Ctrl+Delete deletes
// the current record after asking, unless the grid is read-only. Cells are read-only unless the grid is
// made editable: then typing into a cell starts editing the record, and a
// look-up column offers the look-up table's values and stores the key.
#include "machdata/db/DataLink.h"

#include <QTableView>

#include <memory>
#include <string>
#include <vector>

namespace machdata {

struct DBGridColumn {
    std::string field;
    std::string title;          // empty: the field's name
    int width = -1;             // pixels; -1: the grid's default
    bool leftAligned = false;   // numbers are right-aligned unless this is set
};

class DBGrid : public QTableView {
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void SetDataSource(DataSource* source);
    void SetColumns(std::vector<DBGridColumn> columns);
    const std::vector<DBGridColumn>& Columns() const;
    void SetConfirmDelete(bool confirm) { confirmDelete_ = confirm; }
    void SetEditable(bool editable);
    // A read-only grid only shows and moves: no cell is edited and Ctrl+Delete
    // deletes nothing.
    void SetReadOnly(bool readOnly);
    // Width that shows every column without scrolling sideways.
    int FullWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    class LookupDelegate;
    void FollowCursor();
    void CurrentRowChanged(int row);
    void DeleteCurrent();

    Model* model_;
    bool following_ = false;
    bool confirmDelete_ = true;
    bool readOnly_ = false;
};

} // namespace machdata
