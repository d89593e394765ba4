#include "host/graphics/PngRaster.h"

#include <algorithm>
#include <utility>

#include "host/graphics/PngFilters.h"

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

void expandTruecolourRow(const uint8_t* row, uint32_t* out, int32_t width) {
    for (int32_t x = 0; x < width; ++x, row += 3) {
        out[x] = 0xFF000000u | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
    }
}

void expandTruecolourAlphaRow(const uint8_t* row, uint32_t* out, int32_t width) {
    for (int32_t x = 0; x < width; ++x, row += 4) {
        out[x] = uint32_t{row[3]} << 24 | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
    }
}

void expandPaletteRow(const uint8_t* row, uint32_t* out, int32_t width, const PngColourTable& table) {
    for (int32_t x = 0; x < width; ++x)
        out[x] = table.colours[row[x]];
}

// The AND of the alphas of a truecolour-with-alpha row: 255 when every pixel is opaque.
uint8_t alphaOfRow(const uint8_t* row, int32_t width) {
    uint8_t alphas = 0xFF;
    for (int32_t x = 0; x < width; ++x)
        alphas &= row[4 * x + 3];
    return alphas;
}

// Whether a palette row uses a translucent entry.
bool rowUsesTranslucentEntry(const uint8_t* row, int32_t width, const PngColourTable& table) {
    uint8_t translucent = 0;
    for (int32_t x = 0; x < width; ++x)
        translucent |= table.translucent[row[x]];
    return translucent != 0;
}

PngColourTable buildColourTable(const PngChunks& chunks) {
    PngColourTable table;
    size_t entries = chunks.palette.size() / 3;
    for (size_t i = 0; i < entries; ++i) {
        uint32_t alpha = i < chunks.transparency.size() ? chunks.transparency[i] : 0xFF;
        const uint8_t* rgb = chunks.palette.data() + 3 * i;
        table.colours[i] = alpha << 24 | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
        table.translucent[i] = alpha != 0xFF;
    }
    return table;
}

// The file stores blue first: swap bits 0-7 and 16-23 of each pixel.
void swapRedAndBlue(uint32_t* pixels, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        uint32_t pixel = pixels[i];
        pixels[i] = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
    }
}

}  // namespace

void PngRows::expandRow(int32_t y, uint32_t* out) const {
    if (bytesPerPixel_ == 0) {
        std::fill_n(out, width_, 0u);
        return;
    }
    const uint8_t* row =
        reinterpret_cast<const uint8_t*>(data_->data()) + static_cast<size_t>(y) * stride_ + 1;
    switch (bytesPerPixel_) {
        case 3:
            expandTruecolourRow(row, out, width_);
            break;
        case 4:
            expandTruecolourAlphaRow(row, out, width_);
            break;
        default:
            expandPaletteRow(row, out, width_, table_);
            break;
    }
    if (swapRedAndBlue_) swapRedAndBlue(out, width_);
}

std::optional<PngRows> decodePngRows(const PngChunks& chunks, const PngInflater& inflate) {
    if (!headerIsUsable(chunks)) return std::nullopt;
    PngRows rows;
    rows.width_ = static_cast<int32_t>(chunks.width);
    rows.height_ = static_cast<int32_t>(chunks.height);
    const int32_t bpp = bytesPerPixel(chunks);
    if (bpp == 0) return rows;

    // Each row: one filter byte, then the pixel bytes. The cap keeps this well inside 32 bits.
    const int32_t width = rows.width_;
    const int32_t rowBytes = width * bpp;
    const int32_t stride = rowBytes + 1;
    const int32_t filteredSize = stride * rows.height_;
    CountedRef<ByteArray> data = makeRef<ByteArray>(filteredSize);
    if (data->data() == nullptr) return std::nullopt;  // out of memory
    size_t produced = inflate(chunks.imageData, chunks.cgbi, data);
    if (produced < static_cast<size_t>(filteredSize)) return std::nullopt;

    if (bpp == 1) rows.table_ = buildColourTable(chunks);
    uint8_t* filtered = reinterpret_cast<uint8_t*>(data->data());
    uint8_t alphas = 0xFF;
    bool translucent = false;
    const uint8_t* previous = nullptr;
    for (int32_t y = 0; y < rows.height_; ++y) {
        uint8_t* line = filtered + static_cast<size_t>(y) * stride;
        uint8_t* row = line + 1;
        if (!unfilterPngRow(line[0], row, previous, rowBytes, bpp)) return std::nullopt;
        // Opacity is gathered while the row is still in the cache.
        if (bpp == 4) alphas &= alphaOfRow(row, width);
        if (bpp == 1 && !translucent) translucent = rowUsesTranslucentEntry(row, width, rows.table_);
        previous = row;
    }
    rows.opaque_ = alphas == 0xFF && !translucent;
    rows.bytesPerPixel_ = bpp;
    rows.stride_ = stride;
    rows.swapRedAndBlue_ = chunks.cgbi;
    rows.data_ = std::move(data);
    return rows;
}

std::optional<PngRaster> decodePngRaster(const PngChunks& chunks, const PngInflater& inflate) {
    std::optional<PngRows> rows = decodePngRows(chunks, inflate);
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
