#include "GlyphSheetPng.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace GlyphSheetPng {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t crc32(const uint8_t* data, size_t length) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void putChunk(Bytes& out, std::string_view type, const Bytes& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

// The image data as a zlib stream at the best compression (deterministic for the same input).
Bytes compressed(const Bytes& raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(length);
    if (compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        throw std::runtime_error("zlib cannot compress a glyph sheet");
    out.resize(length);
    return out;
}

}  // namespace

int rowsFor(int cellCount) {
    return std::max(2, (cellCount + kColumns - 1) / kColumns);
}

Bytes encode(const std::vector<const Bytes*>& cells, int cellWidth, int cellHeight, uint32_t inkRgb) {
    const int width = kColumns * cellWidth;
    const int height = rowsFor(static_cast<int>(cells.size())) * cellHeight;
    const int rowBytes = width;
    Bytes raw(static_cast<size_t>(rowBytes + 1) * height, 0);  // filter byte 0 (none) on every row
    for (size_t n = 0; n < cells.size(); ++n) {
        const int x0 = static_cast<int>(n % kColumns) * cellWidth;
        const int y0 = static_cast<int>(n / kColumns) * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                if ((*cells[n])[static_cast<size_t>(y) * cellWidth + x] == 0) continue;
                raw[static_cast<size_t>(y0 + y) * (rowBytes + 1) + 1 + x0 + x] = 1;
            }
        }
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette colour, deflate, filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE",
             {0, 0, 0, static_cast<uint8_t>(inkRgb >> 16), static_cast<uint8_t>(inkRgb >> 8),
              static_cast<uint8_t>(inkRgb)});
    putChunk(png, "tRNS", {0});
    putChunk(png, "IDAT", compressed(raw));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace GlyphSheetPng
