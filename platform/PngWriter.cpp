#include "platform/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace platform {
namespace {

std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t index = 0; index < 256; ++index) {
        uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[index] = value;
    }
    return table;
}

void putBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBigEndian32(out, static_cast<uint32_t>(data.size()));
    size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian32(out, crc32Of(out.data() + typeStart, out.size() - typeStart));
}

// One row of 8-bit RGB from a frame row; 5- and 6-bit channels are widened by repeating their top bits.
void appendRgbRow(std::vector<uint8_t>& out, const FrameView& frame, int row) {
    const uint8_t* source = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
    for (int column = 0; column < frame.width; ++column) {
        if (frame.bitCount == 16) {
            uint16_t pixel = static_cast<uint16_t>(source[column * 2] | (source[column * 2 + 1] << 8));
            uint32_t red = (pixel >> 11) & 0x1F, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
            out.push_back(static_cast<uint8_t>((red << 3) | (red >> 2)));
            out.push_back(static_cast<uint8_t>((green << 2) | (green >> 4)));
            out.push_back(static_cast<uint8_t>((blue << 3) | (blue >> 2)));
        } else {
            const uint8_t* pixel = source + column * 4;  // little-endian XRGB: B, G, R, X
            out.push_back(pixel[2]);
            out.push_back(pixel[1]);
            out.push_back(pixel[0]);
        }
    }
}

}  // namespace

uint32_t crc32Of(const uint8_t* data, size_t length, uint32_t crc) {
    static const std::array<uint32_t, 256> table = makeCrcTable();
    crc = ~crc;
    for (size_t index = 0; index < length; ++index)
        crc = table[(crc ^ data[index]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t adler32Of(const uint8_t* data, size_t length, uint32_t adler) {
    constexpr uint32_t kModulus = 65521;
    uint32_t low = adler & 0xFFFF, high = adler >> 16;
    for (size_t index = 0; index < length; ++index) {
        low = (low + data[index]) % kModulus;
        high = (high + low) % kModulus;
    }
    return (high << 16) | low;
}

std::vector<uint8_t> encodePng(const FrameView& frame) {
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 ||
        (frame.bitCount != 16 && frame.bitCount != 32)) {
        return {};
    }
    // Raw scanlines, each led by filter type 0.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(frame.height) * (1 + static_cast<size_t>(frame.width) * 3));
    for (int row = 0; row < frame.height; ++row) {
        raw.push_back(0);
        appendRgbRow(raw, frame, row);
    }
    // zlib stream: header (deflate, 32K window, no dictionary), stored blocks, Adler-32.
    std::vector<uint8_t> compressed = {0x78, 0x01};
    constexpr size_t kMaxStored = 65535;
    size_t offset = 0;
    do {
        size_t length = std::min(kMaxStored, raw.size() - offset);
        bool last = offset + length == raw.size();
        compressed.push_back(last ? 1 : 0);
        compressed.push_back(static_cast<uint8_t>(length));
        compressed.push_back(static_cast<uint8_t>(length >> 8));
        compressed.push_back(static_cast<uint8_t>(~length));
        compressed.push_back(static_cast<uint8_t>(~length >> 8));
        compressed.insert(compressed.end(), raw.begin() + static_cast<ptrdiff_t>(offset),
                          raw.begin() + static_cast<ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    putBigEndian32(compressed, adler32Of(raw.data(), raw.size()));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBigEndian32(header, static_cast<uint32_t>(frame.width));
    putBigEndian32(header, static_cast<uint32_t>(frame.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", compressed);
    putChunk(png, "IEND", {});
    return png;
}

bool writePng(const std::string& path, const FrameView& frame) {
    std::vector<uint8_t> png = encodePng(frame);
    if (png.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace platform
