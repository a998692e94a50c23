/*
 * Decodes the bytes of a record's field into picture_ and shows that, shrunk if necessary. Link
 * turns the table's notifications into ShowValue, which reloads picture_ and passes it to
 * ShowPicture. Cut, paste and file loading all write through Store, which changes the field but
 * not picture_; the new picture arrives by way of the link's notification.
 */
#include "machdata/dbctrls/DBImage.h"

#include "machdata/db/Table.h"
#include "machdata/dbctrls/RecordActions.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace machdata {

class DBImage::Link : public DataLink {
public:
    explicit Link(DBImage& image) : image_(image) {}
    void DataSetChanged() override { image_.ShowValue(); }
    void RecordMoved() override { image_.ShowValue(); }
    void FieldChanged(const Field* field) override
    {
        // A null field names no particular one, so it counts as a possible change to this field.
        if (!field || field == image_.GetField()) image_.ShowValue();
    }
    void TableGone() override
    {
        // The binding has to drop the table first, or ShowValue would read a field of a table that
        // is going away.
        image_.binding_.Forget();
        image_.ShowValue();
    }

private:
    DBImage& image_;
};

// binding_ is built from *link_, so link_ must stay declared before it in the class.
DBImage::DBImage(QWidget* parent) : QLabel(parent), link_(std::make_unique<Link>(*this)), binding_(*link_)
{
    setAlignment(Qt::AlignCenter);
}

// Defined here because the unique_ptr needs the complete Link type to delete it.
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
    // Starting from an empty pixmap keeps the previous record's picture from staying when the
    // field is empty or its bytes cannot be decoded.
    picture_ = QPixmap();
    if (const Field* f = GetField()) {
        const Blob bytes = f->AsBlob();
        if (!bytes.empty()) picture_.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
    }
    ShowPicture();
}

void DBImage::ShowPicture()
{
    if (picture_.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    const QSize size = picture_.deviceIndependentSize().toSize();
    // Small pictures are not enlarged, and a box without any room yet gets the picture unscaled.
    if (room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
        setPixmap(picture_);
    else
        setPixmap(picture_.scaled(room * picture_.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    ShowPicture();
}

// A layout offers the whole picture where it has room, and may give less.
QSize DBImage::sizeHint() const
{
    if (picture_.isNull()) return QLabel::sizeHint();
    return picture_.deviceIndependentSize().toSize() + (size() - contentsRect().size());
}

// QLabel would ask for at least the size of its pixmap, and the box could then not be made smaller
// than the picture.
QSize DBImage::minimumSizeHint() const { return QFrame::minimumSizeHint(); }

bool DBImage::Store(const QByteArray& bytes)
{
    Field* f = GetField();
    if (!f) return false;
    try {
        if (!binding_.BeginEdit()) return false;
        f->SetAsBlob(Blob(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        ShowDataError(e, this);
        return false;
    }
    return true;
}

void DBImage::CopyToClipboard()
{
    if (HasPicture()) QApplication::clipboard()->setPixmap(picture_);
}

void DBImage::CutToClipboard()
{
    if (!HasPicture()) return;
    // Storing can empty picture_ through the link, so a copy is taken first. The clipboard is left
    // alone when the field could not be cleared.
    const QPixmap cut = picture_;
    if (Store({})) QApplication::clipboard()->setPixmap(cut);
}

bool DBImage::PasteFromClipboard()
{
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) return false;
    // A pasted picture is kept as a bitmap.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return Store(bytes);
}

bool DBImage::LoadPicture(const std::string& fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        platform::ShowMessage("Cannot open the picture " + fileName + ".", {},
                              platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The bytes are decoded once as a test, so a file that cannot be shown does not replace the
    // stored picture; the file's own bytes are stored, not a re-encoded copy.
    QPixmap check;
    if (!check.loadFromData(bytes)) {
        platform::ShowMessage(fileName + " is not a picture that can be shown (bitmap, PNG, JPEG or GIF).", {},
                              platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    return Store(bytes);
}

} // namespace machdata
