// A memory DC with a 32-bit DIB section selected, for drawing text in tests, with pixel access,
// a pixel hash and PNG output for looking at what was drawn.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/PngWriter.h"

class TextCanvas {
public:
    // A canvas of width x height pixels; bottomUp stores the rows bottom-up, as the handset's
    // Graphics asks for them.
    TextCanvas(LONG width, LONG height, bool bottomUp = false)
        : width_(width), height_(height), bottomUp_(bottomUp) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previousBitmap_ = SelectObject(dc_, bitmap_);
    }
    ~TextCanvas() {
        SelectObject(dc_, previousBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    HDC dc() const { return dc_; }
    bool valid() const { return dc_ != nullptr && bitmap_ != nullptr && bits_ != nullptr; }
    LONG width() const { return width_; }
    LONG height() const { return height_; }

    // The pixel at (x, y) counted from the top-left corner, as 0x00RRGGBB.
    uint32_t pixel(LONG x, LONG y) const {
        LONG row = bottomUp_ ? height_ - 1 - y : y;
        return static_cast<const uint32_t*>(bits_)[row * width_ + x] & 0xFFFFFF;
    }
    void fill(uint32_t rgb) {
        for (LONG i = 0; i < width_ * height_; ++i)
            static_cast<uint32_t*>(bits_)[i] = rgb;
    }

    // FNV-1a over the pixels, rows from the top.
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        for (LONG y = 0; y < height_; ++y) {
            for (LONG x = 0; x < width_; ++x) {
                uint32_t p = pixel(x, y);
                for (int b = 0; b < 3; ++b) {
                    h ^= (p >> (8 * b)) & 0xFF;
                    h *= 1099511628211ull;
                }
            }
        }
        return h;
    }

    // Columns [first, last] that hold a pixel other than `background`; first > last when none.
    std::pair<LONG, LONG> inkColumns(uint32_t background) const {
        LONG first = width_, last = -1;
        for (LONG y = 0; y < height_; ++y) {
            for (LONG x = 0; x < width_; ++x) {
                if (pixel(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    bool writePng(const std::string& path) const {
        platform::PngImage image;
        image.width = static_cast<int>(width_);
        image.height = static_cast<int>(height_);
        for (LONG y = 0; y < height_; ++y) {
            for (LONG x = 0; x < width_; ++x) {
                const uint32_t p = pixel(x, y);
                image.pixels.insert(
                    image.pixels.end(),
                    {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
            }
        }
        return platform::writePngFile(path, image);
    }

private:
    LONG width_;
    LONG height_;
    bool bottomUp_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    void* bits_ = nullptr;
};

// A font made from a LOGFONTW with the given height, weight and flags; deleted with the holder.
class ScopedFont {
public:
    explicit ScopedFont(LONG height = 0, LONG weight = 0, bool italic = false, bool underline = false) {
        LOGFONTW logFont{};
        logFont.lfHeight = height;
        logFont.lfWeight = weight;
        logFont.lfItalic = italic ? 1 : 0;
        logFont.lfUnderline = underline ? 1 : 0;
        font_ = CreateFontIndirectW(&logFont);
    }
    ~ScopedFont() { DeleteObject(font_); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    HFONT get() const { return font_; }

private:
    HFONT font_ = nullptr;
};
