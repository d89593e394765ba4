// A small drawing surface for Graphics tests: the pixels sit between two guard bands that no
// operation may touch, and every pixel starts with a background value that shapes never use.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/graphics/Graphics.h"
#include "host/graphics/PixelFormat.h"

// Gives tests a pixel buffer of known layout, a Graphics that draws into it and ways to see what
// changed. A format pairs a depth with native storage or the layout that keeps alpha, and so
// decides the pixel size. The TestSurface constructor lays down guards, background and Graphics in
// that order; afterwards written and picture compare pixels with the background, and guardsIntact
// checks the bytes on both sides.
struct SurfaceFormat {
    int32_t depth;
    bool native;
};

inline std::string formatName(const SurfaceFormat& format) {
    return "depth" + std::to_string(format.depth) + (format.native ? "native" : "alpha");
}

// Every format a surface can have.
inline std::vector<SurfaceFormat> allSurfaceFormats() {
    std::vector<SurfaceFormat> formats;
    for (int32_t depth : {12, 16, 18, 24, 32}) {
        formats.push_back({depth, true});
        formats.push_back({depth, false});
    }
    return formats;
}

class TestSurface {
public:
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kGuardByte = 0x5A;
    static constexpr uint32_t kBackground = 0xA5A5A5A5u;

    TestSurface(int32_t width, int32_t height, SurfaceFormat format)
        : width_(width), height_(height), format_(format) {
        bytesPerPixel_ = PixelFormat::bytesPerPixel(format.depth, format.native);
        size_t pixelBytes = static_cast<size_t>(width) * height * bytesPerPixel_;
        // Rounds up to whole 32-bit words: a 3 by 1 surface of 2-byte pixels needs 128 + 6 = 134
        // bytes and gets 34 words, or 136 bytes. Word storage also keeps the pixels, 64 bytes in,
        // aligned for 4-byte access.
        memory_.assign((2 * kGuardBytes + pixelBytes + 3) / 4, 0);
        // Must come before clear, because it overwrites the pixel area as well as the guards.
        std::memset(memory_.data(), kGuardByte, memory_.size() * 4);
        clear(kBackground);
        graphics_ = makeRef<Graphics>(pixels(), width, height, format.depth, format.native);
    }

    Graphics& g() { return *graphics_; }
    Ref<Graphics> graphics() { return graphics_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    SurfaceFormat format() const { return format_; }
    void* pixels() { return reinterpret_cast<uint8_t*>(memory_.data()) + kGuardBytes; }

    // at() widens a 16-bit pixel with zeros, so the background is cut to 0xA5A5 to match; the full
    // value would make every such pixel count as written.
    uint32_t background() const { return bytesPerPixel_ == 2 ? (kBackground & 0xFFFF) : kBackground; }

    void clear(uint32_t value) {
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x)
                set(x, y, value);
    }

    // Coordinates are not checked, so the caller must stay inside the surface; x equal to the
    // width reads the start of the next row.
    uint32_t at(int32_t x, int32_t y) const {
        const uint8_t* base = reinterpret_cast<const uint8_t*>(memory_.data()) + kGuardBytes;
        size_t index = static_cast<size_t>(y) * width_ + x;
        if (bytesPerPixel_ == 2) {
            uint16_t value;
            std::memcpy(&value, base + index * 2, 2);
            return value;
        }
        uint32_t value;
        std::memcpy(&value, base + index * 4, 4);
        return value;
    }

    void set(int32_t x, int32_t y, uint32_t value) {
        uint8_t* base = reinterpret_cast<uint8_t*>(memory_.data()) + kGuardBytes;
        size_t index = static_cast<size_t>(y) * width_ + x;
        if (bytesPerPixel_ == 2) {
            uint16_t narrow = static_cast<uint16_t>(value);
            std::memcpy(base + index * 2, &narrow, 2);
        } else {
            std::memcpy(base + index * 4, &value, 4);
        }
    }

    // The second band starts right after the last pixel byte, not at the next word, so even a
    // one-byte overrun is noticed. A write more than 64 bytes away is not.
    bool guardsIntact() const {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(memory_.data());
        size_t pixelBytes = static_cast<size_t>(width_) * height_ * bytesPerPixel_;
        for (size_t i = 0; i < kGuardBytes; ++i)
            if (bytes[i] != kGuardByte || bytes[kGuardBytes + pixelBytes + i] != kGuardByte) return false;
        return true;
    }

    // The pixels that no longer hold the background.
    std::set<std::pair<int32_t, int32_t>> written() const {
        std::set<std::pair<int32_t, int32_t>> result;
        for (int32_t y = 0; y < height_; ++y)
            for (int32_t x = 0; x < width_; ++x)
                if (at(x, y) != background()) result.insert({x, y});
        return result;
    }

    // A picture of the written pixels, one text row per surface row ('#' written, '.' not), for
    // readable failure messages.
    std::string picture() const {
        std::string text;
        for (int32_t y = 0; y < height_; ++y) {
            for (int32_t x = 0; x < width_; ++x)
                text += at(x, y) != background() ? '#' : '.';
            text += '\n';
        }
        return text;
    }

private:
    int32_t width_;
    int32_t height_;
    SurfaceFormat format_;
    int32_t bytesPerPixel_;
    // The Graphics draws through a pointer into this buffer taken at construction, so the buffer
    // must not be resized afterwards.
    std::vector<uint32_t> memory_;
    Ref<Graphics> graphics_;
};

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// Every written pixel lies inside [x1, x2) x [y1, y2).
inline bool allInside(const PixelSet& pixels, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // An empty set passes, so a test that expects ink has to check for it separately.
    for (auto [x, y] : pixels)
        if (x < x1 || x >= x2 || y < y1 || y >= y2) return false;
    return true;
}
