// Test helpers around the reference codecs: PNG files written and read with libpng, raw chunk
// assembly, and an inflate step backed by zlib. Used only by tests; the game never links these.
#pragma once

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pngtest {

using Bytes = std::vector<uint8_t>;

// What to write: the image and how libpng is told to compress it.
struct PngRecipe {
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // One of PNG_FILTER_NONE ... PNG_FILTER_PAETH, or PNG_ALL_FILTERS to let libpng choose per row.
    int filters = PNG_ALL_FILTERS;
    int windowBits = 15;
    int compressionLevel = 6;
    // libpng writes one IDAT chunk per filled buffer: a small buffer gives many chunks.
    size_t idatBufferSize = 8192;
    Bytes palette;       // 3 bytes per entry
    Bytes transparency;  // one alpha per palette entry
    Bytes samples;       // height rows of width * channels bytes, unfiltered
};

inline int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        default:
            return 1;
    }
}

// Deterministic sample bytes with both smooth runs (which the filters predict well) and noise.
inline Bytes patternSamples(int width, int height, int channels, uint32_t seed, int paletteSize = 256) {
    Bytes samples(static_cast<size_t>(width) * height * channels);
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * channels; ++x) {
            state = state * 1103515245u + 12345u;
            uint32_t value = (state >> 16) % 5 == 0 ? state >> 24 : static_cast<uint32_t>(x * 7 + y * 13);
            if (paletteSize < 256) value %= static_cast<uint32_t>(paletteSize);
            samples[static_cast<size_t>(y) * width * channels + x] = static_cast<uint8_t>(value);
        }
    }
    return samples;
}

inline void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void flushNothing(png_structp) {}

inline Bytes writePng(const PngRecipe& recipe) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colourType,
                 recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!recipe.palette.empty()) {
        std::vector<png_color> colours(recipe.palette.size() / 3);
        for (size_t i = 0; i < colours.size(); ++i) {
            colours[i] = {recipe.palette[3 * i], recipe.palette[3 * i + 1], recipe.palette[3 * i + 2]};
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    if (!recipe.transparency.empty()) {
        png_set_tRNS(png, info, recipe.transparency.data(), static_cast<int>(recipe.transparency.size()),
                     nullptr);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, recipe.filters);
    png_set_compression_window_bits(png, recipe.windowBits);
    png_set_compression_level(png, recipe.compressionLevel);
    png_set_compression_buffer_size(png, recipe.idatBufferSize);
    png_write_info(png, info);
    size_t rowBytes = static_cast<size_t>(recipe.width) * channelsOf(recipe.colourType) * recipe.bitDepth / 8;
    std::vector<png_bytep> rows(recipe.height);
    for (int y = 0; y < recipe.height; ++y) {
        rows[y] = const_cast<png_bytep>(recipe.samples.data() + rowBytes * y);
    }
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// libpng's reading of a file, as the decoder under test should see it: 8-bit 0xAARRGGBB pixels,
// palette entries expanded with their tRNS alpha, no gamma or colour correction, and the tRNS of a
// truecolour file left unused.
struct ReferenceImage {
    int width = 0;
    int height = 0;
    int colourType = 0;
    int bitDepth = 0;
    bool interlaced = false;
    std::vector<uint32_t> pixels;
};

struct MemoryReader {
    const Bytes* bytes;
    size_t position;
};

inline void readFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (reader->position + length > reader->bytes->size()) png_error(png, "read past the end");
    std::memcpy(into, reader->bytes->data() + reader->position, length);
    reader->position += length;
}

inline void ignoreWarning(png_structp, png_const_charp) {}

// Everything libpng's reading fills, kept outside the frame that libpng may leave with longjmp, so
// that nothing is skipped by it: the state lives on the heap and is freed by the caller.
struct LibpngReadState {
    ReferenceImage image;
    std::vector<uint8_t> data;
    std::vector<png_bytep> rows;
};

inline void readWithLibpng(png_structp png, png_infop info, LibpngReadState& state) {
    ReferenceImage& image = state.image;
    png_read_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.colourType = png_get_color_type(png, info);
    image.bitDepth = png_get_bit_depth(png, info);
    image.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    }
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    state.data.resize(rowBytes * image.height);
    state.rows.resize(image.height);
    for (int y = 0; y < image.height; ++y)
        state.rows[y] = state.data.data() + rowBytes * y;
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = state.data.data() + 4 * i;
        image.pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
}

inline std::optional<ReferenceImage> readPngWithLibpng(const Bytes& file) {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return std::nullopt;
    const auto state = std::make_unique<LibpngReadState>();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&file, 0};
    png_set_read_fn(png, &reader, readFromMemory);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    readWithLibpng(png, info, *state);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(state->image);
}

// zlib's inflate, raw or with the zlib header; gives the number of bytes produced. It has the form of
// the decoder's inflate step.
inline size_t inflateWithZlib(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out) {
    if (out.empty()) return 0;
    z_stream stream{};
    if (inflateInit2(&stream, raw ? -15 : 15) != Z_OK) return 0;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    return produced;
}

inline Bytes deflateWithZlib(const Bytes& data, bool raw, int windowBits = 15) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, raw ? -windowBits : windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, data.size()) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.erase(out.end() - stream.avail_out, out.end());
    deflateEnd(&stream);
    return out;
}

// Hand-made files, for what libpng will not write (CgBI, broken headers, odd chunk orders).
inline void appendBigEndian32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void appendChunk(Bytes& out, const char* type, const Bytes& data) {
    appendBigEndian32(out, static_cast<uint32_t>(data.size()));
    size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + typeStart, static_cast<uInt>(4 + data.size()));
    appendBigEndian32(out, static_cast<uint32_t>(crc));
}

inline Bytes pngSignature() {
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
}

inline Bytes headerData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                        uint8_t interlace = 0) {
    Bytes data;
    appendBigEndian32(data, width);
    appendBigEndian32(data, height);
    data.insert(data.end(), {bitDepth, colourType, 0, 0, interlace});
    return data;
}

// A whole file from filtered rows (each with its filter byte first).
inline Bytes assemblePng(const Bytes& header, const Bytes& filteredRows, bool cgbi = false,
                         const Bytes& palette = {}, const Bytes& transparency = {}) {
    Bytes file = pngSignature();
    if (cgbi) appendChunk(file, "CgBI", {0x50, 0x00, 0x20, 0x06});
    appendChunk(file, "IHDR", header);
    if (!palette.empty()) appendChunk(file, "PLTE", palette);
    if (!transparency.empty()) appendChunk(file, "tRNS", transparency);
    appendChunk(file, "IDAT", deflateWithZlib(filteredRows, cgbi));
    appendChunk(file, "IEND", {});
    return file;
}

}  // namespace pngtest
