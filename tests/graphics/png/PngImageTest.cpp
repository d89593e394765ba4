// Decoded images: the pixel layout of every depth, getRGB, opacity, and the ways images are made
// from bytes, streams and resources. libpng's decoding is the reference; the depth layouts are
// written out here independently of the code under test.
#include <gtest/gtest.h>

#include "host/graphics/Image.h"
#include "host/graphics/ImageFactory.h"
#include "host/graphics/PngDecoder.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/graphics/png/PngTestCodec.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"
#include "tests/support/ArchiveBuilder.h"

using namespace pngtest;

namespace {

// Depth 32 is listed beside 24 although the two share one layout, so both decoder settings are
// checked against the same expectation.
const int kDepths[] = {12, 16, 18, 24, 32};

ByteArrayRef toByteArray(const Bytes& bytes) {
    auto array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    // The data pointer of an empty vector may be null, and memcpy must not be given a null pointer
    // even for a length of zero.
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

// A failed decode comes back as an empty Ref, so callers assert on the result before they use it.
Ref<Image> decodeAt(const Bytes& file, int depth) {
    return createImageFromStream(makeRef<ByteArrayInputStream>(toByteArray(file)), depth);
}

// The stored element of a 0xAARRGGBB pixel, by the layout table of decoded images.
uint32_t expectedElement(uint32_t argb, int depth, bool opaque) {
    uint32_t a = argb >> 24, r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    switch (depth) {
        case 12: {
            // Each channel keeps its top four bits: 0x12, 0x34, 0x56 become 1, 3, 5 and pack to
            // 0x135. Alpha starts at bit 24, not directly above the colour, so alpha 0x80 gives
            // 0x08000135.
            uint32_t colour = (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
            return opaque ? colour : (a >> 4) << 24 | colour;
        }
        case 16: {
            // Green keeps six bits and the other two five: 0x12, 0x34, 0x56 become 2, 13, 10, and
            // 2 << 11 \| 13 << 5 \| 10 is 0x11AA.
            uint32_t colour = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
            return opaque ? colour : (a >> 3) << 24 | colour;
        }
        case 18: {
            uint32_t colour = (r >> 2) << 12 | (g >> 2) << 6 | b >> 2;
            // Unlike depths 12 and 16, an opaque pixel still carries its alpha here, as the full
            // six-bit value 0x3F.
            return (opaque ? 0x3Fu : a >> 2) << 24 | colour;
        }
        default:
            return opaque ? 0xFF000000u | argb : argb;
    }
}

// getRGB's reading of a stored element: each channel of n bits widened as v * 255 / (2^n - 1).
uint32_t widen(uint32_t value, uint32_t bits) {
    // The division truncates, so a round trip can lose a little: five-bit 2 gives 510 / 31 = 16
    // (0x10), though it may have come from 0x12. Zero stays 0 and the largest n-bit value gives
    // exactly 255.
    return value * 255 / ((1u << bits) - 1);
}

uint32_t expectedRgb(uint32_t element, int depth, bool opaque) {
    uint32_t a, r, g, b;
    switch (depth) {
        case 12:
            a = widen(element >> 24 & 0xF, 4), r = widen(element >> 8 & 0xF, 4),
            g = widen(element >> 4 & 0xF, 4), b = widen(element & 0xF, 4);
            break;
        case 16:
            a = widen(element >> 24 & 0x1F, 5), r = widen(element >> 11 & 0x1F, 5),
            g = widen(element >> 5 & 0x3F, 6), b = widen(element & 0x1F, 5);
            break;
        case 18:
            a = widen(element >> 24 & 0x3F, 6), r = widen(element >> 12 & 0x3F, 6),
            g = widen(element >> 6 & 0x3F, 6), b = widen(element & 0x3F, 6);
            break;
        default:
            // Eight-bit channels need no widening, so only the alpha of an opaque image is forced.
            return opaque ? 0xFF000000u | (element & 0xFFFFFF) : element;
    }
    // Opaque elements of depths 12 and 16 have no alpha bits, so the value read into a is 0 for
    // them and must be replaced by 0xFF.
    return (opaque ? 0xFFu : a) << 24 | r << 16 | g << 8 | b;
}

// Reads the whole image with a scan length equal to its width, so rows follow each other without
// gaps and pixel (x, y) lands at y * width + x. The result is a copy that does not depend on the
// array's lifetime.
std::vector<uint32_t> rgbOf(Image& image) {
    auto rgb = makeRef<IntArray>(image.getWidth() * image.getHeight());
    image.getRGB(rgb, 0, image.getWidth(), 0, 0, image.getWidth(), image.getHeight());
    const auto* data = reinterpret_cast<const uint32_t*>(rgb->data());
    return std::vector<uint32_t>(data, data + rgb->elementCount());
}

Bytes onePixel(uint8_t colourType, const Bytes& samples) {
    // The leading 0 is the filter type of the single row (None), so the samples reach the decoder
    // as they are given.
    Bytes rows = {0};
    rows.insert(rows.end(), samples.begin(), samples.end());
    return assemblePng(headerData(1, 1, 8, colourType), rows);
}

uint32_t elementOf(const Ref<Image>& image) {
    return image->elementAt(0, 0);
}

}  // namespace

// The expected values are literals rather than results of expectedElement and expectedRgb, so a
// mistake in those helpers cannot hide here. The bits column shows that opaque pixels take 16 bits
// at depths 12 and 16 and 32 bits at the others.
TEST(PngImageTest, OpaqueTruecolourPixelInEveryDepth) {
    Bytes file = onePixel(2, {0x12, 0x34, 0x56});
    const struct {
        int depth;
        uint32_t element;
        int bits;
        uint32_t rgb;
    } cases[] = {{16, 0x11AA, 16, 0xFF103452},
                 {12, 0x0135, 16, 0xFF113355},
                 {18, 0x3F004355, 32, 0xFF103455},
                 {24, 0xFF123456, 32, 0xFF123456},
                 {32, 0xFF123456, 32, 0xFF123456}};
    for (const auto& c : cases) {
        Ref<Image> image = decodeAt(file, c.depth);
        ASSERT_TRUE(image) << c.depth;
        EXPECT_TRUE(image->isOpaque());
        EXPECT_FALSE(image->isMutable());
        EXPECT_EQ(image->getPixelDepth(), c.depth);
        EXPECT_EQ(image->bitsPerPixel(), c.bits) << c.depth;
        EXPECT_EQ(elementOf(image), c.element) << c.depth;
        EXPECT_EQ(rgbOf(*image)[0], c.rgb) << c.depth;
    }
}

TEST(PngImageTest, TranslucentPixelInEveryDepth) {
    Bytes file = onePixel(6, {0x12, 0x34, 0x56, 0x80});
    const struct {
        int depth;
        uint32_t element;
    } cases[] = {{16, 0x100011AA}, {12, 0x08000135}, {18, 0x20004355}, {24, 0x80123456}, {32, 0x80123456}};
    for (const auto& c : cases) {
        Ref<Image> image = decodeAt(file, c.depth);
        ASSERT_TRUE(image) << c.depth;
        EXPECT_FALSE(image->isOpaque());
        // Translucent pixels take 32 bits even at depths 12 and 16, because their alpha lies above
        // the low sixteen bits.
        EXPECT_EQ(image->bitsPerPixel(), 32);
        EXPECT_EQ(elementOf(image), c.element) << c.depth;
        EXPECT_EQ(rgbOf(*image)[0], expectedRgb(c.element, c.depth, false)) << c.depth;
    }
}

// The file has an alpha channel, yet the image must count as opaque: the alpha values decide, not
// the colour type. The element therefore equals that of the plain truecolour pixel.
TEST(PngImageTest, AlphaOf255EverywhereGivesSixteenBitPixelsAtDepth16) {
    Ref<Image> image = decodeAt(onePixel(6, {0x12, 0x34, 0x56, 0xFF}), 16);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isOpaque());
    EXPECT_EQ(image->bitsPerPixel(), 16);
    EXPECT_EQ(elementOf(image), 0x11AAu);
}

TEST(PngImageTest, GeneratedImagesMatchLibpngInEveryDepth) {
    struct Variant {
        int colourType;
        Bytes transparency;
        bool forceOpaqueAlpha;
    };
    const Variant variants[] = {{PNG_COLOR_TYPE_RGB, {}, false},
                                {PNG_COLOR_TYPE_RGB_ALPHA, {}, false},
                                {PNG_COLOR_TYPE_RGB_ALPHA, {}, true},
                                {PNG_COLOR_TYPE_PALETTE, {}, false},
                                {PNG_COLOR_TYPE_PALETTE, {0, 0x7F, 0xC0}, false}};
    uint32_t seed = 11;
    for (const Variant& variant : variants) {
        PngRecipe recipe;
        recipe.width = 37;
        recipe.height = 23;
        recipe.colourType = variant.colourType;
        recipe.samples = patternSamples(37, 23, channelsOf(variant.colourType), seed++);
        if (variant.colourType == PNG_COLOR_TYPE_PALETTE) {
            // 256 entries of three bytes, so every eight-bit index in the samples has a colour.
            recipe.palette.resize(768);
            // The cast wraps modulo 256, which scatters the values: i = 2 gives 309, stored as 53.
            for (size_t i = 0; i < 768; ++i)
                recipe.palette[i] = static_cast<uint8_t>(i * 151 + 7);
            // Transparency may be shorter than the palette; entries beyond the three listed alphas
            // are fully opaque.
            recipe.transparency = variant.transparency;
        }
        if (variant.forceOpaqueAlpha) {
            // Every fourth byte, starting at index 3, is the alpha of an RGBA sample.
            for (size_t i = 3; i < recipe.samples.size(); i += 4)
                recipe.samples[i] = 0xFF;
        }
        Bytes file = writePng(recipe);
        std::optional<ReferenceImage> reference = readPngWithLibpng(file);
        ASSERT_TRUE(reference);
        // Opacity is expected from the pixels libpng returns, which covers the RGBA variant with
        // alpha forced to 0xFF as well as palettes with transparency.
        bool opaque = std::all_of(reference->pixels.begin(), reference->pixels.end(),
                                  [](uint32_t pixel) { return pixel >> 24 == 0xFF; });
        for (int depth : kDepths) {
            std::string what =
                "colour type " + std::to_string(variant.colourType) + " depth " + std::to_string(depth);
            Ref<Image> image = decodeAt(file, depth);
            ASSERT_TRUE(image) << what;
            ASSERT_EQ(image->getWidth(), 37);
            ASSERT_EQ(image->getHeight(), 23);
            EXPECT_EQ(image->isOpaque(), opaque) << what;
            std::vector<uint32_t> rgb = rgbOf(*image);
            // Folding 32 onto 24 also makes the exact comparison after the pixel loop run for both
            // depths.
            int layoutDepth = depth == 32 ? 24 : depth;
            for (int i = 0; i < 37 * 23; ++i) {
                uint32_t element = expectedElement(reference->pixels[i], layoutDepth, opaque);
                // The running index is split into column and row: pixel 40 is at (3, 1).
                ASSERT_EQ(image->elementAt(i % 37, i / 37), element) << what << " pixel " << i;
                ASSERT_EQ(rgb[i], expectedRgb(element, layoutDepth, opaque)) << what << " pixel " << i;
            }
            // Nothing is rounded away at eight bits per channel, so getRGB must return libpng's
            // pixels unchanged. The narrower depths cannot pass this check in general.
            if (layoutDepth == 24) {
                EXPECT_EQ(rgb, reference->pixels) << what;
            }
        }
    }
}

TEST(PngImageTest, UnsupportedColourTypeGivesBlackOpaqueImageOfTheHeaderSize) {
    // Colour type 0 is greyscale. The 18 bytes are the size of three rows of one filter byte and
    // five samples, and they are non-zero so that black cannot simply be the stored samples.
    Ref<Image> image = decodeAt(assemblePng(headerData(5, 3, 8, 0), Bytes(18, 0x90)), 24);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 5);
    EXPECT_EQ(image->getHeight(), 3);
    EXPECT_TRUE(image->isOpaque());
    for (uint32_t pixel : rgbOf(*image))
        EXPECT_EQ(pixel, 0xFF000000u);
}

