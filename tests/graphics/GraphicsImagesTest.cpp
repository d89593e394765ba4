// Graphics image and RGB drawing: the eight transforms, anchors, clipping, alpha blending at every
// depth, and regions or arrays that do not fit.
#include <gtest/gtest.h>

#include <random>

#include "host/graphics/Anchor.h"
#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "tests/graphics/TestSurface.h"

namespace {

// An opaque image whose element at (x, y) is a distinct small value (fits 12 bits).
Ref<Image> numberedImage(int32_t width, int32_t height, int32_t depth) {
    // Elements are written straight into the image's storage, so on a native surface a drawn pixel
    // can be compared with these numbers without any colour conversion.
    auto image = makeRef<Image>(width, height, depth, true, false, 0);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Numbering runs row by row from 1. In a 6 by 5 image (0, 0) holds 1, (1, 1) holds 1 +
            // 6 + 1 = 8 and the last element holds 30. A wrong row, column or mirror therefore
            // shows up as a different number.
            uint32_t value = static_cast<uint32_t>(1 + y * width + x);
            // The element width follows the image's own storage, not the depth argument, so the
            // index counts pixels in either branch.
            if (image->bitsPerPixel() == 16) {
                image->pixels16()[y * width + x] = static_cast<uint16_t>(value);
            } else {
                image->pixels32()[y * width + x] = value;
            }
        }
    }
    return image;
}

// The source pixel that destination (i, j) of a drawn region takes, by transform.
std::pair<int32_t, int32_t> sourceOf(int32_t transform, int32_t i, int32_t j, int32_t sx, int32_t sy,
                                     int32_t w, int32_t h) {
    // The cases follow the bits of the transform: 1 mirrors the source rows, 2 mirrors the source
    // columns and 4 swaps the axes, so that i walks down the source. With sx = sy = 1, w = 4, h =
    // 3 and transform 5, destination (0, 0) takes source (1, 3) and destination (2, 3) takes (4,
    // 1).
    switch (transform) {
        case 0:
            return {sx + i, sy + j};
        case 1:
            return {sx + i, sy + h - 1 - j};
        case 2:
            return {sx + w - 1 - i, sy + j};
        case 3:
            return {sx + w - 1 - i, sy + h - 1 - j};
        case 4:
            return {sx + j, sy + i};
        case 5:
            return {sx + j, sy + h - 1 - i};
        case 6:
            return {sx + w - 1 - j, sy + i};
        // Stands for transform 7, both mirrors with swapped axes. The caller passes 0 to 7 only.
        default:
            return {sx + w - 1 - j, sy + h - 1 - i};
    }
}

// Holds no state; it exists so that the tests below can run once per depth, which they read with
// GetParam().
class OpaqueImages : public ::testing::TestWithParam<int32_t> {};
// The name generator puts the depth into the test name, such as depth16, where the default would
// be a bare index.
INSTANTIATE_TEST_SUITE_P(Depths, OpaqueImages, ::testing::Values(12, 16, 18, 24, 32),
                         [](const auto& info) { return "depth" + std::to_string(info.param); });

TEST_P(OpaqueImages, EveryTransformTakesTheSourcePixelOfTheTable) {
    const int32_t depth = GetParam();
    // The region covers columns 1 to 4 and rows 1 to 3 of a 6 by 5 image, which leaves a border of
    // one pixel on each side. A read that is off by one lands on a valid but different number and
    // fails the comparison.
    Ref<Image> image = numberedImage(6, 5, depth);
    const int32_t sx = 1, sy = 1, w = 4, h = 3;
    for (int32_t transform = 0; transform < 8; ++transform) {
        SCOPED_TRACE(transform);
        // A fresh surface per transform keeps the count of written pixels to this one drawing.
        TestSurface surface(16, 16, {depth, true});
        surface.g().drawRegion(image, sx, sy, w, h, transform, 2, 3, 0);
        // Transforms 4 to 7 turn the region, so the 4 by 3 source is drawn 3 wide and 4 high.
        const int32_t drawnW = transform & 4 ? h : w, drawnH = transform & 4 ? w : h;
        // The area is 12 pixels whether turned or not. Together with the loop below, which checks
        // 12 positions, this rules out stray pixels beside the rectangle.
        EXPECT_EQ(surface.written().size(), static_cast<size_t>(w * h));
        for (int32_t j = 0; j < drawnH; ++j) {
            for (int32_t i = 0; i < drawnW; ++i) {
                auto [x, y] = sourceOf(transform, i, j, sx, sy, w, h);
                EXPECT_EQ(surface.at(2 + i, 3 + j), image->elementAt(x, y)) << i << "," << j;
            }
        }
        EXPECT_TRUE(surface.guardsIntact());
    }
}

