/*
 * Turns a presented frame into an RGB image and hands it to the PNG writer. frameImage checks the
 * frame, then appends it row by row as three bytes a pixel with no padding; writeFramePng passes
 * the result on unchecked, so a refused frame reaches writePngFile as an image without pixels.
 */
#include "platform/FramePng.h"

#include <cstddef>

namespace platform {
namespace {

// Frames are written often while a run is recorded: the fastest compression serves them.
constexpr int kFrameCompressionLevel = 1;

void appendRgbRow(std::vector<uint8_t>& out, const FrameView& frame, int row) {
    const uint8_t* source = frame.pixels + static_cast<ptrdiff_t>(row) * frame.pitch;
    for (int column = 0; column < frame.width; ++column) {
        if (frame.bitCount == 16) {
            const uint16_t pixel = static_cast<uint16_t>(source[column * 2] | (source[column * 2 + 1] << 8));
            // Repeating the top bits lets full intensity reach 255: red 31 gives 248 | 7. Pixel
            // 0x8410 holds 16, 32 and 16 and becomes 132, 130 and 132.
            const uint32_t red = (pixel >> 11) & 0x1F, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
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

PngImage frameImage(const FrameView& frame) {
    PngImage image;
    if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0 ||
        (frame.bitCount != 16 && frame.bitCount != 32)) {
        return image;
    }
    image.width = frame.width;
    image.height = frame.height;
    image.kind = PngImage::Kind::Rgb;
    image.compressionLevel = kFrameCompressionLevel;
    // Both sides are widened before multiplying, so the product is not computed in int.
    image.pixels.reserve(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3);
    for (int row = 0; row < frame.height; ++row)
        appendRgbRow(image.pixels, frame, row);
    return image;
}

bool writeFramePng(const std::string& path, const FrameView& frame) {
    return writePngFile(path, frameImage(frame));
}

}  // namespace platform
