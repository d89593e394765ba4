// The byte-level decoder (chunks, filters, pixel expansion) against libpng, once with zlib as the
// inflate step (so that a fault is placed in the decoder or in our inflate stream) and once with ours.
#include <gtest/gtest.h>

#include "host/graphics/PngChunkReader.h"
#include "host/graphics/PngDecoder.h"
#include "host/graphics/PngFilters.h"
#include "host/graphics/PngRaster.h"
#include "tests/graphics/png/PngTestCodec.h"

using namespace pngtest;

namespace {

void expectSameRaster(const std::optional<PngRaster>& expected, const std::optional<PngRaster>& actual,
                      const char* what) {
    EXPECT_EQ(expected.has_value(), actual.has_value()) << what;
    if (expected && actual) {
        EXPECT_EQ(expected->pixels, actual->pixels) << what;
        EXPECT_EQ(expected->opaque, actual->opaque) << what;
    }
}

// Decodes with zlib as the inflate step and, for comparison, with our own inflate stream and with
// the row routines of every instruction set this processor runs: all must give the same pixels.
std::optional<PngRaster> decodeFile(const Bytes& file) {
    if (file.size() < 8) return std::nullopt;
    PngMemorySource source(file.data() + 8, file.size() - 8);
    std::optional<PngChunks> chunks = readPngChunks(source);
    if (!chunks) return std::nullopt;
    std::optional<PngRaster> withZlib = decodePngRaster(*chunks, inflateWithZlib);
    expectSameRaster(withZlib, decodePngRaster(*chunks, inflatePngData), "our inflate");
    for (PngInstructionSet set :
         {PngInstructionSet::plain, PngInstructionSet::sse2, PngInstructionSet::ssse3}) {
        if (pngInstructionSetAvailable(set))
            expectSameRaster(withZlib, decodePngRaster(*chunks, inflateWithZlib, set), "instruction set");
    }
    return withZlib;
}

bool referenceIsOpaque(const ReferenceImage& image) {
    for (uint32_t pixel : image.pixels) {
        if (pixel >> 24 != 0xFF) return false;
    }
    return true;
}

void expectSameAsLibpng(const Bytes& file, const std::string& what) {
    std::optional<ReferenceImage> reference = readPngWithLibpng(file);
    ASSERT_TRUE(reference) << what;
    std::optional<PngRaster> raster = decodeFile(file);
    ASSERT_TRUE(raster) << what;
    ASSERT_EQ(raster->width, reference->width) << what;
    ASSERT_EQ(raster->height, reference->height) << what;
    EXPECT_EQ(raster->opaque, referenceIsOpaque(*reference)) << what;
    for (size_t i = 0; i < reference->pixels.size(); ++i) {
        ASSERT_EQ(raster->pixels[i], reference->pixels[i])
            << what << " at x " << i % reference->width << " y " << i / reference->width;
    }
}

// The chunks of a file in order, as (type, data) pairs.
std::vector<std::pair<std::string, Bytes>> chunksOf(const Bytes& file) {
    std::vector<std::pair<std::string, Bytes>> chunks;
    size_t at = 8;
    while (at + 12 <= file.size()) {
        uint32_t length = uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 |
                          uint32_t{file[at + 2]} << 8 | file[at + 3];
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        chunks.emplace_back(type, Bytes(file.begin() + at + 8, file.begin() + at + 8 + length));
        at += 12 + length;
    }
    return chunks;
}

int chunkCount(const Bytes& file, const std::string& type) {
    int count = 0;
    for (const auto& chunk : chunksOf(file))
        count += chunk.first == type;
    return count;
}

// The filter type of every row, read from the inflated image data of a non-interlaced file.
std::vector<int> rowFilterTypes(const Bytes& file) {
    Bytes joined;
    uint32_t width = 0, height = 0;
    int channels = 0;
    for (const auto& [type, data] : chunksOf(file)) {
        if (type == "IDAT") joined.insert(joined.end(), data.begin(), data.end());
        if (type == "IHDR") {
            width = uint32_t{data[0]} << 24 | uint32_t{data[1]} << 16 | uint32_t{data[2]} << 8 | data[3];
            height = uint32_t{data[4]} << 24 | uint32_t{data[5]} << 16 | uint32_t{data[6]} << 8 | data[7];
            channels = channelsOf(data[9]);
        }
    }
    size_t stride = width * channels + 1;
    Bytes filtered(stride * height);
    inflateWithZlib(joined, false, filtered);
    std::vector<int> types;
    for (uint32_t y = 0; y < height; ++y)
        types.push_back(filtered[y * stride]);
    return types;
}

Bytes palette(int entries) {
    Bytes colours(3 * entries);
    for (int i = 0; i < 3 * entries; ++i)
        colours[i] = static_cast<uint8_t>(i * 37 + 11);
    return colours;
}

PngRecipe recipeFor(int colourType, int width, int height, int filters, uint32_t seed) {
    PngRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.colourType = colourType;
    recipe.filters = filters;
    int paletteSize = colourType == PNG_COLOR_TYPE_PALETTE ? 200 : 256;
    recipe.samples = patternSamples(width, height, channelsOf(colourType), seed, paletteSize);
    if (colourType == PNG_COLOR_TYPE_PALETTE) recipe.palette = palette(paletteSize);
    return recipe;
}

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{1, 1}, {7, 5}, {33, 17}, {1000, 3}, {3, 200}, {64, 64}};
const int kFilters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                        PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};

}  // namespace

