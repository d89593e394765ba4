// How well a label stands out from what is behind it in a frame: the contrast ratio of relative
// luminances (as the web's accessibility guidelines define them, where 4.5:1 is the least for
// text to read well) between the label's ink and every pixel that touches the ink.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tests/e2e/FrameReference.h"

namespace e2e {

// A colour as the 16-bit (RGB565) screen shows it, widened back to 8 bits a channel as the
// frames are written.
inline uint32_t asShownAt16Bits(uint32_t rgb) {
    const uint32_t red = (rgb >> 19) & 0x1F, green = (rgb >> 10) & 0x3F, blue = (rgb >> 3) & 0x1F;
    return (((red << 3) | (red >> 2)) << 16) | (((green << 2) | (green >> 4)) << 8) |
           ((blue << 3) | (blue >> 2));
}

inline double relativeLuminance(uint32_t rgb) {
    auto channel = [](uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
}

inline double contrastRatio(uint32_t a, uint32_t b) {
    const double lighter = std::max(relativeLuminance(a), relativeLuminance(b));
    const double darker = std::min(relativeLuminance(a), relativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

struct LabelContrast {
    int inkPixels = 0;  // pixels of the ink colour in the box
    double lowest = 0;  // the lowest contrast between the ink and a pixel touching it
    uint32_t worstBackground = 0;
};

// Looks for the label's ink (a font's colour, compared as the 16-bit screen shows it) in the box
// (x, y, width, height) and measures it against every other pixel among the eight around each
// ink pixel.
inline LabelContrast labelContrast(const DecodedFrame& frame, uint32_t x, uint32_t y, uint32_t width,
                                   uint32_t height, uint32_t inkRgb) {
    const uint32_t ink = asShownAt16Bits(inkRgb);
    LabelContrast result;
    result.lowest = 21;  // the largest ratio there is
    const uint32_t right = std::min(frame.width, x + width), bottom = std::min(frame.height, y + height);
    for (uint32_t py = y; py < bottom; ++py) {
        for (uint32_t px = x; px < right; ++px) {
            if (frame.rgbAt(px, py) != ink) continue;
            ++result.inkPixels;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int64_t nx = int64_t{px} + dx, ny = int64_t{py} + dy;
                    if (nx < 0 || ny < 0 || nx >= frame.width || ny >= frame.height) continue;
                    const uint32_t around = frame.rgbAt(static_cast<uint32_t>(nx), static_cast<uint32_t>(ny));
                    if (around == ink) continue;
                    const double ratio = contrastRatio(ink, around);
                    if (ratio < result.lowest) {
                        result.lowest = ratio;
                        result.worstBackground = around;
                    }
                }
            }
        }
    }
    return result;
}

}  // namespace e2e
