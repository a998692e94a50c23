#pragma once
// A list of pictures of one size (64 x 64 code pictures, 16 x 16 buttons).
#include <memory>
#include <stdexcept>

class QImage;

// A picture-list operation that cannot be done ("Invalid image size").
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TImageList {
public:
    TImageList(int width, int height);
    ~TImageList();
    TImageList(TImageList&&) noexcept;
    TImageList& operator=(TImageList&&) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const;
    // Appends a copy and returns its index; a picture of another size is
    // refused with EInvalidOperation("Invalid image size").
    int Add(const QImage& image);
    const QImage& Image(int index) const;

private:
    struct Store;
    int width_;
    int height_;
    std::unique_ptr<Store> store_;
};
