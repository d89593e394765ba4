#include "host/graphics/PngRaster.h"

#include <algorithm>
#include <new>
#include <utility>

#include "host/graphics/PngFilters.h"
#include "host/graphics/PngPixelRows.h"

namespace {

bool headerIsUsable(const PngChunks& chunks) {
    if (!chunks.hasHeader || chunks.bitDepth != 8 || chunks.interlaceMethod != 0) return false;
    // Both sides positive 31-bit numbers, as PNG allows; their product then fits in 64 bits.
    constexpr uint32_t kMaxSide = 0x7FFFFFFF;
    if (chunks.width == 0 || chunks.height == 0 || chunks.width > kMaxSide || chunks.height > kMaxSide)
        return false;
    int64_t pixelCount = static_cast<int64_t>(chunks.width) * static_cast<int64_t>(chunks.height);
    return pixelCount <= kPngMaxPixels;
}

// Deflate never makes more than 1032 bytes of one compressed byte (a 258-byte match in two 1-bit
// codes), and every row holds its filter byte and at least a byte per pixel. Image data too short
// to hold the header's rows marks a broken file, refused before anything of the header's size is
// allocated.
bool imageDataCanHoldRows(const PngChunks& chunks) {
    constexpr uint64_t kMostBytesPerCompressedByte = 1032;
    const uint64_t leastFilteredBytes = (uint64_t{chunks.width} + 1) * uint64_t{chunks.height};
    return chunks.imageData.size() * kMostBytesPerCompressedByte >= leastFilteredBytes;
}

// Bytes per pixel of the colour types that are expanded, 0 for those that are not.
int32_t bytesPerPixel(const PngChunks& chunks) {
    switch (static_cast<PngColourType>(chunks.colourType)) {
        case PngColourType::Truecolour:
            return 3;
        case PngColourType::TruecolourAlpha:
            return 4;
        case PngColourType::Palette:
            return chunks.hasPalette ? 1 : 0;
        default:
            return 0;
    }
}

void expandPaletteRow(const uint8_t* row, uint32_t* out, int32_t width, const PngColourTable& table) {
    for (int32_t x = 0; x < width; ++x)
        out[x] = table.colours[row[x]];
}

// Whether a palette row uses a translucent entry.
bool rowUsesTranslucentEntry(const uint8_t* row, int32_t width, const PngColourTable& table) {
    uint8_t translucent = 0;
    for (int32_t x = 0; x < width; ++x)
        translucent |= table.translucent[row[x]];
    return translucent != 0;
}

// The file stores blue first: swap bits 0-7 and 16-23 of each pixel.
void swapRedAndBlue(uint32_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        uint32_t pixel = pixels[i];
        pixels[i] = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
    }
}

PngColourTable buildColourTable(const PngChunks& chunks) {
    PngColourTable table;
    size_t entries = chunks.palette.size() / 3;
    for (size_t i = 0; i < entries; ++i) {
        uint32_t alpha = i < chunks.transparency.size() ? chunks.transparency[i] : 0xFF;
        const uint8_t* first = chunks.palette.data() + 3 * i;
        uint32_t red = chunks.cgbi ? first[2] : first[0], blue = chunks.cgbi ? first[0] : first[2];
        table.colours[i] = alpha << 24 | red << 16 | uint32_t{first[1]} << 8 | blue;
        table.translucent[i] = alpha != 0xFF;
        table.anyTranslucent = table.anyTranslucent || alpha != 0xFF;
    }
    return table;
}

}  // namespace

void PngRows::expandRow(int32_t y, uint32_t* out) const {
    if (bytesPerPixel_ == 0) {
        std::fill_n(out, width_, 0u);
        return;
    }
    const uint8_t* bytes = row(y);
    switch (bytesPerPixel_) {
        case 3:
            PngPixelRows::truecolour(set_, bytes, out, width_);
            break;
        case 4:
            PngPixelRows::truecolourAlpha(set_, bytes, out, width_);
            break;
        default:
            expandPaletteRow(bytes, out, width_, table_);  // the table has red and blue in place
            return;
    }
    if (swapRedAndBlue_) swapRedAndBlue(out, width_);
}

std::optional<PngRows> decodePngRows(const PngChunks& chunks, const PngInflater& inflate,
                                     PngInstructionSet set) {
    if (!headerIsUsable(chunks) || !imageDataCanHoldRows(chunks)) return std::nullopt;
    PngRows rows;
    rows.set_ = set;
    rows.width_ = static_cast<int32_t>(chunks.width);
    rows.height_ = static_cast<int32_t>(chunks.height);
    const int32_t bpp = bytesPerPixel(chunks);
    if (bpp == 0) return rows;

    // Each row: one filter byte, then the pixel bytes. The cap keeps this well inside 32 bits.
    const int32_t width = rows.width_;
    const int32_t rowBytes = width * bpp;
    const int32_t stride = rowBytes + 1;
    const int32_t filteredSize = stride * rows.height_;
    // Not zero-filled: the inflate step must fill it all, or the image is refused.
    std::shared_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(filteredSize)]);
    if (data == nullptr) return std::nullopt;  // out of memory
    uint8_t* filtered = data.get();
    size_t produced = inflate(chunks.imageData, chunks.cgbi,
                              std::span<uint8_t>(filtered, static_cast<size_t>(filteredSize)));
    if (produced < static_cast<size_t>(filteredSize)) return std::nullopt;

    if (bpp == 1) rows.table_ = buildColourTable(chunks);
    uint8_t alphas = 0xFF;
    bool translucent = false;
    const uint8_t* previous = nullptr;
    for (int32_t y = 0; y < rows.height_;) {
        uint8_t* line = filtered + static_cast<size_t>(y) * stride;
        const int32_t made = unfilterPngRowsWith(set, line, previous, rows.height_ - y, rowBytes, bpp);
        if (made == 0) return std::nullopt;
        // Opacity is gathered while the rows are still in the cache.
        for (int32_t i = 0; i < made; ++i) {
            const uint8_t* row = line + static_cast<size_t>(i) * stride + 1;
            if (bpp == 4) alphas &= PngPixelRows::alphaOfRow(set, row, width);
            if (bpp == 1 && rows.table_.anyTranslucent && !translucent)
                translucent = rowUsesTranslucentEntry(row, width, rows.table_);
            previous = row;
        }
        y += made;
    }
    rows.opaque_ = alphas == 0xFF && !translucent;
    rows.bytesPerPixel_ = bpp;
    rows.stride_ = stride;
    rows.swapRedAndBlue_ = chunks.cgbi;
    rows.data_ = std::move(data);
    return rows;
}

std::optional<PngRaster> decodePngRaster(const PngChunks& chunks, const PngInflater& inflate,
                                         PngInstructionSet set) {
    std::optional<PngRows> rows = decodePngRows(chunks, inflate, set);
    if (!rows) return std::nullopt;
    PngRaster raster;
    raster.width = rows->width();
    raster.height = rows->height();
    raster.opaque = rows->opaque();
    raster.pixels.resize(static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height));
    for (int32_t y = 0; y < raster.height; ++y) {
        rows->expandRow(y, raster.pixels.data() + static_cast<size_t>(y) * raster.width);
    }
    return raster;
}