// A translucent image with every alpha from 0 to full and distinct colours.
Ref<Image> translucentImage(int32_t width, int32_t height, int32_t depth) {
    std::vector<uint32_t> argb(static_cast<size_t>(width * height));
    // 37 is odd, so the alpha repeats only after 256 pixels: 0, 37, 74 and so on, with pixel 7
    // giving 259 - 256 = 3. Each step also adds 1 to red, 3 to green and 5 to blue. In the 7 by 6
    // image used below, the last pixel (i = 41) is 0xED297BCD, so no channel has carried into the
    // next.
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = static_cast<uint32_t>(i * 37 % 256) << 24 | (i * 0x10305u);
    return Image::createFromArgb(argb.data(), width, height, depth, false);
}

// Drawing with a clip keeps every pixel where the uncut drawing puts it, for opaque and translucent
// images on native and alpha-format surfaces, under every transform and anchor.
TEST_P(OpaqueImages, ClippedRegionsKeepEveryPixelWhereTheUncutDrawingPutsIt) {
    const int32_t depth = GetParam();
    // The fixed seed makes a run repeatable, so the trial number in a failure message is enough to
    // find the case again with the same standard library.
    std::mt19937 random(41);
    // Positions reach past the 16 by 16 surface on both sides. A region may also be too tall for
    // the image: sy = 3 with h = 4 needs 7 rows of 6. Nothing is drawn then on either surface, and
    // the comparison still holds. Anchor bits include contradictory mixes, since the test only
    // asks that both drawings agree.
    std::uniform_int_distribution<int32_t> position(-8, 16), clipStart(0, 12), clipSize(0, 12), source(0, 3),
        size(1, 4), transform(0, 7), anchorBits(0, 127);
    for (bool opaqueImage : {true, false}) {
        Ref<Image> image = opaqueImage ? numberedImage(7, 6, depth) : translucentImage(7, 6, depth);
        for (bool nativeSurface : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "opaque image " << opaqueImage << " native surface " << nativeSurface);
            for (int trial = 0; trial < 600; ++trial) {
                // Declarators in one declaration are initialised from left to right, so the order
                // in which numbers are drawn is fixed. Reordering them changes what each trial
                // tests.
                int32_t sx = source(random), sy = source(random), w = size(random), h = size(random),
                        t = transform(random);
                int32_t x = position(random), y = position(random), anchor = anchorBits(random);
                int32_t cx = clipStart(random), cy = clipStart(random), cw = clipSize(random),
                        ch = clipSize(random);
                // The uncut drawing is the reference. Both surfaces share size, format,
                // translation and starting background, so blended pixels can be compared too.
                TestSurface whole(16, 16, {depth, nativeSurface});
                whole.g().translate(1, -1);
                whole.g().drawRegion(image, sx, sy, w, h, t, x, y, anchor);
                TestSurface clipped(16, 16, {depth, nativeSurface});
                clipped.g().translate(1, -1);
                // The clip is given in translated coordinates. Taking the (1, -1) translation back
                // out makes it start at (cx, cy) on the surface, which is what the inClip test
                // assumes.
                clipped.g().setClip(cx - 1, cy + 1, cw, ch);
                clipped.g().drawRegion(image, sx, sy, w, h, t, x, y, anchor);
                for (int32_t py = 0; py < 16; ++py) {
                    for (int32_t px = 0; px < 16; ++px) {
                        // The clip is half open: cx = 4 with cw = 3 admits columns 4, 5 and 6. A
                        // width or height of 0 admits nothing, so the whole surface must still be
                        // background.
                        bool inClip = px >= cx && px < cx + cw && py >= cy && py < cy + ch;
                        ASSERT_EQ(clipped.at(px, py), inClip ? whole.at(px, py) : clipped.background())
                            << "trial " << trial << " at " << px << "," << py;
                    }
                }
                ASSERT_TRUE(clipped.guardsIntact() && whole.guardsIntact());
            }
        }
    }
}

