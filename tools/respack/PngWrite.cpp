/*
 * Turns a canvas into PNG bytes, choosing between palette and RGBA form by counting colours. The
 * palette is built first, and an empty one is the signal for RGBA. Both the palette and the pixels
 * go through normalised(), and they have to agree, because each pixel is then looked up by its
 * exact colour.
 */
#include "PngWrite.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/PngWriter.h"

namespace PngWrite {
namespace {

// Fully transparent pixels all become one colour, so they take one palette entry.
Rgba normalised(Rgba p) {
    // Alpha is the top byte, so 0x00FF0000 and 0x0000FF00 both become 0.
    return (p >> 24) == 0 ? 0u : p;
}

// The palette of the picture, translucent colours first (so tRNS stays short), or nothing when it
// has more than 256 colours.
std::vector<Rgba> paletteOf(const Canvas& canvas) {
    std::map<Rgba, int> seen;
    for (Rgba p : canvas.pixels()) {
        seen.emplace(normalised(p), 0);
        // Counting stops at the 257th colour; one byte per pixel cannot index more than 256.
        if (seen.size() > 256) return {};
    }
    std::vector<Rgba> palette;
    for (const auto& [colour, unused] : seen)
        palette.push_back(colour);
    // The stable sort keeps the map's ascending order within each group, so the same picture gives
    // the same palette on every run.
    std::stable_sort(palette.begin(), palette.end(),
                     [](Rgba a, Rgba b) { return (a >> 24) < 0xFF && (b >> 24) == 0xFF; });
    return palette;
}

}  // namespace

std::vector<uint8_t> encode(const Canvas& canvas) {
    platform::PngImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.compressionLevel = 9;
    image.palette = paletteOf(canvas);
    const bool indexed = !image.palette.empty();
    image.kind = indexed ? platform::PngImage::Kind::Palette : platform::PngImage::Kind::Rgba;
    std::map<Rgba, uint8_t> indexOf;
    for (size_t i = 0; i < image.palette.size(); ++i)
        indexOf[image.palette[i]] = static_cast<uint8_t>(i);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba p = normalised(canvas.at(x, y));
            if (indexed) {
                image.pixels.push_back(indexOf[p]);
            } else {
                // The packed value has alpha on top, while PNG wants red, green, blue, alpha:
                // 0x80112233 is stored as 11 22 33 80.
                image.pixels.insert(image.pixels.end(),
                                    {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                     static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
            }
        }
    }
    std::vector<uint8_t> png = platform::encodePng(image);
    if (png.empty()) throw std::runtime_error("libpng could not write a PNG");
    return png;
}

}  // namespace PngWrite
