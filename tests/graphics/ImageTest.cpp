// Images: blank images per display depth, conversion of 0xAARRGGBB pixels into each layout,
// getRGB, and the image's own Graphics.
#include <gtest/gtest.h>

#include <vector>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/ScreenPresenter.h"

namespace {

// Creates images in different ways and compares their raw stored elements with the 0xAARRGGBB
// values that getRGB gives back. Blank images take their depth from the current screen presenter,
// so a DisplayDepth must be alive while createMutableImage runs; it installs this stub, whose
// present does nothing. Images built from ARGB data or constructed directly are given their depth
// and need no presenter.
class FixedDepthPresenter : public ScreenPresenter {
public:
    explicit FixedDepthPresenter(int32_t bitCount) : bitCount_(bitCount) {}
    int32_t bitCount() override { return bitCount_; }
    void present(int32_t, int32_t, const void*) override {}

private:
    int32_t bitCount_;
};

// Installs a presenter for the current scope and removes it in the destructor, so a test that
// stops early cannot leave its depth to the next one. Two should not overlap: when the inner one
// ends there is no presenter, not the outer one's.
class DisplayDepth {
public:
    explicit DisplayDepth(int32_t bitCount) { setScreenPresenter(makeRef<FixedDepthPresenter>(bitCount)); }
    ~DisplayDepth() { setScreenPresenter(nullptr); }
};

// Depths 12 and 16 store 16 bits per pixel, the others 32. Where an element has bits above the
// colour, the preset sets some of them, such as 0xF000 above the twelve colour bits at depth 12.
// Depth 16 has none to spare and starts at 0.
TEST(Image, MutableImagesArePresetPerDepth) {
    struct Case {
        int32_t depth, bits;
        uint32_t fill;
    };
    const Case cases[] = {
        {12, 16, 0xF000}, {16, 16, 0}, {18, 32, 0x3F000000}, {24, 32, 0xFF000000}, {32, 32, 0xFF000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        DisplayDepth display(c.depth);
        Ref<Image> image = Image::createMutableImage(3, 2);
        EXPECT_EQ(image->getWidth(), 3);
        EXPECT_EQ(image->getHeight(), 2);
        EXPECT_EQ(image->getPixelDepth(), c.depth);
        EXPECT_EQ(image->bitsPerPixel(), c.bits);
        EXPECT_TRUE(image->isOpaque());
        EXPECT_TRUE(image->isMutable());
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(image->elementAt(x, y), c.fill);
        // Black, whatever the preset top bits.
        auto rgb = makeRef<IntArray>(6);
        image->getRGB(rgb, 0, 3, 0, 0, 3, 2);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(static_cast<uint32_t>((*rgb)[i]), 0xFF000000u);
    }
}

TEST(Image, ImpossibleSizesGiveAnEmptyImage) {
    DisplayDepth display(16);
    // 0x10000 by 0x10000 is 2^32 pixels, which wraps to 0 in 32 bits, so a size check must not
    // rely on a 32-bit product.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {-3, -3}, {0x10000, 0x10000}}) {
        Ref<Image> image = Image::createMutableImage(w, h);
        EXPECT_EQ(image->getWidth(), 0);
        EXPECT_EQ(image->getHeight(), 0);
        EXPECT_EQ(image->pixels(), nullptr);
        // Drawing it, or into it, does nothing.
        image->getGraphics()->fillRect(0, 0, 10, 10);
    }
}

TEST(Image, ArgbPixelsAreStoredInTheLayoutOfTheDepth) {
    struct Case {
        int32_t depth;
        uint32_t opaque, translucent;
    };
    const Case cases[] = {{16, 0x11AA, 0x100011AA},
                          {12, 0x0135, 0x08000135},
                          {18, 0x3F004355, 0x20004355},
                          {24, 0xFF123456, 0x80123456},
                          {32, 0xFF123456, 0x80123456}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // The two inputs differ only in alpha. On a translucent image 0x80 loses low bits as a
        // colour channel does: it becomes 0x10 at depth 16, 8 at depth 12 and 0x20 at depth 18,
        // stored from bit 24 up.
        uint32_t solid = 0xFF123456, half = 0x80123456;
        Ref<Image> opaque = Image::createFromArgb(&solid, 1, 1, c.depth, true);
        EXPECT_EQ(opaque->elementAt(0, 0), c.opaque);
        EXPECT_EQ(opaque->bitsPerPixel(), c.depth <= 16 ? 16 : 32);
        Ref<Image> translucent = Image::createFromArgb(&half, 1, 1, c.depth, false);
        EXPECT_EQ(translucent->elementAt(0, 0), c.translucent);
        EXPECT_EQ(translucent->bitsPerPixel(), 32);
        EXPECT_FALSE(translucent->isOpaque());
        EXPECT_FALSE(translucent->isMutable());
    }
}

// The expected values fit value * 255 / maximum, rounded down: at depth 16, red 2 of 31 gives 16 =
// 0x10 and alpha 0x10 of 31 gives 131 = 0x83. Repeating the high bits instead would make that
// alpha 0x84, so the two methods are not interchangeable. Opaque images report alpha 0xFF whatever
// the top byte of the element holds.
TEST(Image, GetRgbWidensEachChannel) {
    struct Case {
        int32_t depth;
        bool opaque;
        uint32_t element, argb;
    };
    const Case cases[] = {
        {16, true, 0x11AA, 0xFF103452},      {12, true, 0x0135, 0xFF113355},
        {18, true, 0x3F004355, 0xFF103455},  {24, true, 0x00123456, 0xFF123456},
        {24, false, 0x80123456, 0x80123456}, {16, false, 0x100011AA, 0x83103452},
        {12, false, 0x0F000FFF, 0xFFFFFFFF}, {18, false, 0x3F03FFFF, 0xFFFFFFFF},
        {16, true, 0xFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << std::hex << c.element);
        auto image = makeRef<Image>(1, 1, c.depth, c.opaque, false, c.element);
        auto rgb = makeRef<IntArray>(1);
        image->getRGB(rgb, 0, 1, 0, 0, 1, 1);
        EXPECT_EQ(static_cast<uint32_t>((*rgb)[0]), c.argb);
    }
}

TEST(Image, GetRgbCopiesRegionsWithOffsetAndScanLength) {
    std::vector<uint32_t> argb(12);
    for (uint32_t i = 0; i < 12; ++i)
        argb[i] = 0xFF000000 | i;
    Ref<Image> image = Image::createFromArgb(argb.data(), 4, 3, 24, true);
    auto rgb = makeRef<IntArray>(10);
    // Reads the 2 by 2 block at (1, 1), whose source indices y * 4 + x are 5, 6, 9 and 10. The
    // first row goes to offset 1 and the next one 5 slots later, so slots 1, 2, 6 and 7 are
    // filled.
    image->getRGB(rgb, 1, 5, 1, 1, 2, 2);
    EXPECT_EQ((*rgb)[0], 0);
    EXPECT_EQ(static_cast<uint32_t>((*rgb)[1]), 0xFF000005u);
    EXPECT_EQ(static_cast<uint32_t>((*rgb)[2]), 0xFF000006u);
    EXPECT_EQ(static_cast<uint32_t>((*rgb)[6]), 0xFF000009u);
    EXPECT_EQ(static_cast<uint32_t>((*rgb)[7]), 0xFF00000Au);
}

// One bad value rejects the whole copy, not just the part that does not fit. A 4 by 4 region needs
// 3 * 4 + 4 = 16 slots, one more than 15; offset 8 with scan length -5 puts the third row at -2.
// The image is white, so any copied pixel would be non-zero.
TEST(Image, GetRgbOutsideTheImageOrTheArrayCopiesNothing) {
    auto image = makeRef<Image>(4, 4, 24, true, false, 0xFFFFFFFF);
    struct Case {
        int32_t offset, scan, x, y, w, h, length;
    };
    const Case cases[] = {{0, 4, -1, 0, 2, 2, 16},        {0, 4, 3, 0, 2, 2, 16},  {0, 4, 0, 3, 2, 2, 16},
                          {0, 4, 0, 0, 4, 4, 15},         {-1, 4, 0, 0, 2, 2, 16}, {8, -5, 0, 0, 2, 3, 16},
                          {0, 4, 0, 0, 0x7FFFFFFF, 1, 16}};
    for (const Case& c : cases) {
        auto rgb = makeRef<IntArray>(c.length);
        image->getRGB(rgb, c.offset, c.scan, c.x, c.y, c.w, c.h);
        for (int32_t i = 0; i < c.length; ++i)
            EXPECT_EQ((*rgb)[i], 0);
    }
    image->getRGB(nullptr, 0, 1, 0, 0, 1, 1);
}

TEST(Image, GraphicsDrawsIntoTheImageInItsOwnFormat) {
    for (int32_t depth : {12, 16, 18, 24}) {
        SCOPED_TRACE(depth);
        auto opaque = makeRef<Image>(4, 4, depth, true, true, 0);
        Ref<Graphics> g = opaque->getGraphics();
        EXPECT_TRUE(g->nativeFormat());
        EXPECT_EQ(g->depth(), depth);
        EXPECT_EQ(g->getSurfaceWidth(), 4);
        g->setColor(0x123456);
        g->fillRect(1, 1, 1, 1);
        EXPECT_EQ(opaque->elementAt(1, 1), PixelFormat::packColor(depth, 0x123456));
        EXPECT_NE(opaque->getGraphics(), g);  // a new Graphics every time

        auto translucent = makeRef<Image>(4, 4, depth, false, false, 0);
        Ref<Graphics> alpha = translucent->getGraphics();
        EXPECT_FALSE(alpha->nativeFormat());
        alpha->setColor(0x123456);
        alpha->fillRect(0, 0, 1, 1);
        // setColor supplies no alpha, so a fill in a translucent image is stored fully opaque, as
        // if 0xFF123456 had been converted.
        EXPECT_EQ(translucent->elementAt(0, 0), PixelFormat::argbToAlphaFormat(depth, 0xFF123456));
    }
}

TEST(Image, UnknownDisplayDepthStillGivesAnImageThatDrawsNothing) {
    DisplayDepth display(0);
    Ref<Image> image = Image::createMutableImage(2, 2);
    // The image reports depth 0 instead of falling back to a usable depth, and the fill must leave
    // its element at 0.
    EXPECT_EQ(image->getPixelDepth(), 0);
    image->getGraphics()->fillRect(0, 0, 2, 2);
    EXPECT_EQ(image->elementAt(0, 0), 0u);
}

}  // namespace
