#include "machdata/dbctrls/DBImage.h"

#include "machdata/db/Field.h"

#include <QPixmap>

namespace machdata {

class DBImage::Link : public DataLink {
public:
    explicit Link(DBImage& image) : image_(image) {}
    void DataSetChanged() override { image_.ShowValue(); }
    void RecordMoved() override { image_.ShowValue(); }
    void FieldChanged(const Field* field) override
    {
        if (!field || field == image_.GetField()) image_.ShowValue();
    }
    void TableGone() override
    {
        image_.binding_.Forget();
        image_.ShowValue();
    }

private:
    DBImage& image_;
};

DBImage::DBImage(QWidget* parent) : QLabel(parent), link_(std::make_unique<Link>(*this)), binding_(*link_)
{
    setAlignment(Qt::AlignCenter);
}

DBImage::~DBImage() = default;

void DBImage::SetDataSource(DataSource* source)
{
    binding_.SetSource(source);
    ShowValue();
}

void DBImage::SetDataField(const std::string& field)
{
    binding_.SetField(field);
    ShowValue();
}

void DBImage::ShowValue()
{
    QPixmap picture;
    if (const Field* f = GetField()) {
        const Blob bytes = f->AsBlob();
        if (!bytes.empty()) picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    }
    if (picture.isNull())
        clear();
    else
        setPixmap(picture);
}

} // namespace machdata