TEST(GraphicsImage, AnchorsPlaceTheDrawnRectangle) {
    // Elements 1 and 15 sit in opposite corners, so finding both at the expected places, with 15
    // pixels written, fixes the rectangle.
    Ref<Image> image = numberedImage(5, 3, 24);
    struct Case {
        int32_t anchor, left, top;
    };
    // Centring subtracts half the size rounded down: 10 - 5 / 2 = 8 and 10 - 3 / 2 = 9. RIGHT and
    // BOTTOM subtract the full size, giving 5 and 7. RIGHT with HCENTER applies both shifts, 10 -
    // 5 - 2 = 3, while BASELINE moves nothing.
    const Case cases[] = {{0, 10, 10},
                          {Anchor::LEFT | Anchor::TOP, 10, 10},
                          {Anchor::BASELINE, 10, 10},
                          {Anchor::HCENTER | Anchor::VCENTER, 8, 9},
                          {Anchor::RIGHT | Anchor::BOTTOM, 5, 7},
                          {Anchor::RIGHT | Anchor::HCENTER, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        TestSurface surface(20, 20, {24, true});
        surface.g().drawImage(image, 10, 10, c.anchor);
        EXPECT_EQ(surface.at(c.left, c.top), 1u);
        EXPECT_EQ(surface.at(c.left + 4, c.top + 2), 15u);
        EXPECT_EQ(surface.written().size(), 15u);
    }
    // Here the anchor pushes part of the image off the surface, so the first visible pixel must be
    // element 1 + 1 * 5 + 2 = 8 and not element 1.
    TestSurface corner(8, 8, {24, true});
    corner.g().drawImage(image, 0, 0, Anchor::HCENTER | Anchor::VCENTER);
    EXPECT_EQ(corner.at(0, 0), image->elementAt(2, 1));  // top-left corner at (-2, -1)
}

TEST(GraphicsImage, TurnedRegionAnchorsWithItsDrawnWidth) {
    Ref<Image> image = numberedImage(10, 4, 16);
    TestSurface surface(20, 20, {16, true});
    // Transform 5 draws the 10 by 4 region 4 wide and 10 high, so RIGHT at x = 12 puts its left
    // edge at 12 - 4 = 8. Anchoring with the source width would give 2.
    surface.g().drawRegion(image, 0, 0, 10, 4, 5, 12, 0, Anchor::RIGHT);
    EXPECT_TRUE(allInside(surface.written(), 8, 0, 12, 10));
    EXPECT_EQ(surface.written().size(), 40u);
}

TEST(GraphicsImage, RegionsThatDoNotFitTheImageDrawNothing) {
    Ref<Image> image = numberedImage(4, 4, 16);
    // Each row breaks one limit of the 4 by 4 image: a negative start, an end past the edge (3 + 2
    // = 5), an empty or negative size, or a width of 5. In the last row sx + w exceeds the int32
    // range, so a fit check that simply adds the two would overflow.
    const int32_t regions[][4] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {3, 0, 2, 2}, {0, 3, 2, 2},
                                  {0, 0, 0, 2},  {0, 0, 2, -1}, {0, 0, 5, 1}, {2, 2, 0x7FFFFFFF, 1}};
    for (const auto& r : regions) {
        TestSurface surface(8, 8, {16, true});
        surface.g().drawRegion(image, r[0], r[1], r[2], r[3], 0, 0, 0, 0);
        EXPECT_TRUE(surface.written().empty());
    }
    // One surface takes the four remaining calls, two transforms outside 0 to 7 and two null
    // images, and must still be empty after the last.
    TestSurface surface(8, 8, {16, true});
    surface.g().drawRegion(image, 0, 0, 2, 2, 8, 0, 0, 0);
    surface.g().drawRegion(image, 0, 0, 2, 2, -1, 0, 0, 0);
    surface.g().drawImage(nullptr, 0, 0, 0);
    surface.g().drawRegion(nullptr, 0, 0, 2, 2, 0, 0, 0, 0);
    EXPECT_TRUE(surface.written().empty());
}

