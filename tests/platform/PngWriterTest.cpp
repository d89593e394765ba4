// The PNG writer, read back with libpng's own reader: frames of both depths, RGBA and palette
// images with their transparency, the chunk order the game's palette swap relies on, and images
// the writer refuses.
#include "platform/PngWriter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/FramePng.h"

namespace {

// Encodes small images and frames with the platform's PNG writer and compares what libpng decodes
// from the bytes with what went in. Frames first pass through frameImage, which turns a FrameView
// into a PngImage, and encodePng then yields the file as bytes, or an empty vector for input it
// refuses. decodeWithLibpng brings those bytes back as packed RGB or RGBA pixels, while chunkTypes
// walks the file itself, since the order of chunks cannot be seen in decoded pixels.
struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// Decodes with libpng into the given format (PNG_FORMAT_RGB or PNG_FORMAT_RGBA).
Decoded decodeWithLibpng(const std::vector<uint8_t>& png, png_uint_32 format) {
    Decoded decoded;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return decoded;
    // Reading the header sets the format to the file's own, so the wanted one is set after that,
    // and before PNG_IMAGE_SIZE, which works from it.
    image.format = format;
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of zero means rows without padding, and the null pointers mean no background
    // colour and no colour map.
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) return decoded;
    decoded.ok = true;
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}

// The chunk types of a PNG file in order.
std::vector<std::string> chunkTypes(const std::vector<uint8_t>& png) {
    std::vector<std::string> types;
    size_t at = 8;
    while (at + 8 <= png.size()) {
        const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
                                (uint32_t{png[at + 2]} << 8) | png[at + 3];
        types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // Steps over the length, type and checksum, four bytes each, plus the data: the 13 bytes
        // of IHDR take at from 8 to 33.
        at += 12 + static_cast<size_t>(length);
    }
    return types;
}

TEST(PngWriterTest, Rgb565FrameReadsBackWithWidenedChannels) {
    // Pure red, green, blue, white and black, then a mid grey, in a 3x2 frame with padded rows.
    const uint16_t pixels[2][4] = {{0xF800, 0x07E0, 0x001F, 0xBEEF}, {0xFFFF, 0x0000, 0x8410, 0xDEAD}};
    // Rows are 8 bytes apart but only three pixels, 6 bytes, belong to the picture, so 0xBEEF and
    // 0xDEAD must not turn up in the result.
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels), 3, 2, 8, 16};
    Decoded decoded = decodeWithLibpng(platform::encodePng(platform::frameImage(frame)), PNG_FORMAT_RGB);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, 3u);
    EXPECT_EQ(decoded.height, 2u);
    // Widening repeats a channel's high bits in the low ones. For 0x8410 the channels are 16, 32
    // and 16: 16 * 8 + 16 / 4 = 132, and 32 * 4 + 32 / 16 = 130.
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                                    255, 255, 255, 0, 0, 0, 132, 130, 132}));
}

TEST(PngWriterTest, Xrgb8888FrameReadsBackExactly) {
    const uint32_t pixels[2] = {0xFF123456, 0x00ABCDEF};
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels), 2, 1, 8, 32};
    Decoded decoded = decodeWithLibpng(platform::encodePng(platform::frameImage(frame)), PNG_FORMAT_RGB);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}));
}

TEST(PngWriterTest, AScreenSizedFrameReadsBackWhole) {
    std::vector<uint16_t> pixels(480 * 800);
    // The multiplier is odd, so the low 16 bits take all 65536 values before they repeat.
    for (size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = static_cast<uint16_t>(index * 2654435761u);
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels.data()), 480, 800, 960, 16};
    Decoded decoded = decodeWithLibpng(platform::encodePng(platform::frameImage(frame)), PNG_FORMAT_RGB);
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(decoded.pixels.size(), 480u * 800u * 3u);
    for (size_t index : {size_t{0}, size_t{12345}, pixels.size() - 1}) {
        uint16_t pixel = pixels[index];
        // Shifting away the filled-in low bits leaves the original channel value, whatever the
        // widening put there.
        EXPECT_EQ(decoded.pixels[index * 3] >> 3, pixel >> 11) << index;
        EXPECT_EQ(decoded.pixels[index * 3 + 1] >> 2, (pixel >> 5) & 0x3F) << index;
        EXPECT_EQ(decoded.pixels[index * 3 + 2] >> 3, pixel & 0x1F) << index;
    }
}

