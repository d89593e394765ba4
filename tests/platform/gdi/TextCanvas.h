// A memory DC with a 32-bit DIB section selected, for drawing text in tests, with pixel access,
// a pixel hash and PNG output for looking at what was drawn.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Gdi.h"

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
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            return false;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<size_t>(width_) * 3);
        for (LONG y = 0; y < height_; ++y) {
            for (LONG x = 0; x < width_; ++x) {
                uint32_t p = pixel(x, y);
                row[x * 3] = static_cast<png_byte>(p >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(p);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return true;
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
