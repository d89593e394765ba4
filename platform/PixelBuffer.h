// A rectangle of pixels in memory with a channel-mask pixel format: the drawing target of a DC.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"

namespace platform {

struct PixelFormat {
    int bytesPerPixel = 0;  // 2, 3 or 4
    DWORD redMask = 0;
    DWORD greenMask = 0;
    DWORD blueMask = 0;

    // A format is usable when its masks are non-empty runs of bits that fit the pixel.
    bool isUsable() const;
    // The pixel value of a colour (0x00BBGGRR), keeping the top bits of each channel.
    uint32_t encode(COLORREF color) const;
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    // `topRow` is the first byte of the top row; `rowStep` the byte distance to the row below.
    PixelBuffer(uint8_t* topRow, LONG width, LONG height, ptrdiff_t rowStep, const PixelFormat& format)
        : topRow_(topRow), width_(width), height_(height), rowStep_(rowStep), format_(format) {}

    bool hasPixels() const { return topRow_ != nullptr && width_ > 0 && height_ > 0; }
    LONG width() const { return width_; }
    LONG height() const { return height_; }
    const PixelFormat& format() const { return format_; }

    // Fills the part of the rectangle [left, right) x [top, bottom) that lies in the buffer.
    void fill(LONG left, LONG top, LONG right, LONG bottom, uint32_t pixel);
    // Stores one pixel; the caller keeps (x, y) inside the buffer.
    void store(LONG x, LONG y, uint32_t pixel);

private:
    uint8_t* topRow_ = nullptr;
    LONG width_ = 0;
    LONG height_ = 0;
    ptrdiff_t rowStep_ = 0;
    PixelFormat format_;
};

}  // namespace platform
