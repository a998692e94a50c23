#pragma once
// A list bound to a look-up field of a table's current record: it lists the
// look-up table's results, marks the one the record refers to, and choosing
// one stores that record's key into the field the look-up is made from.
#include "machdata/db/FieldValue.h"
#include "machdata/dbctrls/FieldBinding.h"

#include <QListWidget>

#include <memory>
#include <string>
#include <vector>

namespace machdata {

class DBLookupListBox : public QListWidget {
public:
    explicit DBLookupListBox(QWidget* parent = nullptr);
    ~DBLookupListBox() override;

    void SetDataSource(DataSource* source);
    // A look-up field of the data source's table.
    void SetDataField(const std::string& field);

private:
    class Link;
    class ListLink;
    void Bind();
    void Fill();
    void ShowValue();
    void Chosen(int row);

    std::unique_ptr<Link> dataLink_;
    std::unique_ptr<ListLink> listLink_;
    FieldBinding data_;
    Table* list_ = nullptr;
    std::vector<FieldValue> keys_;
};

} // namespace machdata
