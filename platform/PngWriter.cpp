/*
 * Encodes an image held in memory as PNG with libpng and, on request, writes the bytes to a file.
 * encodePng checks the image first, then prepares the palette, transparency and row pointers, and
 * encodeInto hands them to libpng, whose output collects in a byte vector through a write
 * callback. An empty vector is the failure signal between the steps, and writePngFile relies on
 * it.
 */
#include "platform/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

// libpng calls this with each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void appendToBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

size_t bytesPerPixel(PngImage::Kind kind) {
    switch (kind) {
        case PngImage::Kind::Rgb:
            return 3;
        case PngImage::Kind::Rgba:
            return 4;
        case PngImage::Kind::Palette:
            return 1;
    }
    return 0;
}

int colourTypeOf(PngImage::Kind kind) {
    switch (kind) {
        case PngImage::Kind::Rgb:
            return PNG_COLOR_TYPE_RGB;
        case PngImage::Kind::Rgba:
            return PNG_COLOR_TYPE_RGB_ALPHA;
        case PngImage::Kind::Palette:
            return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGB;
}

// The exact size match matters because encodePng derives its row pointers from width and kind
// alone. A 10 x 2 Rgb image must have 10 * 3 * 2 = 60 bytes. The palette is checked only for the
// Palette kind.
bool wellFormed(const PngImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    const size_t rowBytes = static_cast<size_t>(image.width) * bytesPerPixel(image.kind);
    if (image.pixels.size() != rowBytes * static_cast<size_t>(image.height)) return false;
    if (image.kind == PngImage::Kind::Palette) return !image.palette.empty() && image.palette.size() <= 256;
    return true;
}

// Runs libpng over the image; in a function of its own so that nothing with a destructor lives in
// the frame that libpng's error handling jumps back to.
bool encodeInto(const PngImage& image, std::vector<uint8_t>& out, std::vector<png_color>& colours,
                std::vector<png_byte>& alphas, std::vector<png_bytep>& rows) {
    // With no error handlers given, libpng's default one jumps to the setjmp point below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        // png_destroy_write_struct accepts null pointers, so this covers both a failed png struct
        // and a failed info struct.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // setjmp returns 0 when first reached and non-zero when libpng reports an error from a later
    // call. It has to come before the calls that can fail, or they would have no valid place to
    // jump to.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_compression_level(png, image.compressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 colourTypeOf(image.kind), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (image.kind == PngImage::Kind::Palette) {
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        // The tRNS chunk may be shorter than the palette; PNG readers take the entries beyond it
        // as opaque.
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        // Index rows gain nothing from the prediction filters.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const PngImage& image) {
    if (!wellFormed(image)) return {};
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;  // up to the last entry that is not opaque
    for (size_t index = 0; index < image.palette.size(); ++index) {
        const uint32_t entry = image.palette[index];
        colours.push_back({static_cast<png_byte>(entry >> 16), static_cast<png_byte>(entry >> 8),
                           static_cast<png_byte>(entry)});
        // Grows the list only at an entry that is not opaque, filling the gap with 0xFF. Alphas
        // FF, 80, FF give {FF, 80}: index 1 resizes to 2, and the opaque index 2 adds nothing.
        if ((entry >> 24) != 0xFF) alphas.resize(index + 1, 0xFF);
        if (index < alphas.size()) alphas[index] = static_cast<png_byte>(entry >> 24);
    }
    const size_t rowBytes = static_cast<size_t>(image.width) * bytesPerPixel(image.kind);
    std::vector<png_bytep> rows;
    // libpng's row type is not const, hence the cast; writing without transforms only reads the
    // rows.
    for (int row = 0; row < image.height; ++row)
        rows.push_back(const_cast<png_bytep>(image.pixels.data() + rowBytes * static_cast<size_t>(row)));
    std::vector<uint8_t> out;
    if (!encodeInto(image, out, colours, alphas, rows)) return {};
    return out;
}

bool writePngFile(const std::string& path, const PngImage& image) {
    const std::vector<uint8_t> png = encodePng(image);
    // Checked before fopen, so an image that cannot be encoded does not truncate a file already at
    // this path.
    if (png.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose comes first in the expression so that the file is closed even after a short write.
    // Its result counts too, because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace platform
