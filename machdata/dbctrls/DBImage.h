#pragma once
// A picture box showing the picture of one graphic field of a table's current
// record (the bytes of an image file, in any format Qt reads). Cut, copy and
// paste go through the clipboard; loading a file stores that file's bytes.
// Changing the picture starts editing the record (when its data source
// allows it).
#include "machdata/dbctrls/FieldBinding.h"

#include <QFrame>
#include <QPixmap>

#include <memory>
#include <string>

namespace machdata {

class DBImage : public QFrame {
public:
    explicit DBImage(QWidget* parent = nullptr);
    ~DBImage() override;

    void SetDataSource(DataSource* source);
    void SetDataField(const std::string& field);
    Field* GetField() const { return binding_.GetField(); }
    // The picture shown; null when the field is empty or not a picture.
    const QPixmap& Picture() const { return picture_; }

    void CopyToClipboard();
    void CutToClipboard();
    // False (nothing changes) when the clipboard holds no picture or the
    // record may not be edited.
    bool PasteFromClipboard();
    // Stores the file's bytes. False, after saying why, when the file cannot
    // be read or is not a picture this program can show; nothing changes then.
    bool LoadPicture(const std::string& fileName);

    QSize sizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Link;
    void ShowValue();
    bool Store(const QByteArray& bytes);

    std::unique_ptr<Link> link_;
    FieldBinding binding_;
    QPixmap picture_;
};

} // namespace machdata
