// Pixel layouts of surfaces and images, by depth code (12, 16, 18, 24; 32 is built as 24).
//
// Native format: a 16-bit word at depths 12 (RGB444 in bits 0-11) and 16 (RGB565); a 32-bit word at
// 18 (RGB666 in bits 0-17) and 24 (RGB888 in bits 0-23).
// Alpha format (translucent images and surfaces over them): a 32-bit word with the native colour
// bits in the low bits and an alpha of 4, 5, 6 or 8 bits from bit 24; 0 is fully transparent and
// the depth's largest alpha fully opaque.
// Every 8-bit channel keeps its top bits when it is narrowed, without rounding.
#pragma once

#include <cstdint>

namespace PixelFormat {

constexpr bool isSupportedDepth(int32_t depth) {
    return depth == 12 || depth == 16 || depth == 18 || depth == 24 || depth == 32;
}

// Depth 32 is drawn exactly as 24.
constexpr int32_t drawnDepth(int32_t depth) {
    return depth == 32 ? 24 : depth;
}

// Bytes of one pixel of a surface in the given format.
constexpr int32_t bytesPerPixel(int32_t depth, bool nativeFormat) {
    return nativeFormat && (depth == 12 || depth == 16) ? 2 : 4;
}

// Bits of one stored image element: 16 for opaque images at depths 12 and 16, else 32.
constexpr int32_t storedBitsPerPixel(int32_t depth, bool opaque) {
    return bytesPerPixel(depth, opaque) * 8;
}

// Largest alpha value of the depth's alpha format (fully opaque).
constexpr uint32_t alphaMax(int32_t depth) {
    switch (drawnDepth(depth)) {
        case 12:
            return 0x0F;
        case 16:
            return 0x1F;
        case 18:
            return 0x3F;
        default:
            return 0xFF;
    }
}

// The full alpha in place, from bit 24.
constexpr uint32_t fullAlpha(int32_t depth) {
    return alphaMax(depth) << 24;
}

// The colour bits of a native or alpha-format word.
constexpr uint32_t colorMask(int32_t depth) {
    switch (drawnDepth(depth)) {
        case 12:
            return 0x0FFF;
        case 16:
            return 0xFFFF;
        case 18:
            return 0x3FFFF;
        default:
            return 0xFFFFFF;
    }
}

// The alpha of an alpha-format word.
constexpr uint32_t alphaOf(int32_t depth, uint32_t word) {
    return (word >> 24) & alphaMax(depth);
}

// 0x??RRGGBB narrowed to the depth's colour bits (no alpha).
constexpr uint32_t packColor(int32_t depth, uint32_t rgb) {
    uint32_t red = (rgb >> 16) & 0xFF;
    uint32_t green = (rgb >> 8) & 0xFF;
    uint32_t blue = rgb & 0xFF;
    switch (drawnDepth(depth)) {
        case 12:
            return (red >> 4) << 8 | (green >> 4) << 4 | (blue >> 4);
        case 16:
            return (red >> 3) << 11 | (green >> 2) << 5 | (blue >> 3);
        case 18:
            return (red >> 2) << 12 | (green >> 2) << 6 | (blue >> 2);
        default:
            return rgb & 0xFFFFFF;
    }
}

// 0xAARRGGBB as an alpha-format word of the depth.
constexpr uint32_t argbToAlphaFormat(int32_t depth, uint32_t argb) {
    if (drawnDepth(depth) == 24) return argb;
    uint32_t alpha = argb >> 24;
    uint32_t alphaBits = 0;
    switch (drawnDepth(depth)) {
        case 12:
            alphaBits = alpha >> 4;
            break;
        case 16:
            alphaBits = alpha >> 3;
            break;
        default:
            alphaBits = alpha >> 2;
            break;
    }
    return alphaBits << 24 | packColor(depth, argb);
}

// 0x??RRGGBB as an opaque image element: the native colour bits, with the full alpha in the top
// bits of 32-bit elements (0x3F at depth 18, 0xFF at 24). 16-bit elements use the low half.
constexpr uint32_t argbToOpaqueImagePixel(int32_t depth, uint32_t argb) {
    uint32_t color = packColor(depth, argb);
    return bytesPerPixel(depth, true) == 4 ? (fullAlpha(depth) | color) : color;
}

// The colour `Graphics::setColor` keeps for a 0xRRGGBB value: the depth's colour bits with the
// full alpha on top. At depth 24 every bit of the value takes part. Unknown depths give `previous`.
constexpr uint32_t deviceColor(int32_t depth, uint32_t color, uint32_t previous) {
    if (!isSupportedDepth(depth)) return previous;
    if (drawnDepth(depth) == 24) return color | 0xFF000000u;
    return fullAlpha(depth) | packColor(depth, color);
}

// Widens a channel of `bits` bits to 8 bits: v * 255 / (2^bits - 1), rounded down.
constexpr uint32_t widenChannel(uint32_t value, int bits) {
    return value * 255u / ((1u << bits) - 1u);
}

// The 0x00RRGGBB of a word's colour bits (native or alpha format).
constexpr uint32_t colorToRgb(int32_t depth, uint32_t word) {
    switch (drawnDepth(depth)) {
        case 12:
            return widenChannel((word >> 8) & 0xF, 4) << 16 | widenChannel((word >> 4) & 0xF, 4) << 8 |
                   widenChannel(word & 0xF, 4);
        case 16:
            return widenChannel((word >> 11) & 0x1F, 5) << 16 | widenChannel((word >> 5) & 0x3F, 6) << 8 |
                   widenChannel(word & 0x1F, 5);
        case 18:
            return widenChannel((word >> 12) & 0x3F, 6) << 16 | widenChannel((word >> 6) & 0x3F, 6) << 8 |
                   widenChannel(word & 0x3F, 6);
        default:
            return word & 0xFFFFFF;
    }
}

// 0xAARRGGBB of an opaque image element (alpha 255).
constexpr uint32_t opaquePixelToArgb(int32_t depth, uint32_t element) {
    return 0xFF000000u | colorToRgb(depth, element);
}

// 0xAARRGGBB of an alpha-format word; at depth 24 the word itself.
constexpr uint32_t alphaFormatToArgb(int32_t depth, uint32_t word) {
    if (drawnDepth(depth) == 24) return word;
    int alphaBits = drawnDepth(depth) == 12 ? 4 : drawnDepth(depth) == 16 ? 5 : 6;
    return widenChannel(alphaOf(depth, word), alphaBits) << 24 | colorToRgb(depth, word);
}

// Masks and shift of the blend: red and blue are blended in one product, green in another.
struct BlendMasks {
    uint32_t redBlue;
    uint32_t green;
    int shift;
};

constexpr BlendMasks blendMasks(int32_t depth) {
    switch (drawnDepth(depth)) {
        case 12:
            return {0xF0F, 0xF0, 4};
        case 16:
            return {0xF81F, 0x7E0, 5};
        case 18:
            return {0x3F03F, 0xFC0, 6};
        default:
            return {0xFF00FF, 0xFF00, 8};
    }
}

// Blends the colour bits of source over destination with alpha a (0 < a < full alpha):
// d + ((s - d) * a >> shift) per channel group, the shift rounding towards minus infinity. The
// products are formed in 64 bits; the masked result equals the 32-bit two's-complement one.
constexpr uint32_t blend(const BlendMasks& masks, uint32_t source, uint32_t destination, uint32_t alpha) {
    int64_t destRb = destination & masks.redBlue;
    int64_t destG = destination & masks.green;
    int64_t rb =
        destRb + ((((static_cast<int64_t>(source & masks.redBlue) - destRb) * alpha)) >> masks.shift);
    int64_t g = destG + ((((static_cast<int64_t>(source & masks.green) - destG) * alpha)) >> masks.shift);
    return (static_cast<uint32_t>(rb) & masks.redBlue) | (static_cast<uint32_t>(g) & masks.green);
}

// The alpha bits written over a blended pixel on an alpha-format surface.
constexpr uint32_t blendedAlphaBits(int32_t depth) {
    return drawnDepth(depth) == 18 ? 0x3F000000u : 0xFF000000u;
}

}  // namespace PixelFormat
