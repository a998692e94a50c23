/*
 * Keeps pictures of one fixed size in a store that is defined only here, which spares the header
 * the QImage definition.
 */
#include "langdef/ImageList.h"

#include <QImage>

#include <vector>

struct TImageList::Store {
    std::vector<QImage> images;
};

TImageList::TImageList(int width, int height) : width_(width), height_(height), store_(std::make_unique<Store>()) {}
// Destructor and moves are defaulted here because unique_ptr needs the complete Store to delete
// it.
TImageList::~TImageList() = default;
TImageList::TImageList(TImageList&&) noexcept = default;
TImageList& TImageList::operator=(TImageList&&) noexcept = default;

int TImageList::Count() const { return store_ ? static_cast<int>(store_->images.size()) : 0; }

int TImageList::Add(const QImage& image)
{
    if (image.width() != width_ || image.height() != height_) throw EInvalidOperation("Invalid image size");
    // A moved-from list has no store but keeps its size, so it counts as empty and can be filled
    // again.
    if (!store_) store_ = std::make_unique<Store>();
    store_->images.push_back(image);
    return static_cast<int>(store_->images.size()) - 1;
}

const QImage& TImageList::Image(int index) const
{
    if (index < 0 || index >= Count()) throw EInvalidOperation("List index out of bounds");
    return store_->images[static_cast<std::size_t>(index)];
}
