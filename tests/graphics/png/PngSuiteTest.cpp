// Every image of the PngSuite through our decoder (our own inflate included). The ones it supports
// (8 bits per sample, not interlaced, truecolour, palette or truecolour with alpha) must give
// libpng's pixels; every other one, the deliberately corrupt x* files included, must be refused or
// decoded without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/graphics/PngDecoder.h"
#include "tests/graphics/png/PngTestCodec.h"

using namespace pngtest;

namespace {

std::filesystem::path suiteDirectory() {
    return std::filesystem::path(VESK_SOURCE_DIR) / "tests/fixtures/pngsuite";
}

Bytes readFile(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes as they are; a PNG signature itself contains CR LF. A file
    // that cannot be opened gives empty Bytes, not an error.
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<PngRaster> decodeWithOurs(const Bytes& file) {
    if (!isPngSignature(file)) return std::nullopt;
    // The subtraction needs at least 8 bytes: on a shorter file size() - 8 would wrap to a huge
    // count, so the signature check has to come first.
    PngMemorySource source(file.data() + 8, file.size() - 8);
    return decodePngPixels(source);
}

// Reads the chunks and decodes the raster as two calls, because the instruction set is an argument
// of decodePngRaster.
std::optional<PngRaster> decodeWithRowsOf(const Bytes& file, PngInstructionSet set) {
    if (!isPngSignature(file)) return std::nullopt;
    PngMemorySource source(file.data() + 8, file.size() - 8);
    std::optional<PngChunks> chunks = readPngChunks(source);
    if (!chunks) return std::nullopt;
    return decodePngRaster(*chunks, inflatePngData, set);
}

// Greyscale images, with or without alpha, are left out even at 8 bits: the decoder draws them
// black, so their pixels cannot be compared with libpng's.
bool isSupported(const ReferenceImage& image) {
    bool colourTypeSupported = image.colourType == PNG_COLOR_TYPE_RGB ||
                               image.colourType == PNG_COLOR_TYPE_PALETTE ||
                               image.colourType == PNG_COLOR_TYPE_RGB_ALPHA;
    return image.bitDepth == 8 && !image.interlaced && colourTypeSupported;
}

}  // namespace

TEST(PngSuiteTest, SupportedImagesMatchLibpngAndTheRestAreRefusedOrSurvived) {
    int matched = 0, refused = 0, survived = 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(suiteDirectory())) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    // The order of directory_iterator is unspecified; sorting makes failures come in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    // An empty or half-filled fixture directory would otherwise pass with little or nothing
    // compared.
    ASSERT_GT(files.size(), 150u);
    for (const auto& path : files) {
        std::string name = path.filename().string();
        Bytes file = readFile(path);
        std::optional<ReferenceImage> reference = readPngWithLibpng(file);
        std::optional<PngRaster> ours = decodeWithOurs(file);
        // The row routines of every instruction set this processor runs give the same pixels.
        for (PngInstructionSet set :
             {PngInstructionSet::plain, PngInstructionSet::sse2, PngInstructionSet::ssse3}) {
            if (!pngInstructionSetAvailable(set)) continue;
            std::optional<PngRaster> other = decodeWithRowsOf(file, set);
            // Fatal, because the pixel comparison below dereferences both results.
            ASSERT_EQ(other.has_value(), ours.has_value()) << name;
            if (other) {
                EXPECT_EQ(other->pixels, ours->pixels) << name;
            }
        }
        // An x* file is not compared even if libpng reads it.
        if (name[0] != 'x' && reference && isSupported(*reference)) {
            ASSERT_TRUE(ours) << name;
            ASSERT_EQ(ours->width, reference->width) << name;
            ASSERT_EQ(ours->height, reference->height) << name;
            EXPECT_EQ(ours->pixels, reference->pixels) << name;
            // Opacity is derived from libpng's pixels: a single alpha below 255, such as 0x80 in
            // 0x80010203, makes the image not opaque.
            bool opaque = std::all_of(reference->pixels.begin(), reference->pixels.end(),
                                      [](uint32_t pixel) { return pixel >> 24 == 0xFF; });
            EXPECT_EQ(ours->opaque, opaque) << name;
            ++matched;
        } else if (!ours) {
            ++refused;
        } else {
            // Counts 8-bit greyscale images as well as x* files that still decode.
            ++survived;
            // Whatever comes out is an image of the header's size.
            EXPECT_EQ(ours->pixels.size(), static_cast<size_t>(ours->width) * ours->height) << name;
        }
        // Separate from the branches above, so it also covers x* files whose header libpng could
        // read.
        if (reference && (reference->bitDepth != 8 || reference->interlaced)) {
            EXPECT_FALSE(ours) << name << ": a bit depth other than 8 or interlacing is refused";
        }
    }
    RecordProperty("matched", matched);
    std::printf("PngSuite: %d matched libpng, %d refused, %d survived\n", matched, refused, survived);
    // Without this floor, a reference reader that failed on each file would leave nothing compared
    // and the loop would still pass.
    EXPECT_GT(matched, 40);
}
