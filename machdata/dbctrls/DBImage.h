#pragma once
// A picture showing one picture field of a table's current record (the
// field keeps an image file's bytes, in any format Qt reads). Bytes that are
// no picture, an empty field or no current record show nothing. A picture
// larger than the box is shown shrunk to fit, whole. Cut, copy
// and paste go through the clipboard; loading a file stores that file's
// bytes. Changing the picture starts editing the record (when its data
// source allows it).
#include "machdata/dbctrls/FieldBinding.h"

#include <QLabel>
#include <QPixmap>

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
    bool HasPicture() const { return !picture_.isNull(); }
    // The current record's picture at its own size.
    const QPixmap& Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void CopyToClipboard();
    void CutToClipboard();
    // False (nothing changes) when the clipboard holds no picture or the
    // record may not be edited.
    bool PasteFromClipboard();
    // Stores the file's bytes. False, after saying why, when the file cannot
    // be read or is not a picture this program can show; nothing changes then.
    bool LoadPicture(const std::string& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link;
    void ShowValue();
    void ShowPicture();
    bool Store(const QByteArray& bytes);

    std::unique_ptr<Link> link_;
    FieldBinding binding_;
    QPixmap picture_;
};

} // namespace machdata
