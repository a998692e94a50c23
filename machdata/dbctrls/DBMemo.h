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
    // Tab inserts a tab character instead of moving the focus on.
    void SetWantTabs(bool wantTabs) { setTabChangesFocus(!wantTabs); }

    // Writes typed text into the field. False, after saying why, when it
    // cannot be stored.
    bool Commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    template <class> friend class TextLink;
    void ShowValue();
    // The user changed the text: the record starts being edited, or, when it
    // may not be, the text goes back to the field's.
    void TextChanged();

    std::unique_ptr<DataLink> link_;
    FieldBinding binding_;
    bool modified_ = false;
    bool showing_ = false;
};

} // namespace machdata