TEST(PngRasterTest, EveryFilterColourTypeAndSizeMatchesLibpng) {
    const int colourTypes[] = {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_PALETTE};
    uint32_t seed = 1;
    for (int colourType : colourTypes) {
        for (int filters : kFilters) {
            for (Size size : kSizes) {
                PngRecipe recipe = recipeFor(colourType, size.width, size.height, filters, seed++);
                Bytes file = writePng(recipe);
                if (filters != PNG_ALL_FILTERS && size.height > 1) {
                    // libpng may start with a cheaper filter on the first row; the others are forced.
                    std::vector<int> used = rowFilterTypes(file);
                    for (size_t row = 1; row < used.size(); ++row) {
                        ASSERT_EQ(1 << (used[row] + 3), filters) << "row " << row;
                    }
                }
                expectSameAsLibpng(file, "colour type " + std::to_string(colourType) + " filters " +
                                             std::to_string(filters) + " size " + std::to_string(size.width) +
                                             "x" + std::to_string(size.height));
            }
        }
    }
}

TEST(PngRasterTest, PaletteTransparencyMatchesLibpngAndDecidesOpacity) {
    for (int filters : kFilters) {
        PngRecipe recipe = recipeFor(PNG_COLOR_TYPE_PALETTE, 45, 21, filters, 99);
        recipe.transparency = {0, 0x40, 0x80, 0xFF, 0xFE};
        expectSameAsLibpng(writePng(recipe), "tRNS, filters " + std::to_string(filters));
    }
    // Translucent entries that no pixel uses leave the image opaque; entries past the table are opaque.
    PngRecipe unused = recipeFor(PNG_COLOR_TYPE_PALETTE, 16, 4, PNG_FILTER_NONE, 5);
    for (uint8_t& index : unused.samples)
        index = static_cast<uint8_t>(3 + index % 100);
    unused.transparency = {0, 0x10, 0x20, 0xFF};
    std::optional<PngRaster> raster = decodeFile(writePng(unused));
    ASSERT_TRUE(raster);
    EXPECT_TRUE(raster->opaque);
    unused.samples[17] = 2;
    raster = decodeFile(writePng(unused));
    ASSERT_TRUE(raster);
    EXPECT_FALSE(raster->opaque);
    EXPECT_EQ(raster->pixels[17] >> 24, 0x20u);
}

