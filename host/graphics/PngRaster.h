// Turns the chunks of a PNG file into 0xAARRGGBB pixels: inflate the joined image data, reconstruct
// the filtered rows and expand truecolour, truecolour-with-alpha and palette pixels.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/graphics/PngChunkReader.h"
#include "host/graphics/PngInstructionSet.h"

// The inflate step, kept behind a function so that the raster code works on plain bytes. It inflates
// `compressed` (raw deflate data when `raw` is set, else with the two-byte zlib header) into the
// whole of `out` and gives the number of bytes produced (at most out's length).
using PngInflater =
    std::function<size_t(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out)>;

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

// The palette as 0xAARRGGBB colours (red and blue already swapped for a "CgBI" file). Indices beyond
// the palette give 0 and do not count as translucent.
struct PngColourTable {
    std::array<uint32_t, 256> colours{};
    std::array<uint8_t, 256> translucent{};
    bool anyTranslucent = false;
};

// The reconstructed (unfiltered) rows of an image and what is needed to expand them into pixels,
// so that a caller can expand row by row straight into the layout it keeps.
class PngRows {
public:
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // True when no pixel has an alpha below 255; known before any row is expanded.
    bool opaque() const { return opaque_; }
    // Writes row y as 0xAARRGGBB pixels (width of them) to `out`.
    void expandRow(int32_t y, uint32_t* out) const;
    // True for truecolour images, whose pixels in an opaque image all expand with alpha 255. (Palette
    // indices beyond the palette give 0, and the pixels of colour types not expanded stay 0.)
    bool opaquePixelsHaveFullAlpha() const { return bytesPerPixel_ == 3 || bytesPerPixel_ == 4; }

    // A palette image's rows can be expanded by a caller of its own: each byte of row(y) is an index
    // into the palette colours.
    bool isPalette() const { return bytesPerPixel_ == 1; }
    // The instruction set whose routines reconstructed the rows and expand them.
    PngInstructionSet instructionSet() const { return set_; }
    const PngColourTable& palette() const { return table_; }
    // The reconstructed bytes of row y (not for an image whose pixels all stay 0).
    const uint8_t* row(int32_t y) const { return data_.get() + static_cast<size_t>(y) * stride_ + 1; }

private:
    friend std::optional<PngRows> decodePngRows(const PngChunks& chunks, const PngInflater& inflate,
                                                PngInstructionSet set);

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool opaque_ = true;
    bool swapRedAndBlue_ = false;
    PngInstructionSet set_ = PngInstructionSet::plain;
    // 0 for an image whose pixels all stay 0.
    int32_t bytesPerPixel_ = 0;
    int32_t stride_ = 0;
    std::shared_ptr<uint8_t[]> data_;  // rows of stride bytes, each after its filter byte
    PngColourTable table_;
};

// Inflates the image data and reconstructs every row. Gives nothing for a file that cannot be
// shown: no header, a width or height of 0 or beyond the cap, a bit depth other than 8, an
// interlaced image, image data that inflates to fewer bytes than the rows need, or a row with an
// unknown filter type. A palette image without "PLTE" and the colour types not listed above give
// an opaque image whose pixels are all 0. The rows are reconstructed, and later expanded, with the
// routines of `set`.
std::optional<PngRows> decodePngRows(const PngChunks& chunks, const PngInflater& inflate,
                                     PngInstructionSet set = bestPngInstructionSet());

// The same, with every row expanded.
std::optional<PngRaster> decodePngRaster(const PngChunks& chunks, const PngInflater& inflate,
                                         PngInstructionSet set = bestPngInstructionSet());
