// Turns the chunks of a PNG file into 0xAARRGGBB pixels: inflate the joined image data, reconstruct
// the filtered rows and expand truecolour, truecolour-with-alpha and palette pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "host/graphics/PngChunkReader.h"
#include "runtime/lang/Array.h"

// The inflate step, kept behind a function so that the raster code works on plain bytes. It inflates
// `compressed` (raw deflate data when `raw` is set, else with the two-byte zlib header) into the
// whole of `out` and gives the number of bytes produced (at most out's length). `out` is an array
// object so that a stream can read straight into it.
using PngInflater =
    std::function<size_t(std::span<const uint8_t> compressed, bool raw, const CountedRef<ByteArray>& out)>;

// The decoded pixels, row by row, each 0xAARRGGBB; opaque when every alpha is 255.
struct PngRaster {
    int32_t width = 0;
    int32_t height = 0;
    bool opaque = true;
    std::vector<uint32_t> pixels;
};

// Images larger than this many pixels are refused before any buffer is made.
constexpr int64_t kPngMaxPixels = int64_t{1} << 24;

// The colour types the decoder expands; any other gives an all-black opaque image.
enum class PngColourType : uint8_t { Truecolour = 2, Palette = 3, TruecolourAlpha = 6 };

// Decodes the pixels. Gives nothing for a file that cannot be shown: no header, a width or height of
// 0 or beyond the cap, a bit depth other than 8, an interlaced image, image data that inflates to
// fewer bytes than the rows need, or a row with an unknown filter type. A palette image without
// "PLTE" and the colour types not listed above give an opaque image whose pixels are all 0.
std::optional<PngRaster> decodePngRaster(const PngChunks& chunks, const PngInflater& inflate);