// One translucent source pixel of the given alpha-format word over a destination pixel.
uint32_t blendOnce(SurfaceFormat format, uint32_t sourceWord, uint32_t destination) {
    // The image is filled with the raw alpha-format word, so the blend sees exactly the alpha and
    // colour bits of the table, with no conversion from ARGB.
    auto image = makeRef<Image>(1, 1, format.depth, false, false, sourceWord);
    TestSurface surface(2, 1, format);
    // The destination must be set before drawing, because a partial alpha reads it.
    surface.set(0, 0, destination);
    surface.g().drawImage(image, 0, 0, 0);
    // The second pixel lies beside the 1 by 1 image and must stay background. EXPECT is used
    // because ASSERT returns without a value and so cannot stand in a function that returns one.
    EXPECT_EQ(surface.at(1, 0), surface.background());
    return surface.at(0, 0);
}

TEST(GraphicsImage, TranslucentPixelsSkipCopyOrBlend) {
    struct Case {
        SurfaceFormat format;
        uint32_t source, destination, expected;
    };
    // Blends divide by one more than the full alpha, as a shift. Depth 12 gives 15 * 8 >> 4 = 7
    // and depth 18 gives 63 * 32 >> 6 = 31 per channel. For blue over red at alpha 64, blue
    // becomes 255 * 64 >> 8 = 63 (0x3F) and red falls from 255 to 191 (0xBF).
    const Case cases[] = {
        // alpha 0 leaves the destination; the full alpha replaces it with the colour bits
        {{16, true}, 0x0000FFFF, 0x1234, 0x1234},
        {{16, true}, 0x1F00ABCD, 0x1234, 0xABCD},
        {{12, true}, 0x0F000ABC, 0x0123, 0x0ABC},
        {{18, true}, 0x3F03FFFF, 0x00012345, 0x0003FFFF},
        {{24, true}, 0xFF123456, 0x00ABCDEF, 0x00123456},
        // alpha 16 of 31 over black: each channel (source * 16) >> 5
        {{16, true}, 0x1000FFFF, 0x0000, 0x7BEF},
        // 255 * 128 >> 8 = 127
        {{24, true}, 0x80FFFFFF, 0x000000, 0x7F7F7F},
        {{32, true}, 0x80FFFFFF, 0x000000, 0x7F7F7F},
        // red and blue share one product: blue over red at alpha 64
        {{24, true}, 0x400000FF, 0x00FF0000, 0x00BF003F},
        // products beyond 31 bits give the same as 32-bit two's-complement arithmetic
        {{24, true}, 0xFEFFFFFF, 0x000000, 0xFDFDFD},
        {{12, true}, 0x08000FFF, 0x0000, 0x0777},
        {{18, true}, 0x2003FFFF, 0x0, 0x0001F7DF},
        // alpha-format surfaces: full alpha copies the word, a blend is marked opaque
        {{16, false}, 0x1F00ABCD, 0x00001234, 0x1F00ABCD},
        {{16, false}, 0x1000FFFF, 0x00000000, 0xFF007BEF},
        {{18, false}, 0x2003FFFF, 0x00000000, 0x3F01F7DF},
        {{24, false}, 0x80FFFFFF, 0x00000000, 0xFF7F7F7F},
        {{24, false}, 0x00FFFFFF, 0x12345678, 0x12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << formatName(c.format) << " " << std::hex << c.source);
        EXPECT_EQ(blendOnce(c.format, c.source, c.destination), c.expected);
    }
}

TEST(GraphicsImage, OpaqueImageOntoAlphaSurfaceStaysOpaque) {
    for (int32_t depth : {12, 16, 18, 24}) {
        SCOPED_TRACE(depth);
        // The temporary vector lives until the end of this statement, so its data pointer is valid
        // during the call.
        Ref<Image> image = Image::createFromArgb(std::vector<uint32_t>{0xFF123456}.data(), 1, 1, depth, true);
        TestSurface surface(1, 1, {depth, false});
        surface.g().drawImage(image, 0, 0, 0);
        // The expected word comes from the converter for the alpha format, so the alpha bits are
        // compared as well as the colour.
        EXPECT_EQ(surface.at(0, 0), PixelFormat::argbToAlphaFormat(depth, 0xFF123456));
    }
}

