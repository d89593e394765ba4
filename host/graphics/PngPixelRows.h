// Expansion of reconstructed PNG rows into 0xAARRGGBB words, and the alpha test of a row, per
// instruction set (see PngInstructionSet.h).
#pragma once

#include <cstdint>

#include "host/graphics/PngInstructionSet.h"

namespace PngPixelRows {

// R, G, B bytes to 0xFFRRGGBB.
void truecolour(PngInstructionSet set, const uint8_t* row, uint32_t* out, int32_t width);
// R, G, B, A bytes to 0xAARRGGBB.
void truecolourAlpha(PngInstructionSet set, const uint8_t* row, uint32_t* out, int32_t width);
// The AND of the alpha bytes of a row of R, G, B, A pixels: 255 when every pixel is opaque.
uint8_t alphaOfRow(PngInstructionSet set, const uint8_t* row, int32_t width);

// 0xAARRGGBB words into the layouts of depth 16: RGB565 elements of an opaque image, or alpha-format
// words (alpha >> 3 in bits 24-28 over RGB565) of a translucent one, which may be converted in place.
void toRgb565(PngInstructionSet set, const uint32_t* argb, uint16_t* out, int32_t width);
void toAlphaFormat16(PngInstructionSet set, const uint32_t* argb, uint32_t* out, int32_t width);

}  // namespace PngPixelRows
