#pragma once
// A memo showing one text field of a table's current record. Unless it is
// read-only, typing starts editing the record (when its data source allows
// it) and the text is written into the field when the memo loses focus or
// before the record is posted.
#include "machdata/dbctrls/FieldBinding.h"

#include <QPlainTextEdit>

#include <memory>
#include <string>

namespace machdata {

class DBMemo : public QPlainTextEdit {
public:
    explicit DBMemo(QWidget* parent = nullptr);
    ~DBMemo() override;

    void SetDataSource(DataSource* source);
    void SetDataField(const std::string& field);
    Field* GetField() const { return binding_.GetField(); }

    // Writes typed text into the field. False, after saying why, when the
    // field cannot hold it.
    bool Commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Link;
    void ShowValue();
    void TextEdited();

    std::unique_ptr<Link> link_;
    FieldBinding binding_;
    bool modified_ = false;
    bool showing_ = false;
};

} // namespace machdata