// drawRGB.

uint32_t rgbOnce(SurfaceFormat format, uint32_t word, bool processAlpha, uint32_t destination) {
    // Array elements are signed, so the word is cast on the way in; its bits stay the same.
    auto data = makeRef<IntArray>(1);
    (*data)[0] = static_cast<int32_t>(word);
    TestSurface surface(1, 1, format);
    surface.set(0, 0, destination);
    surface.g().drawRGB(data, 0, 1, 0, 0, 1, 1, processAlpha);
    EXPECT_TRUE(surface.guardsIntact());
    return surface.at(0, 0);
}

TEST(GraphicsRgb, WordsAreConvertedThenWrittenLikeTranslucentPixels) {
    struct Case {
        SurfaceFormat format;
        uint32_t word;
        bool processAlpha;
        uint32_t destination, expected;
    };
    // Conversion drops the low bits of each channel before any blending. At depth 16, 0x123456
    // becomes red 2, green 13 and blue 10, which pack to 0x11AA; at depth 18 it becomes 4, 13 and
    // 21, which pack to 0x4355. Alpha is cut the same way. At depth 12 alpha 1 over black gives 15
    // * 1 >> 4 = 0, so that case ends black although it is blended.
    const Case cases[] = {
        {{16, true}, 0x00123456, false, 0x0000, 0x11AA},  // alpha ignored
        {{12, true}, 0x0F123456, false, 0x0000, 0x0135},
        {{12, true}, 0x0FFFFFFF, true, 0x0000, 0x0000},  // 0x0F >> 4 = 0: nothing
        {{12, true}, 0x10FFFFFF, true, 0x0000, 0x0000},  // 0x10 >> 4 = 1 of 15: one sixteenth
        {{16, true}, 0x07FFFFFF, true, 0x1234, 0x1234},  // below 8: nothing at depth 16
        {{18, true}, 0x03FFFFFF, true, 0x1234, 0x1234},  // below 4: nothing at depth 18
        {{24, true}, 0x80FFFFFF, true, 0x000000, 0x7F7F7F},
        {{24, true}, 0xFF123456, true, 0xABCDEF, 0x123456},
        {{24, false}, 0x80FFFFFF, true, 0x000000, 0xFF7F7F7F},
        {{16, false}, 0xFF123456, true, 0x0, 0x1F0011AA},
        {{18, false}, 0xFF123456, true, 0x0, 0x3F004355},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << formatName(c.format) << " " << std::hex << c.word);
        EXPECT_EQ(rgbOnce(c.format, c.word, c.processAlpha, c.destination), c.expected);
    }
}

TEST(GraphicsRgb, CuttingOnTheLeftDoesNotMoveThePositionInTheArray) {
    auto data = makeRef<IntArray>(8);
    for (int32_t i = 0; i < 8; ++i)
        (*data)[i] = 0xFF000000 | (i + 1);
    TestSurface surface(8, 2, {24, true});
    // The clip hides columns 0 to 2 of a rectangle 4 wide, leaving column 3 only.
    surface.g().setClip(3, 0, 5, 2);
    surface.g().drawRGB(data, 0, 4, 0, 0, 4, 2, true);  // x = clipX1 - 3
    // Column 3 takes the first element of its row, not the fourth: row 0 shows element 0 (value 1)
    // and row 1 shows element 4 (value 5). The cut shortens the row but does not advance the read
    // position.
    EXPECT_EQ(surface.at(3, 0), 1u);
    EXPECT_EQ(surface.at(3, 1), 5u);
    EXPECT_EQ(surface.written().size(), 2u);
}

TEST(GraphicsRgb, ScanLengthZeroRepeatsOneRowAndNegativeScanGoesUp) {
    auto data = makeRef<IntArray>(6);
    for (int32_t i = 0; i < 6; ++i)
        (*data)[i] = 0xFF000000 | (i + 1);
    TestSurface flat(4, 3, {24, true});
    // With offset 1 and scan 0 each of the three rows reads elements 1 and 2, so column 1 holds 3
    // throughout.
    flat.g().drawRGB(data, 1, 0, 0, 0, 2, 3, false);
    for (int32_t y = 0; y < 3; ++y)
        EXPECT_EQ(flat.at(1, y), 3u);
    TestSurface upward(4, 3, {24, true});
    // Rows start at elements 4, 2 and 0, so column 0 reads 5, 3, 1 from top to bottom. A negative
    // scan is valid as long as the last row still starts inside the array.
    upward.g().drawRGB(data, 4, -2, 0, 0, 2, 3, true);
    EXPECT_EQ(upward.at(0, 0), 5u);
    EXPECT_EQ(upward.at(0, 2), 1u);
}