TEST(PngImageTest, NotAPngOrTruncatedGivesNoImage) {
    Bytes file = onePixel(2, {1, 2, 3});
    Bytes notPng = file;
    // Changes the second byte of the PNG signature, leaving the rest of the file intact.
    notPng[1] = 'Q';
    EXPECT_FALSE(decodeAt(notPng, 24));
    // Five bytes end inside the eight-byte signature; the 30 bytes tried next end inside the
    // checksum of the header chunk, which is complete only at byte 33.
    EXPECT_FALSE(decodeAt(Bytes(file.begin(), file.begin() + 5), 24));
    EXPECT_FALSE(decodeAt(Bytes(file.begin(), file.begin() + 30), 24));
    EXPECT_FALSE(createImageFromStream(nullptr));
}

TEST(PngImageTest, ImageFromBytesReadsTheFirstLengthBytes) {
    Bytes file = onePixel(2, {1, 2, 3});
    Bytes padded = file;
    // The trailing bytes are not PNG data; the length argument has to keep them out of the
    // decoding.
    padded.insert(padded.end(), 100, 0xEE);
    Ref<Image> image = createImageFromBytes(toByteArray(padded), 0, static_cast<int32_t>(file.size()));
    ASSERT_TRUE(image);
    EXPECT_EQ(rgbOf(*image)[0], 0xFF010203u);  // no screen yet: made in depth 24
    // The closing IEND chunk takes 12 bytes, so 13 fewer also cuts into the chunk before it, and
    // no image results.
    EXPECT_FALSE(createImageFromBytes(toByteArray(padded), 0, static_cast<int32_t>(file.size()) - 13));
    EXPECT_FALSE(createImageFromBytes(nullptr, 0, 10));
}

TEST(PngImageTest, ImageFromResourceReadsTheArchiveEntry) {
    TemporaryInstallFolder folder;
    archive::ArchiveBuilder builder;
    builder.addEntry(u"pic.png", onePixel(6, {0x12, 0x34, 0x56, 0x80}));
    // This entry exists but holds only the first half of the signature, so its failure comes from
    // decoding, while missing.png fails at the lookup.
    builder.addEntry(u"broken.png", Bytes{0x89, 'P', 'N', 'G'});
    ASSERT_TRUE(builder.writeTo(folder.file("vesk.res")));
    // The requested name starts with a slash although the entry was added without one; both must
    // lead to the same entry.
    Ref<Image> image = createImageFromResource(String::fromUtf8("/pic.png"));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isOpaque());
    EXPECT_EQ(image->getWidth(), 1);
    EXPECT_FALSE(createImageFromResource(String::fromUtf8("/missing.png")));
    EXPECT_FALSE(createImageFromResource(String::fromUtf8("/broken.png")));
}
