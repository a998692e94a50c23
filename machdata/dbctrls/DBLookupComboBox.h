#pragma once
// A drop-down list bound to one field of a table's current record, offering
// the records of a list table: it shows each list record's list field and
// stores the chosen record's key field into the bound field.
#include "machdata/db/FieldValue.h"
#include "machdata/dbctrls/FieldBinding.h"

#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

namespace machdata {

class DBLookupComboBox : public QComboBox {
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    ~DBLookupComboBox() override;

    void SetDataSource(DataSource* source);
    void SetDataField(const std::string& field);
    void SetListSource(DataSource* source);
    void SetKeyField(const std::string& field);
    void SetListField(const std::string& field);

private:
    class Link;
    void Fill();
    void ShowValue();
    void Chosen(int index);

    std::unique_ptr<Link> dataLink_, listLink_;
    FieldBinding data_;
    FieldBinding list_;   // bound to the list field
    std::string keyField_;
    std::vector<FieldValue> keys_;
};

} // namespace machdata
