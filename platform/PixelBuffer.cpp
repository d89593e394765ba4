/*
 * Turns colours into pixel values through channel masks and writes them into a block of memory
 * owned by someone else. isUsable decides whether a set of masks can be worked with, encode builds
 * a pixel value under that condition, and fill clips a rectangle before passing each pixel to
 * store, which does no bounds check.
 */
#include "platform/PixelBuffer.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

// The mask is shifted down to bit 0; adding 1 to an unbroken run then carries past all its bits.
// 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0; 0x05 & 0x06 leaves 4, so a gap is found.
bool isContiguousRun(DWORD mask) {
    if (mask == 0) return false;
    DWORD shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

// Needs a non-empty mask, since the shift comes from its lowest set bit. With mask 0xF800 (shift
// 11, 5 bits) the value 200 becomes 200 >> 3 = 25, then 25 << 11 = 0xC800.
uint32_t encodeChannel(BYTE value, DWORD mask) {
    int shift = std::countr_zero(mask);
    int bits = std::popcount(mask);
    uint32_t scaled =
        bits >= 8 ? static_cast<uint32_t>(value) << (bits - 8) : static_cast<uint32_t>(value) >> (8 - bits);
    return (scaled << shift) & mask;
}

}  // namespace

bool PixelFormat::isUsable() const {
    if (bytesPerPixel < 2 || bytesPerPixel > 4) return false;
    // Computed in 64 bits because a 4-byte pixel needs a shift by 32, which a 32-bit type cannot
    // do.
    uint64_t pixelRange = (uint64_t{1} << (bytesPerPixel * 8)) - 1;
    for (DWORD mask : {redMask, greenMask, blueMask}) {
        if (!isContiguousRun(mask) || mask > pixelRange) return false;
    }
    return (redMask & greenMask) == 0 && (redMask & blueMask) == 0 && (greenMask & blueMask) == 0;
}

uint32_t PixelFormat::encode(COLORREF color) const {
    return encodeChannel(GetRValue(color), redMask) | encodeChannel(GetGValue(color), greenMask) |
           encodeChannel(GetBValue(color), blueMask);
}

void PixelBuffer::store(LONG x, LONG y, uint32_t pixel) {
    // The offsets are signed and pointer-sized, so a negative rowStep reaches rows lying lower in
    // memory.
    uint8_t* at =
        topRow_ + static_cast<ptrdiff_t>(y) * rowStep_ + static_cast<ptrdiff_t>(x) * format_.bytesPerPixel;
    // Pixels are little-endian words, as the handset stores them.
    for (int i = 0; i < format_.bytesPerPixel; ++i)
        at[i] = static_cast<uint8_t>(pixel >> (8 * i));
}

void PixelBuffer::fill(LONG left, LONG top, LONG right, LONG bottom, uint32_t pixel) {
    if (!hasPixels()) return;
    left = std::max<LONG>(left, 0);
    top = std::max<LONG>(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    // An empty or reversed rectangle, or one wholly outside, leaves no range to loop over.
    for (LONG y = top; y < bottom; ++y) {
        for (LONG x = left; x < right; ++x)
            store(x, y, pixel);
    }
}

}  // namespace platform
