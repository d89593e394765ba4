/*
 * Creates pixel buffers whose element layout follows from a depth and an opaque flag, and converts
 * pixels between that layout and 0xAARRGGBB. Both constructors choose the element size first and
 * then allocate; a refused or failed allocation leaves a 0 x 0 image with null pixels instead of
 * reporting an error. The factories build on the filling constructor, and the same storage is
 * later drawn into through getGraphics and read back by getRGB.
 */
#include "host/graphics/Image.h"

#include <algorithm>

#include "host/graphics/Graphics.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/ScreenPresenter.h"

Image::Image(int32_t width, int32_t height, int32_t depth, bool opaque, bool isMutable, uint32_t fill)
    : depth_(depth), mutable_(isMutable), opaque_(opaque) {
    // Must precede allocate, which derives the bytes per element from it.
    bitsPerPixel_ = PixelFormat::storedBitsPerPixel(depth, opaque);
    allocate(width, height, PixelBuffer::Contents::zeros);
    // The storage was requested zeroed, so a fill of 0 needs no second pass.
    if (storage_.empty() || fill == 0) return;
    int64_t count = int64_t{width_} * height_;
    if (bitsPerPixel_ == 16) {
        std::fill_n(pixels16(), count, static_cast<uint16_t>(fill));
    } else {
        std::fill_n(pixels32(), count, fill);
    }
}

Image::Image(Unset, int32_t width, int32_t height, int32_t depth, bool opaque)
    : depth_(depth), opaque_(opaque) {
    bitsPerPixel_ = PixelFormat::storedBitsPerPixel(depth, opaque);
    allocate(width, height, PixelBuffer::Contents::unset);
}

void Image::allocate(int32_t width, int32_t height, PixelBuffer::Contents contents) {
    int64_t count = int64_t{width} * height;
    // The sign tests are needed besides the product, since two negative sizes multiply to a
    // positive count. 8192 x 8192 is exactly kMaxPixels and still allowed.
    if (width <= 0 || height <= 0 || count > kMaxPixels) return;
    storage_ = PixelBuffer(static_cast<size_t>(count), static_cast<size_t>(bitsPerPixel_ / 8), contents);
    if (storage_.empty()) return;
    // The size is recorded only once storage exists, so loops and bounds checks over width_ and
    // height_ never reach into a missing buffer.
    width_ = width;
    height_ = height;
}

Image::~Image() = default;

Ref<Image> Image::createMutableImage(int32_t width, int32_t height) {
    int32_t depth = displayBitCount();
    uint32_t fill = 0;
    switch (PixelFormat::drawnDepth(depth)) {
        case 12:
            fill = 0xF000;
            break;
        case 18:
            fill = 0x3F000000;
            break;
        case 24:
            fill = 0xFF000000;
            break;
        default:
            fill = 0;
            break;
    }
    // The image keeps the display's own depth; the drawn depth served only to pick the fill.
    return makeRef<Image>(width, height, depth, true, true, fill);
}

Ref<Image> Image::createFromArgb(const uint32_t* argb, int32_t width, int32_t height, int32_t depth,
                                 bool opaque) {
    Ref<Image> image = makeRef<Image>(width, height, depth, opaque, false, 0);
    // A null source or an empty image returns the blank image, not a null reference.
    if (argb == nullptr || image->pixels() == nullptr) return image;
    size_t count = static_cast<size_t>(image->width_) * static_cast<size_t>(image->height_);
    if (image->bitsPerPixel_ == 16) {
        uint16_t* out = image->pixels16();
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<uint16_t>(PixelFormat::argbToOpaqueImagePixel(depth, argb[i]));
    } else {
        uint32_t* out = image->pixels32();
        for (size_t i = 0; i < count; ++i)
            out[i] = opaque ? PixelFormat::argbToOpaqueImagePixel(depth, argb[i])
                            : PixelFormat::argbToAlphaFormat(depth, argb[i]);
    }
    return image;
}

Ref<Graphics> Image::getGraphics() {
    // The Graphics receives just the raw pointer and the layout, no reference to this image, so
    // the image must outlive its use.
    return makeRef<Graphics>(pixels(), width_, height_, depth_, opaque_);
}

int32_t Image::getHeight() {
    return height_;
}

int32_t Image::getWidth() {
    return width_;
}

int32_t Image::getPixelDepth() {
    return depth_;
}

uint32_t Image::elementAt(int32_t x, int32_t y) const {
    size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (bitsPerPixel_ == 16) return static_cast<const uint16_t*>(pixels())[index];
    return static_cast<const uint32_t*>(pixels())[index];
}

void Image::getRGB(Ref<IntArray> rgb, int32_t offset, int32_t scanLength, int32_t x, int32_t y, int32_t width,
                   int32_t height) {
    if (!rgb || width <= 0 || height <= 0) return;
    // The sums are 64-bit so that a large x plus width cannot wrap around and pass. This test also
    // keeps elementAt, which checks nothing, inside the image.
    if (x < 0 || y < 0 || int64_t{x} + width > width_ || int64_t{y} + height > height_) return;
    // The lowest and highest array index written must lie inside the array.
    int64_t lastRowStart = int64_t{offset} + int64_t{height - 1} * scanLength;
    // scanLength may be negative, which makes the last row the lowest. Offset 20, scanLength -10,
    // width 10 and height 3 touch indices 0 to 29, so the array needs 30 elements.
    int64_t lowest = std::min<int64_t>(offset, lastRowStart);
    int64_t highest = std::max<int64_t>(offset, lastRowStart) + width - 1;
    if (lowest < 0 || highest >= rgb->elementCount()) return;
    int32_t* out = rgb->data();
    for (int32_t r = 0; r < height; ++r) {
        int64_t rowStart = int64_t{offset} + int64_t{r} * scanLength;
        for (int32_t c = 0; c < width; ++c) {
            uint32_t element = elementAt(x + c, y + r);
            uint32_t argb = opaque_ ? PixelFormat::opaquePixelToArgb(depth_, element)
                                    : PixelFormat::alphaFormatToArgb(depth_, element);
            // A scanLength above the width leaves the gaps between rows untouched; one of smaller
            // magnitude makes rows overlap, and the later row wins.
            out[rowStart + c] = static_cast<int32_t>(argb);
        }
    }
}
