// The one PNG writer of the program and its tools, on libpng: the headless backend's frames, the
// content compiler's art and glyph sheets. Images are 8 bits per sample and not interlaced, as the
// game's own decoder wants them; a palette image gets its PLTE chunk right after the header chunk
// (where the game's palette swap looks for it) and a tRNS chunk when a palette entry is not opaque.
// The file has no other chunks. Self-contained (only libpng), so the content compiler can build
// this file without the rest of the platform layer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct PngImage {
    enum class Kind { Rgb, Rgba, Palette };

    int width = 0;
    int height = 0;
    Kind kind = Kind::Rgb;
    // Rows top to bottom, packed: 3 bytes (R, G, B), 4 bytes (R, G, B, A) or 1 palette index per pixel.
    std::vector<uint8_t> pixels;
    // Palette images: up to 256 entries, 0xAARRGGBB.
    std::vector<uint32_t> palette;
    // zlib's level, 0 (store) to 9 (smallest).
    int compressionLevel = 6;
};

// The image as PNG bytes; empty when the image is malformed (no pixels, a size that does not
// match its kind, or a palette of 0 or more than 256 entries) or libpng refuses it.
std::vector<uint8_t> encodePng(const PngImage& image);

// Writes encodePng to a file; false when the image cannot be encoded or the file not written.
bool writePngFile(const std::string& path, const PngImage& image);

}  // namespace platform
