#include "PngWrite.h"

#include <png.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace PngWrite {
namespace {

using Bytes = std::vector<uint8_t>;

void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// Fully transparent pixels all become one colour, so they take one palette entry.
Rgba normalised(Rgba p) {
    return (p >> 24) == 0 ? 0u : p;
}

// The palette of the picture, translucent colours first (so tRNS stays short), or nothing when it
// has more than 256 colours.
std::vector<Rgba> paletteOf(const Canvas& canvas) {
    std::map<Rgba, int> seen;
    for (Rgba p : canvas.pixels()) {
        seen.emplace(normalised(p), 0);
        if (seen.size() > 256) return {};
    }
    std::vector<Rgba> palette;
    for (const auto& [colour, unused] : seen)
        palette.push_back(colour);
    std::stable_sort(palette.begin(), palette.end(),
                     [](Rgba a, Rgba b) { return (a >> 24) < 0xFF && (b >> 24) == 0xFF; });
    return palette;
}

}  // namespace

Bytes encode(const Canvas& canvas) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not start a PNG");
    }
    const std::vector<Rgba> palette = paletteOf(canvas);
    const bool indexed = !palette.empty();
    const int w = canvas.width();
    const int h = canvas.height();
    std::vector<Bytes> rows(static_cast<size_t>(h));
    std::map<Rgba, uint8_t> indexOf;
    for (size_t i = 0; i < palette.size(); ++i)
        indexOf[palette[i]] = static_cast<uint8_t>(i);
    for (int y = 0; y < h; ++y) {
        Bytes& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < w; ++x) {
            const Rgba p = normalised(canvas.at(x, y));
            if (indexed) {
                row.push_back(indexOf[p]);
            } else {
                row.insert(row.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                       static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
            }
        }
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to write a PNG");
    }
    png_set_write_fn(png, &out, appendToBytes, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        std::vector<png_color> colours;
        std::vector<png_byte> alphas;
        for (Rgba p : palette) {
            colours.push_back(
                {static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
            if ((p >> 24) < 0xFF) alphas.push_back(static_cast<png_byte>(p >> 24));
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        png_set_filter(png, 0, PNG_FILTER_NONE);
    }
    std::vector<png_bytep> rowPointers;
    for (Bytes& row : rows)
        rowPointers.push_back(row.data());
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace PngWrite
