#pragma once
// A grid over a table: one row per record (a pending new record included),
// the chosen columns, and a row indicator at the current record. Moving the
// grid's current row moves the table's cursor and back. The grid does not
// edit cells; Ctrl+Delete deletes the current record after asking.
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
    // Width that shows every column without scrolling sideways.
    int FullWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    void FollowCursor();
    void CurrentRowChanged(int row);
    void DeleteCurrent();

    Model* model_;
    bool following_ = false;
    bool confirmDelete_ = true;
};

} // namespace machdata
