#include "host/graphics/PngRaster.h"

#include <array>
#include <utility>

#include "host/graphics/PngFilters.h"

namespace {

bool headerIsUsable(const PngChunks& chunks) {
    if (!chunks.hasHeader || chunks.bitDepth != 8 || chunks.interlaceMethod != 0) return false;
    if (chunks.width == 0 || chunks.height == 0) return false;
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

// Gives the AND of the row's alphas, so that the caller learns whether every pixel is opaque.
uint32_t expandTruecolourAlphaRow(const uint8_t* row, uint32_t* out, int32_t width) {
    uint32_t alphas = 0xFF;
    for (int32_t x = 0; x < width; ++x, row += 4) {
        out[x] = uint32_t{row[3]} << 24 | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
        alphas &= row[3];
    }
    return alphas;
}

// The palette as 0xAARRGGBB colours. Indices beyond the palette give 0 and do not count as translucent.
struct ColourTable {
    std::array<uint32_t, 256> colours{};
    std::array<uint8_t, 256> translucent{};
};

ColourTable buildColourTable(const PngChunks& chunks) {
    ColourTable table;
    size_t entries = chunks.palette.size() / 3;
    for (size_t i = 0; i < entries; ++i) {
        uint32_t alpha = i < chunks.transparency.size() ? chunks.transparency[i] : 0xFF;
        const uint8_t* rgb = chunks.palette.data() + 3 * i;
        table.colours[i] = alpha << 24 | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
        table.translucent[i] = alpha != 0xFF;
    }
    return table;
}

// Gives whether the row uses a translucent entry.
bool expandPaletteRow(const uint8_t* row, uint32_t* out, int32_t width, const ColourTable& table) {
    uint8_t translucent = 0;
    for (int32_t x = 0; x < width; ++x) {
        out[x] = table.colours[row[x]];
        translucent |= table.translucent[row[x]];
    }
    return translucent != 0;
}

void swapRedAndBlue(std::vector<uint32_t>& pixels) {
    for (uint32_t& pixel : pixels) {
        pixel = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
    }
}

PngRaster blankRaster(int32_t width, int32_t height) {
    PngRaster raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return raster;
}

}  // namespace

std::optional<PngRaster> decodePngRaster(const PngChunks& chunks, const PngInflater& inflate) {
    if (!headerIsUsable(chunks)) return std::nullopt;
    const int32_t width = static_cast<int32_t>(chunks.width);
    const int32_t height = static_cast<int32_t>(chunks.height);
    const int32_t bpp = bytesPerPixel(chunks);
    if (bpp == 0) return blankRaster(width, height);

    // Each row: one filter byte, then the pixel bytes. The cap keeps this well inside 32 bits.
    const int32_t rowBytes = width * bpp;
    const int32_t stride = rowBytes + 1;
    const int32_t filteredSize = stride * height;
    CountedRef<ByteArray> filteredArray = makeRef<ByteArray>(filteredSize);
    if (filteredArray->data() == nullptr) return std::nullopt;  // out of memory
    size_t produced = inflate(chunks.imageData, chunks.cgbi, filteredArray);
    if (produced < static_cast<size_t>(filteredSize)) return std::nullopt;
    uint8_t* filtered = reinterpret_cast<uint8_t*>(filteredArray->data());

    PngRaster raster = blankRaster(width, height);
    const ColourTable table = bpp == 1 ? buildColourTable(chunks) : ColourTable{};
    uint32_t alphas = 0xFF;
    bool translucent = false;
    const uint8_t* previous = nullptr;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* line = filtered + static_cast<size_t>(y) * stride;
        uint8_t* row = line + 1;
        if (!unfilterPngRow(line[0], row, previous, rowBytes, bpp)) return std::nullopt;
        uint32_t* out = raster.pixels.data() + static_cast<size_t>(y) * width;
        switch (bpp) {
            case 3:
                expandTruecolourRow(row, out, width);
                break;
            case 4:
                alphas &= expandTruecolourAlphaRow(row, out, width);
                break;
            default:
                translucent |= expandPaletteRow(row, out, width, table);
                break;
        }
        previous = row;
    }
    raster.opaque = alphas == 0xFF && !translucent;
    if (chunks.cgbi) swapRedAndBlue(raster.pixels);
    return raster;
}
