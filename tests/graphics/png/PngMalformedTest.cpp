// Files the decoder must refuse or survive: truncated, oversized, unsupported and inconsistent ones.
// zlib stands in for the inflate step.
#include <gtest/gtest.h>

#include "host/graphics/PngChunkReader.h"
#include "host/graphics/PngRaster.h"
#include "tests/graphics/png/PngTestCodec.h"

using namespace pngtest;

namespace {

std::optional<PngRaster> decodeFile(const Bytes& file) {
    if (file.size() < 8) return std::nullopt;
    PngMemorySource source(file.data() + 8, file.size() - 8);
    std::optional<PngChunks> chunks = readPngChunks(source);
    if (!chunks) return std::nullopt;
    return decodePngRaster(*chunks, inflateWithZlib);
}

Bytes smallTruecolourFile() {
    PngRecipe recipe;
    recipe.width = 13;
    recipe.height = 9;
    recipe.colourType = PNG_COLOR_TYPE_RGB;
    recipe.idatBufferSize = 40;
    recipe.samples = patternSamples(13, 9, 3, 4);
    return writePng(recipe);
}

bool isAllBlackOpaque(const PngRaster& raster) {
    if (!raster.opaque) return false;
    for (uint32_t pixel : raster.pixels) {
        if (pixel != 0) return false;
    }
    return true;
}

}  // namespace

TEST(PngMalformedTest, TruncatedFileIsRefusedOrComplete) {
    Bytes file = smallTruecolourFile();
    std::optional<PngRaster> whole = decodeFile(file);
    ASSERT_TRUE(whole);
    // The IEND chunk takes the last 12 bytes; cutting it off or before it must never give stale
    // pixels: either no image, or (cut exactly between chunks after all image data) the whole image.
    for (size_t cut = 8; cut < file.size(); ++cut) {
        Bytes truncated(file.begin(), file.begin() + cut);
        std::optional<PngRaster> raster = decodeFile(truncated);
        if (raster) {
            EXPECT_GE(cut, file.size() - 12) << "cut at " << cut;
            EXPECT_EQ(raster->pixels, whole->pixels) << "cut at " << cut;
        }
    }
}

TEST(PngMalformedTest, UnusableHeadersGiveNoImage) {
    struct Case {
        const char* what;
        Bytes header;
    };
    const Case cases[] = {
        {"width 0", headerData(0, 5, 8, 2)},
        {"height 0", headerData(5, 0, 8, 2)},
        {"negative width", headerData(0x80000000u, 5, 8, 2)},
        {"huge area", headerData(0x10000, 0x10000, 8, 6)},
        {"both sides beyond 31 bits", headerData(0xF8FF0FFC, 0xFFFFFF08, 8, 2)},
        {"just over the pixel cap", headerData(4097, 4096, 8, 2)},
        {"bit depth 16", headerData(2, 2, 16, 2)},
        {"bit depth 4", headerData(2, 2, 4, 3)},
        {"interlaced", headerData(2, 2, 8, 2, 1)},
        {"short header chunk", Bytes{0, 0, 0, 2, 0, 0, 0, 2, 8}},
    };
    Bytes rows(2 * 7, 0);
    for (const Case& c : cases) {
        EXPECT_FALSE(decodeFile(assemblePng(c.header, rows))) << c.what;
    }
    // A file without a header chunk.
    Bytes noHeader = pngSignature();
    appendChunk(noHeader, "IDAT", deflateWithZlib(rows, false));
    appendChunk(noHeader, "IEND", {});
    EXPECT_FALSE(decodeFile(noHeader));
}

TEST(PngMalformedTest, OtherColourTypesAndPaletteWithoutPlteGiveBlackOpaqueImage) {
    for (uint8_t colourType : {0, 4, 3, 7, 255}) {
        std::optional<PngRaster> raster =
            decodeFile(assemblePng(headerData(3, 2, 8, colourType), Bytes(8, 0x77)));
        ASSERT_TRUE(raster) << int{colourType};
        EXPECT_EQ(raster->width, 3);
        EXPECT_EQ(raster->height, 2);
        EXPECT_TRUE(isAllBlackOpaque(*raster)) << int{colourType};
    }
}

TEST(PngMalformedTest, ShortImageDataOrUnknownFilterGivesNoImage) {
    Bytes rows = {0, 1, 2, 3, 0, 4, 5, 6};
    EXPECT_TRUE(decodeFile(assemblePng(headerData(1, 2, 8, 2), rows)));
    EXPECT_FALSE(decodeFile(assemblePng(headerData(1, 3, 8, 2), rows)));
    Bytes badFilter = {0, 1, 2, 3, 5, 4, 5, 6};
    EXPECT_FALSE(decodeFile(assemblePng(headerData(1, 2, 8, 2), badFilter)));
    Bytes noData = pngSignature();
    appendChunk(noData, "IHDR", headerData(1, 1, 8, 2));
    appendChunk(noData, "IEND", {});
    EXPECT_FALSE(decodeFile(noData));
}