TEST(PngWriterTest, RgbaImageKeepsItsAlpha) {
    platform::PngImage image;
    image.width = 2;
    image.height = 1;
    image.kind = platform::PngImage::Kind::Rgba;
    // The first pixel is fully transparent and must still keep its colour 1, 2, 3.
    image.pixels = {1, 2, 3, 0, 200, 100, 50, 128};
    Decoded decoded = decodeWithLibpng(platform::encodePng(image), PNG_FORMAT_RGBA);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.pixels, image.pixels);
}

// The game's palette swap writes a font's colours over the PLTE chunk it finds right after the
// header, and transparency comes from tRNS: both must stand where it looks.
TEST(PngWriterTest, PaletteImageHasItsPaletteRightAfterTheHeaderAndTransparencyInTrns) {
    platform::PngImage image;
    image.width = 3;
    image.height = 2;
    image.kind = platform::PngImage::Kind::Palette;
    // Entries are 0xAARRGGBB: 0x80FF0000 is red at alpha 0x80, which the file has to split between
    // PLTE and tRNS.
    image.palette = {0x00000000u, 0x80FF0000u, 0xFF00FF00u};
    image.pixels = {0, 1, 2, 2, 1, 0};
    const std::vector<uint8_t> png = platform::encodePng(image);
    EXPECT_EQ(chunkTypes(png), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    Decoded decoded = decodeWithLibpng(png, PNG_FORMAT_RGBA);
    ASSERT_TRUE(decoded.ok);
    const std::vector<uint8_t> transparent = {0, 0, 0, 0}, halfRed = {255, 0, 0, 0x80},
                               green = {0, 255, 0, 255};
    std::vector<uint8_t> expected;
    for (const auto* pixel : {&transparent, &halfRed, &green, &green, &halfRed, &transparent})
        expected.insert(expected.end(), pixel->begin(), pixel->end());
    EXPECT_EQ(decoded.pixels, expected);

    // An opaque palette needs no tRNS.
    image.palette = {0xFF000000u, 0xFFFFFFFFu, 0xFF0000FFu};
    EXPECT_EQ(chunkTypes(platform::encodePng(image)),
              (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
}

TEST(PngWriterTest, MalformedImagesAndFramesGiveNothing) {
    platform::PngImage noPixels;
    EXPECT_TRUE(platform::encodePng(noPixels).empty());
    platform::PngImage shortRows;
    shortRows.width = 2;
    shortRows.height = 2;
    // Two by two pixels at three bytes each need 12 bytes, so one is missing.
    shortRows.pixels.assign(11, 0);
    EXPECT_TRUE(platform::encodePng(shortRows).empty());
    platform::PngImage noPalette;
    noPalette.width = 1;
    noPalette.height = 1;
    noPalette.kind = platform::PngImage::Kind::Palette;
    noPalette.pixels = {0};
    EXPECT_TRUE(platform::encodePng(noPalette).empty());
    // A pixel is one byte and can reach 256 entries, so 257 are too many.
    noPalette.palette.assign(257, 0xFF000000u);
    EXPECT_TRUE(platform::encodePng(noPalette).empty());

    uint32_t pixel = 0;
    // Each of these three frames has one fault: no pixels, a width of zero, a depth of 24. What
    // frameImage makes of them must be an image that encodePng refuses.
    EXPECT_TRUE(platform::encodePng(platform::frameImage({nullptr, 1, 1, 4, 32})).empty());
    EXPECT_TRUE(
        platform::encodePng(platform::frameImage({reinterpret_cast<uint8_t*>(&pixel), 0, 1, 4, 32})).empty());
    EXPECT_TRUE(
        platform::encodePng(platform::frameImage({reinterpret_cast<uint8_t*>(&pixel), 1, 1, 4, 24})).empty());
    // This frame is well formed, so the failure comes from the folder that does not exist.
    EXPECT_FALSE(platform::writeFramePng("/nonexistent/folder/x.png",
                                         {reinterpret_cast<uint8_t*>(&pixel), 1, 1, 4, 32}));
}

}  // namespace