TEST(PngRasterTest, AlphaOfAll255IsOpaqueAndAnyOtherAlphaIsNot) {
    PngRecipe recipe = recipeFor(PNG_COLOR_TYPE_RGB_ALPHA, 9, 9, PNG_ALL_FILTERS, 3);
    for (size_t i = 3; i < recipe.samples.size(); i += 4)
        recipe.samples[i] = 0xFF;
    std::optional<PngRaster> raster = decodeFile(writePng(recipe));
    ASSERT_TRUE(raster);
    EXPECT_TRUE(raster->opaque);
    recipe.samples[4 * 80 + 3] = 0xFE;
    raster = decodeFile(writePng(recipe));
    ASSERT_TRUE(raster);
    EXPECT_FALSE(raster->opaque);
}

TEST(PngRasterTest, SmallWindowsAndManyDataChunksMatchLibpng) {
    for (int windowBits : {8, 9, 10, 12}) {
        PngRecipe recipe = recipeFor(PNG_COLOR_TYPE_RGB_ALPHA, 120, 40, PNG_ALL_FILTERS, 7);
        recipe.windowBits = windowBits;
        recipe.idatBufferSize = 64;
        Bytes file = writePng(recipe);
        EXPECT_GT(chunkCount(file, "IDAT"), 5);
        expectSameAsLibpng(file, "window bits " + std::to_string(windowBits));
    }
    PngRecipe stored = recipeFor(PNG_COLOR_TYPE_RGB, 50, 50, PNG_FILTER_NONE, 8);
    stored.compressionLevel = 0;
    stored.idatBufferSize = 6;  // libpng's minimum: hundreds of chunks
    Bytes file = writePng(stored);
    EXPECT_GT(chunkCount(file, "IDAT"), 100);
    expectSameAsLibpng(file, "stored blocks in many chunks");
}

TEST(PngRasterTest, CgbiFileIsRawDeflateWithBlueFirst) {
    Bytes rows = {0, 0x56, 0x34, 0x12, 0x01, 0x02, 0x03};
    std::optional<PngRaster> raster = decodeFile(assemblePng(headerData(2, 1, 8, 2), rows, true));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0xFF123456u);
    EXPECT_EQ(raster->pixels[1], 0xFF030201u);
    // With alpha, the colours are swapped and the alpha stays.
    Bytes alphaRows = {0, 0x56, 0x34, 0x12, 0x80};
    raster = decodeFile(assemblePng(headerData(1, 1, 8, 6), alphaRows, true));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->pixels[0], 0x80123456u);
    EXPECT_FALSE(raster->opaque);
}

TEST(PngRasterTest, UnfilterByteFollowsThePngArithmetic) {
    // Two rows of 3 bytes, 1 byte per pixel, stride 4 (the filter byte of the second row between).
    struct Case {
        int filter;
        uint8_t stored;
        uint8_t expected;
    };
    // Upper row 10 20 30, left byte 100: a = 100, b = 20, c = 10.
    const Case cases[] = {
        {0, 5, 5}, {1, 5, 105}, {2, 5, 25}, {3, 5, 65}, {4, 5, 105}, {9, 5, 0}, {1, 200, 44},
    };
    for (const Case& c : cases) {
        uint8_t rows[7] = {10, 20, 30, 0, 100, c.stored, 0};
        EXPECT_EQ(unfilterPngByte(c.filter, rows, 1, 1, 1, 4), c.expected) << "filter " << c.filter;
        EXPECT_EQ(rows[5], c.filter == 9 ? c.stored : c.expected) << "filter " << c.filter;
    }
}

TEST(PngRasterTest, PaethTiesGoToLeftThenUp) {
    EXPECT_EQ(paethPredictor(0, 30, 10), 30);   // p = 20: pa 20, pb 10, pc 10: b before c
    EXPECT_EQ(paethPredictor(30, 0, 10), 30);   // p = 20: pa 10, pb 20, pc 10: a before c
    EXPECT_EQ(paethPredictor(10, 20, 15), 15);  // p = 15: pa 5, pb 5, pc 0: c nearest
    EXPECT_EQ(paethPredictor(40, 10, 0), 40);   // p = 50: pa 10, pb 40, pc 50: a nearest
    // The same ties through the row reconstruction: a row above of c, b and a row of a, x.
    uint8_t rows[5] = {10, 30, 0, 0, 1};
    EXPECT_EQ(unfilterPngByte(4, rows, 1, 1, 1, 3), 31);
}