TEST(GraphicsRgb, ArraysTooShortForTheRowsDrawNothing) {
    // Each word is -1, opaque white, so a row drawn by mistake would leave visible pixels.
    auto data = makeRef<IntArray>(7);
    for (int32_t i = 0; i < 7; ++i)
        (*data)[i] = -1;
    struct Case {
        int32_t offset, scan, w, h;
    };
    // With 7 elements, the first case needs index 4 + 3 = 7, one too many. The others start at -1,
    // step down to 4 - 6 = -2, run from 6 to 7, and reach 2 * 0x40000000, which does not fit in
    // int32.
    const Case cases[] = {{0, 4, 4, 2}, {-1, 2, 2, 2}, {4, -3, 2, 3}, {6, 0, 2, 1}, {0, 0x40000000, 1, 3}};
    for (const Case& c : cases) {
        TestSurface surface(8, 8, {16, true});
        surface.g().drawRGB(data, c.offset, c.scan, 0, 0, c.w, c.h, true);
        EXPECT_TRUE(surface.written().empty()) << c.offset << " " << c.scan;
    }
    TestSurface surface(8, 8, {16, true});
    surface.g().drawRGB(nullptr, 0, 1, 0, 0, 1, 1, true);
    EXPECT_TRUE(surface.written().empty());
    // The same array is enough when the clip leaves fewer rows and columns to read.
    surface.g().setClip(0, 0, 3, 2);
    // The clip leaves 3 columns and 2 rows, so the last element read is 4 + 2 = 6, the final one.
    // Without the clip, the third row would need index 11.
    surface.g().drawRGB(data, 0, 4, 0, 0, 4, 3, true);
    EXPECT_EQ(surface.written().size(), 6u);
}

// With equal words (as translucent rectangles are drawn) a clipped drawRGB is the unclipped one cut
// at the clip, and nothing is ever written outside it.
TEST(GraphicsRgb, RandomRectanglesOfEqualWordsAreCutExactlyAtTheClip) {
    std::mt19937 random(43);
    std::uniform_int_distribution<int32_t> position(-20, 30), size(-2, 40), clipStart(0, 20), clipSize(0, 16);
    // With scan 0 each row rereads the same elements, so 40 words cover the largest width. The
    // words must be equal because a cut on the left does not move the read position: distinct
    // words would differ between the two surfaces.
    auto data = makeRef<IntArray>(40);
    for (int32_t i = 0; i < 40; ++i)
        (*data)[i] = static_cast<int32_t>(0x80336699u);
    for (SurfaceFormat format : allSurfaceFormats()) {
        SCOPED_TRACE(formatName(format));
        for (int trial = 0; trial < 300; ++trial) {
            int32_t x = position(random), y = position(random), w = size(random), h = size(random);
            int32_t cx = clipStart(random), cy = clipStart(random), cw = clipSize(random),
                    ch = clipSize(random);
            TestSurface whole(24, 24, format);
            whole.g().drawRGB(data, 0, 0, x, y, w, h, true);
            TestSurface clipped(24, 24, format);
            clipped.g().setClip(cx, cy, cw, ch);
            clipped.g().drawRGB(data, 0, 0, x, y, w, h, true);
            for (int32_t py = 0; py < 24; ++py) {
                for (int32_t px = 0; px < 24; ++px) {
                    bool inClip = px >= cx && px < cx + cw && py >= cy && py < cy + ch;
                    // The clip may reach past the 24 by 24 surface (20 + 16 = 36); only pixels on
                    // the surface are compared.
                    ASSERT_EQ(clipped.at(px, py), inClip ? whole.at(px, py) : clipped.background());
                }
            }
            ASSERT_TRUE(clipped.guardsIntact() && whole.guardsIntact());
        }
    }
}

}  // namespace
