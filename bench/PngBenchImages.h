// The pictures PngBench decodes, drawn at run time and encoded with libpng (default compression and
// libpng's own choice of row filters, as an image tool would save them). Nothing is checked in.
//
// Each kind of picture is drawn once as RGBA and stored in four ways: truecolour, truecolour with
// alpha, grey and palette. Our decoder expands only truecolour and palette images (a greyscale file
// gives a black image), so the grey pictures are stored as palette images over a 256-step grey ramp:
// one byte per pixel, filtered as libpng filters a greyscale file, so the same rows and the same
// compressed data a greyscale file would carry.
#pragma once

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace pngbench {

using Bytes = std::vector<uint8_t>;

struct Rgba {
    uint8_t r, g, b, a;
};

// A picture drawn pixel by pixel.
struct Drawing {
    int width;
    int height;
    std::vector<Rgba> pixels;
};

enum class Storage { Truecolour, TruecolourAlpha, Grey, Palette };

inline const char* storageName(Storage storage) {
    switch (storage) {
        case Storage::Truecolour:
            return "RGB";
        case Storage::TruecolourAlpha:
            return "RGBA";
        case Storage::Grey:
            return "Grey";
        default:
            return "Palette";
    }
}

inline void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void flushNothing(png_structp) {}

// `filters` as png_set_filter takes them; 0 leaves libpng its default (no filter for palette
// images, a choice per row for the others).
inline Bytes encodePng(int width, int height, int colourType, const Bytes& samples,
                       const std::vector<png_color>& palette, const Bytes& alphas, int filters = 0) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    if (filters != 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_write_info(png, info);
    size_t rowBytes = samples.size() / static_cast<size_t>(height);
    for (int y = 0; y < height; ++y)
        png_write_row(png, samples.data() + rowBytes * static_cast<size_t>(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline uint8_t luma(Rgba p) {
    return static_cast<uint8_t>((77 * p.r + 150 * p.g + 29 * p.b) >> 8);
}

// The colour cube of palette images: 6 reds, 7 greens, 6 blues (252 entries).
inline uint8_t cubeIndex(Rgba p) {
    return static_cast<uint8_t>((p.r * 6 / 256) * 42 + (p.g * 7 / 256) * 6 + p.b * 6 / 256);
}

inline std::vector<png_color> cubePalette() {
    std::vector<png_color> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<png_byte>(r * 51), static_cast<png_byte>(g * 255 / 6),
                                   static_cast<png_byte>(b * 51)});
    return palette;
}

inline Bytes encodeDrawing(const Drawing& drawing, Storage storage) {
    const size_t count = drawing.pixels.size();
    Bytes samples;
    switch (storage) {
        case Storage::Truecolour:
            samples.reserve(count * 3);
            for (Rgba p : drawing.pixels)
                samples.insert(samples.end(), {p.r, p.g, p.b});
            return encodePng(drawing.width, drawing.height, PNG_COLOR_TYPE_RGB, samples, {}, {});
        case Storage::TruecolourAlpha:
            samples.reserve(count * 4);
            for (Rgba p : drawing.pixels)
                samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
            return encodePng(drawing.width, drawing.height, PNG_COLOR_TYPE_RGB_ALPHA, samples, {}, {});
        case Storage::Grey: {
            std::vector<png_color> ramp(256);
            for (int i = 0; i < 256; ++i) {
                auto v = static_cast<png_byte>(i);
                ramp[static_cast<size_t>(i)] = {v, v, v};
            }
            for (Rgba p : drawing.pixels)
                samples.push_back(luma(p));
            // Filtered row by row, as libpng filters a greyscale file.
            return encodePng(drawing.width, drawing.height, PNG_COLOR_TYPE_PALETTE, samples, ramp, {},
                             PNG_ALL_FILTERS);
        }
        default:
            for (Rgba p : drawing.pixels)
                samples.push_back(cubeIndex(p));
            return encodePng(drawing.width, drawing.height, PNG_COLOR_TYPE_PALETTE, samples, cubePalette(),
                             {});
    }
}

inline Drawing draw(int width, int height, const std::function<Rgba(int, int)>& pixel) {
    Drawing drawing{width, height, {}};
    drawing.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            drawing.pixels.push_back(pixel(x, y));
    return drawing;
}

inline uint8_t clampByte(double value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

// A small deterministic hash for grain and glyph shapes.
inline uint32_t mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    return h ^ (h >> 13);
}

// The game's own size of picture: soft gradients and discs, a translucent fringe and a little grain.
inline Drawing artwork() {
    uint32_t grain = 12345;
    return draw(480, 800, [&grain](int x, int y) {
        double d = std::hypot(x - 240.0, y - 400.0);
        grain = grain * 1103515245u + 12345u;
        int noise = static_cast<int>(grain >> 29);
        uint8_t alpha = d < 200 ? 255 : d < 260 ? static_cast<uint8_t>((260 - d) * 255 / 60) : 0;
        return Rgba{static_cast<uint8_t>(x * 255 / 480 + noise), static_cast<uint8_t>(y * 255 / 800),
                    static_cast<uint8_t>(static_cast<int>(d) & 0xFF), alpha};
    });
}

// A desktop screenshot: a flat background, windows with borders, shaded title bars and lines of
// small anti-aliased glyphs, and a translucent shadow around each window.
inline Drawing screenshot() {
    struct Window {
        int left, top, right, bottom;
        Rgba face;
    };
    const Window windows[] = {{40, 30, 700, 520, {246, 246, 246, 255}},
                              {520, 200, 1220, 760, {255, 255, 255, 255}},
                              {90, 560, 480, 780, {236, 240, 250, 255}}};
    const Rgba desktop{58, 110, 165, 255};
    return draw(1280, 800, [&](int x, int y) {
        Rgba colour = desktop;
        for (const Window& w : windows) {
            bool inside = x >= w.left && x < w.right && y >= w.top && y < w.bottom;
            bool inShadow = x >= w.left + 6 && x < w.right + 6 && y >= w.top + 6 && y < w.bottom + 6;
            if (!inside) {
                if (inShadow)
                    colour = {static_cast<uint8_t>(colour.r / 2), static_cast<uint8_t>(colour.g / 2),
                              static_cast<uint8_t>(colour.b / 2), 0x60};
                continue;
            }
            if (x == w.left || x == w.right - 1 || y == w.top || y == w.bottom - 1) {
                colour = {90, 90, 90, 255};
            } else if (y < w.top + 24) {
                auto shade = static_cast<uint8_t>(200 - (y - w.top) * 3);
                colour = {shade, shade, static_cast<uint8_t>(shade + 30), 255};
            } else {
                colour = w.face;
                // Text: lines 16 pixels apart, glyphs 7 wide, words of 2 to 9 glyphs.
                int line = (y - w.top - 32) / 16, row = (y - w.top - 32) % 16;
                int column = (x - w.left - 12) / 7, dot = (x - w.left - 12) % 7;
                bool inText = y >= w.top + 32 && x >= w.left + 12 && x < w.right - 12 && row < 10 && dot < 6;
                uint32_t word = mix(static_cast<uint32_t>(line), static_cast<uint32_t>(column / 8));
                bool isSpace = column % 8 >= 2 + static_cast<int>(word % 7);
                if (inText && !isSpace) {
                    uint32_t glyph = mix(static_cast<uint32_t>(line * 131 + column), 7) % 64;
                    uint32_t ink = mix(glyph, static_cast<uint32_t>(row * 6 + dot)) % 4;  // 0 none .. 3 full
                    int keep = 255 - static_cast<int>(ink) * 70;
                    colour = {static_cast<uint8_t>(w.face.r * keep / 255),
                              static_cast<uint8_t>(w.face.g * keep / 255),
                              static_cast<uint8_t>(w.face.b * keep / 255), 255};
                }
            }
        }
        return colour;
    });
}

// A smooth two-dimensional gradient, with an alpha that fades from the centre outwards.
inline Drawing gradient() {
    return draw(1024, 1024, [](int x, int y) {
        double d = std::hypot(x - 512.0, y - 512.0);
        return Rgba{static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 4),
                    static_cast<uint8_t>((x + y) / 8), clampByte(255.0 - d / 3)};
    });
}

// A photo-like image: soft shapes from a few waves, with grain in every channel.
inline Drawing photoNoise() {
    return draw(1024, 1024, [](int x, int y) {
        uint32_t h = mix(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        auto grain = [h](int shift) { return static_cast<double>((h >> shift) & 15) - 7.5; };
        double base = 128 + 60 * std::sin(x / 57.0) * std::cos(y / 43.0) + 40 * std::sin((x + 2 * y) / 97.0);
        return Rgba{clampByte(base + 30 * std::sin(y / 71.0) + grain(0)),
                    clampByte(base * 0.8 + 20 + grain(4)), clampByte(255 - base * 0.7 + grain(8)),
                    clampByte(200 + 50 * std::sin(x / 30.0) + grain(12))};
    });
}

}  // namespace pngbench
