// Frames written as PNG, read back with libpng; the checksums against zlib's.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "platform/PngWriter.h"

namespace {

struct Decoded {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Decoded decodeWithLibpng(const std::vector<uint8_t>& png) {
    Decoded decoded;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return decoded;
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) return decoded;
    decoded.ok = true;
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}

TEST(PngWriterTest, Rgb565FrameReadsBackWithWidenedChannels) {
    // Pure red, green, blue, white and black, then a mid grey, in a 3x2 frame with padded rows.
    const uint16_t pixels[2][4] = {{0xF800, 0x07E0, 0x001F, 0xBEEF}, {0xFFFF, 0x0000, 0x8410, 0xDEAD}};
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels), 3, 2, 8, 16};
    Decoded decoded = decodeWithLibpng(platform::encodePng(frame));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.width, 3u);
    EXPECT_EQ(decoded.height, 2u);
    EXPECT_EQ(decoded.rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                                 255, 255, 255, 0, 0, 0, 132, 130, 132}));
}

TEST(PngWriterTest, Xrgb8888FrameReadsBackExactly) {
    const uint32_t pixels[2] = {0xFF123456, 0x00ABCDEF};
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels), 2, 1, 8, 32};
    Decoded decoded = decodeWithLibpng(platform::encodePng(frame));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.rgb, (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}));
}

TEST(PngWriterTest, ScreenSizedFrameSpansManyStoredBlocks) {
    // 480 x 800 x 3 bytes is far more than one stored block of 65535 bytes.
    std::vector<uint16_t> pixels(480 * 800);
    for (size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = static_cast<uint16_t>(index * 2654435761u);
    platform::FrameView frame{reinterpret_cast<const uint8_t*>(pixels.data()), 480, 800, 960, 16};
    Decoded decoded = decodeWithLibpng(platform::encodePng(frame));
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(decoded.rgb.size(), 480u * 800u * 3u);
    for (size_t index : {size_t{0}, size_t{12345}, pixels.size() - 1}) {
        uint16_t pixel = pixels[index];
        EXPECT_EQ(decoded.rgb[index * 3] >> 3, pixel >> 11) << index;
        EXPECT_EQ(decoded.rgb[index * 3 + 1] >> 2, (pixel >> 5) & 0x3F) << index;
        EXPECT_EQ(decoded.rgb[index * 3 + 2] >> 3, pixel & 0x1F) << index;
    }
}

TEST(PngWriterTest, FramesWithoutPixelsOrWithAnotherDepthGiveNothing) {
    uint32_t pixel = 0;
    EXPECT_TRUE(platform::encodePng({nullptr, 1, 1, 4, 32}).empty());
    EXPECT_TRUE(platform::encodePng({reinterpret_cast<uint8_t*>(&pixel), 0, 1, 4, 32}).empty());
    EXPECT_TRUE(platform::encodePng({reinterpret_cast<uint8_t*>(&pixel), 1, 1, 4, 24}).empty());
    EXPECT_FALSE(
        platform::writePng("/nonexistent/folder/x.png", {reinterpret_cast<uint8_t*>(&pixel), 1, 1, 4, 32}));
}

TEST(PngWriterTest, ChecksumsAgreeWithZlib) {
    std::vector<uint8_t> data(100000);
    for (size_t index = 0; index < data.size(); ++index)
        data[index] = static_cast<uint8_t>(index * 7 + (index >> 9));
    for (size_t length : {size_t{0}, size_t{1}, size_t{5552}, size_t{5553}, data.size()}) {
        EXPECT_EQ(platform::crc32Of(data.data(), length), ::crc32(0, data.data(), static_cast<uInt>(length)));
        EXPECT_EQ(platform::adler32Of(data.data(), length),
                  ::adler32(1, data.data(), static_cast<uInt>(length)));
    }
}

}  // namespace
