#include "GlyphSheetPng.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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

// A zlib stream of stored deflate blocks.
Bytes storedZlib(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    size_t at = 0;
    do {
        const size_t length = std::min<size_t>(raw.size() - at, 0xFFFF);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(at),
                   raw.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, b << 16 | a);
    return out;
}

}  // namespace

int rowsFor(int cellCount) {
    return std::max(2, (cellCount + kColumns - 1) / kColumns);
}

Bytes encode(const std::vector<const Bytes*>& cells, int cellWidth, int cellHeight, uint32_t inkRgb) {
    const int width = kColumns * cellWidth;
    const int height = rowsFor(static_cast<int>(cells.size())) * cellHeight;
    const int rowBytes = (width + 7) / 8;
    Bytes raw(static_cast<size_t>(rowBytes + 1) * height, 0);  // filter byte 0 (none) on every row
    for (size_t n = 0; n < cells.size(); ++n) {
        const int x0 = static_cast<int>(n % kColumns) * cellWidth;
        const int y0 = static_cast<int>(n / kColumns) * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                if ((*cells[n])[static_cast<size_t>(y) * cellWidth + x] == 0) continue;
                const int px = x0 + x;
                raw[static_cast<size_t>(y0 + y) * (rowBytes + 1) + 1 + px / 8] |=
                    static_cast<uint8_t>(0x80 >> (px % 8));
            }
        }
    }
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {1, 3, 0, 0, 0});  // 1 bit, palette colour, deflate, filters, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE",
             {0, 0, 0, static_cast<uint8_t>(inkRgb >> 16), static_cast<uint8_t>(inkRgb >> 8),
              static_cast<uint8_t>(inkRgb)});
    putChunk(png, "tRNS", {0});
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace GlyphSheetPng
