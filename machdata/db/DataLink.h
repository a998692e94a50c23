#pragma once
// Data-aware controls follow a table through a link, and name the table they
// show through a data source (which also says whether typing into a control
// may start editing the record).
namespace machdata {

class Field;
class Table;

class DataLink {
public:
    virtual ~DataLink() = default;
    // Rows, order, filter or the table's state changed: show everything again.
    virtual void DataSetChanged() {}
    // Another record became current.
    virtual void RecordMoved() {}
    // A value of the current record changed (nullptr: possibly all of them).
    virtual void FieldChanged(const Field* field) {}
    // Before a post: write text the user typed into the record. False when it
    // cannot be stored (the control has said why).
    virtual bool UpdateData() { return true; }
    // The table is being destroyed; forget it.
    virtual void TableGone() {}
};

struct DataSource {
    Table* dataSet = nullptr;
    bool autoEdit = true;
};

} // namespace machdata
