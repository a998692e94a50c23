#pragma once
// An edit box showing one field of a table's current record. Typing starts
// editing the record (when its data source allows it); the text is written
// into the field when the box loses focus or before the record is posted. Text
// the field cannot hold is refused with the conversion message, and the record
// is not posted.
#include "machdata/dbctrls/FieldBinding.h"

#include <QLineEdit>

#include <memory>
#include <string>

namespace machdata {

class DBEdit : public QLineEdit {
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void SetDataSource(DataSource* source);
    void SetDataField(const std::string& field);
    Field* GetField() const { return binding_.GetField(); }

    // Writes typed text into the field. False, after saying why, when the
    // field cannot hold it.
    bool Commit();

private:
    template <class> friend class TextLink;
    void ShowValue();
    void TextEdited();
    void EditingFinished();

    std::unique_ptr<DataLink> link_;
    FieldBinding binding_;
    bool modified_ = false;
};

} // namespace machdata
