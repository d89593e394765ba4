/*
 * Copies separately rendered glyph cells into one indexed image, left to right and top to bottom,
 * and compresses it to PNG bytes. The image starts out fully transparent, so cells left over in
 * the last row stay blank.
 */
#include "GlyphSheetPng.h"

#include <algorithm>
#include <stdexcept>

#include "platform/PngWriter.h"

namespace GlyphSheetPng {

// Rounds up to whole rows: 33 cells give (33 + 15) / 16 = 3, while 0 to 32 cells give the minimum
// of 2.
int rowsFor(int cellCount) {
    return std::max(2, (cellCount + kColumns - 1) / kColumns);
}

std::vector<uint8_t> encode(const std::vector<const std::vector<uint8_t>*>& cells, int cellWidth,
                            int cellHeight, uint32_t inkRgb) {
    platform::PngImage image;
    image.width = kColumns * cellWidth;
    image.height = rowsFor(static_cast<int>(cells.size())) * cellHeight;
    image.kind = platform::PngImage::Kind::Palette;
    image.compressionLevel = 9;
    image.palette = {0x00000000u, 0xFF000000u | (inkRgb & 0xFFFFFFu)};  // index 0 transparent, 1 the ink
    image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
    for (size_t n = 0; n < cells.size(); ++n) {
        const int x0 = static_cast<int>(n % kColumns) * cellWidth;
        const int y0 = static_cast<int>(n / kColumns) * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                // Each cell must hold at least cellWidth x cellHeight bytes, as nothing here
                // checks its size.
                if ((*cells[n])[static_cast<size_t>(y) * cellWidth + x] == 0) continue;
                image.pixels[static_cast<size_t>(y0 + y) * image.width + x0 + x] = 1;
            }
        }
    }
    std::vector<uint8_t> png = platform::encodePng(image);
    if (png.empty()) throw std::runtime_error("libpng could not write a glyph sheet");
    return png;
}

}  // namespace GlyphSheetPng
