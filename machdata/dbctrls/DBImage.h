#pragma once
// A picture showing one picture field of a table's current record (the
// field keeps an image file's bytes). Bytes that are no picture, an empty
// field or no current record show nothing.
#include "machdata/dbctrls/FieldBinding.h"

#include <QLabel>

#include <memory>
#include <string>

namespace machdata {

class DBImage : public QLabel {
public:
    explicit DBImage(QWidget* parent = nullptr);
    ~DBImage() override;

    void SetDataSource(DataSource* source);
    void SetDataField(const std::string& field);
    Field* GetField() const { return binding_.GetField(); }
    // True when the current record's picture could be shown.
    bool HasPicture() const { return !pixmap().isNull(); }

private:
    class Link;
    void ShowValue();

    std::unique_ptr<Link> link_;
    FieldBinding binding_;
};

} // namespace machdata