// Image data cannot hold more than 1032 bytes per compressed byte: a header asking for more rows than
// that is refused whatever the colour type, also the ones that draw black without reading the data,
// while the most compressible rows (zeros, a byte per pixel) still decode.
TEST(PngMalformedTest, AHeaderLargerThanItsImageDataCanHoldIsRefused) {
    const Bytes palette = {1, 2, 3};
    for (uint8_t colourType : {0, 2, 3, 6}) {
        EXPECT_FALSE(decodeFile(assemblePng(headerData(4000, 4000, 8, colourType), Bytes(8, 0), false,
                                            colourType == 3 ? palette : Bytes{})))
            << int{colourType};
    }
    const uint32_t width = 4096, height = 1024;
    std::optional<PngRaster> zeros = decodeFile(
        assemblePng(headerData(width, height, 8, 3), Bytes(size_t{width + 1} * height, 0), false, palette));
    ASSERT_TRUE(zeros);
    EXPECT_EQ(zeros->pixels[0], 0xFF010203u);
}

TEST(PngMalformedTest, ChunkLongerThanTheDataIsRefused) {
    Bytes file = pngSignature();
    appendChunk(file, "IHDR", headerData(1, 1, 8, 2));
    appendBigEndian32(file, 0x7FFFFFF0u);  // an IDAT that claims almost 2 GB
    file.insert(file.end(), {'I', 'D', 'A', 'T', 1, 2, 3});
    EXPECT_FALSE(decodeFile(file));
    Bytes overLimit = pngSignature();
    appendChunk(overLimit, "IHDR", headerData(1, 1, 8, 2));
    appendBigEndian32(overLimit, 0x80000000u);
    overLimit.insert(overLimit.end(), {'t', 'E', 'X', 't'});
    EXPECT_FALSE(decodeFile(overLimit));
}

TEST(PngMalformedTest, PaletteTablesAreBoundedAndTheLastOneWins) {
    Bytes rows = {0, 0, 1, 2, 255};
    Bytes header = headerData(4, 1, 8, 3);
    Bytes file = pngSignature();
    appendChunk(file, "IHDR", header);
    appendChunk(file, "PLTE", {9, 9, 9});
    appendChunk(file, "tRNS", {0x10, 0x20});
    Bytes bigPalette(900, 0);
    for (size_t i = 0; i < bigPalette.size(); ++i)
        bigPalette[i] = static_cast<uint8_t>(i);
    appendChunk(file, "PLTE", bigPalette);  // more than 256 entries: the first 256 are used
    appendChunk(file, "tRNS", Bytes(300, 0xFF));
    appendChunk(file, "IDAT", deflateWithZlib(rows, false));
    appendChunk(file, "IEND", {});
    std::optional<PngRaster> raster = decodeFile(file);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0xFF000102u);
    EXPECT_EQ(raster->pixels[1], 0xFF030405u);
    EXPECT_EQ(raster->pixels[3], 0xFFFDFEFFu);  // entry 255: bytes 765..767
    EXPECT_TRUE(raster->opaque);
}

TEST(PngMalformedTest, IndexBeyondThePaletteLeavesThePixelAtZero) {
    Bytes rows = {0, 0, 1, 2, 200};
    std::optional<PngRaster> raster =
        decodeFile(assemblePng(headerData(4, 1, 8, 3), rows, false, {1, 2, 3, 4, 5, 6}, {0x80}));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0x80010203u);
    EXPECT_EQ(raster->pixels[1], 0xFF040506u);
    EXPECT_EQ(raster->pixels[2], 0u);
    EXPECT_EQ(raster->pixels[3], 0u);
    EXPECT_FALSE(raster->opaque);  // from entry 0, not from the missing entries
    raster = decodeFile(assemblePng(headerData(2, 1, 8, 3), {0, 1, 7}, false, {1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(raster);
    EXPECT_TRUE(raster->opaque);
}

TEST(PngMalformedTest, ZeroLengthChunksOtherThanTheEndAreSteppedOver) {
    Bytes rows = {0, 1, 2, 3};
    Bytes file = pngSignature();
    appendChunk(file, "IHDR", headerData(1, 1, 8, 2));
    appendChunk(file, "tEXt", {});
    appendChunk(file, "IDAT", {});
    appendChunk(file, "IDAT", deflateWithZlib(rows, false));
    appendChunk(file, "IEND", {});
    std::optional<PngRaster> raster = decodeFile(file);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0xFF010203u);
    // A bare zero length at the very end ends the chunks as "IEND" would.
    file.erase(file.end() - 8, file.end());
    raster = decodeFile(file);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0xFF010203u);
}

namespace {

// A source that gives a fixed prefix and then zero bytes without end.
class EndlessSource final : public PngByteSource {
public:
    explicit EndlessSource(Bytes prefix) : prefix_(std::move(prefix)) {}
    int32_t readBytes(uint8_t* into, int32_t count) override {
        for (int32_t i = 0; i < count; ++i, ++position_) {
            into[i] = position_ < prefix_.size() ? prefix_[position_] : 0;
        }
        return count;
    }
    size_t position() const { return position_; }

private:
    Bytes prefix_;
    size_t position_ = 0;
};

}  // namespace

TEST(PngMalformedTest, ImageDataBeyondTheCapIsRefusedBeforeItIsRead) {
    Bytes chunks;
    appendChunk(chunks, "IHDR", headerData(1, 1, 8, 2));
    appendBigEndian32(chunks, static_cast<uint32_t>(kPngMaxImageDataBytes) + 1);
    chunks.insert(chunks.end(), {'I', 'D', 'A', 'T'});
    EndlessSource source(chunks);
    EXPECT_FALSE(readPngChunks(source));
    EXPECT_LT(source.position(), chunks.size() + 16);
}
