// The fast rows of translucent drawing give exactly the pixels of the plain per-pixel rule: the
// rows alone over random words, and drawRegion/drawRGB over random images, transforms, clips,
// scan lengths and depths against a reference that applies the plain rule pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "host/graphics/PixelFormat.h"
#include "host/graphics/PixelTransfer.h"
#include "host/graphics/TranslucentRows.h"
#include "tests/graphics/TestSurface.h"

namespace {

using TranslucentRows::SourceLayout;

// Alpha values come in runs (transparent, opaque, anything), so that whole groups of pixels that
// the fast rows skip or copy are met as well as mixed ones.
class RunnyAlphas {
public:
    explicit RunnyAlphas(uint32_t seed) : random_(seed) {}

    uint32_t next() {
        if (left_ == 0) {
            kind_ = random_() % 3;
            left_ = 1 + static_cast<int>(random_() % 20);
        }
        --left_;
        if (kind_ == 0) return 0;
        if (kind_ == 1) return 0xFF;
        return random_() & 0xFF;
    }

    // A word with the next alpha over random lower bits.
    uint32_t word() { return next() << 24 | (random_() & 0xFFFFFF); }

    std::mt19937& random() { return random_; }

private:
    std::mt19937 random_;
    uint32_t kind_ = 0;
    int left_ = 0;
};

// Random rows at every offset and every length up to a few vector groups in turn (the sprite widths
// of 16, 22 and 80 pixels and every tail a vector group leaves), now and then a full screen row or a
// little more, with and without the forced alpha, against the plain loop; the element after the row
// stays as it was.
template <int Depth, SourceLayout Layout, class Dest>
void checkRows(TranslucentRows::InstructionSet set, uint32_t seed) {
    const TranslucentRows::Rows rows = TranslucentRows::rowsOf(set);
    RunnyAlphas alphas(seed);
    auto& random = alphas.random();
    for (int trial = 0; trial < 4000; ++trial) {
        const int32_t count = trial % 50 == 49 ? 480 + static_cast<int32_t>(random() % 17) : trial % 101;
        const size_t start = random() % 4;
        const uint32_t alphaOr = random() % 4 == 0 ? 0xFF000000u : 0;
        std::vector<uint32_t> source(start + count);
        for (uint32_t& word : source) {
            word = alphas.word();
            // Alpha-format words of the depth: its alpha bits over its colour bits, and now and
            // then stray bits beside them, which the rule ignores.
            if (Layout == SourceLayout::alphaFormat && Depth == 16) {
                word = PixelFormat::argbToAlphaFormat(16, word);
                if (random() % 8 == 0) word |= 0xE0FF0000u & random();
            }
        }
        std::vector<Dest> fast(start + count + 1), plain;
        for (Dest& pixel : fast)
            pixel = static_cast<Dest>(random());
        plain = fast;
        if constexpr (Depth == 16)
            rows.onto565(fast.data() + start, source.data() + start, count, alphaOr, Layout);
        else
            rows.onto888(fast.data() + start, source.data() + start, count, alphaOr);
        TranslucentRows::plainRow<Depth, Layout>(plain.data() + start, source.data() + start, count, alphaOr);
        ASSERT_EQ(fast, plain) << "trial " << trial << " count " << count << " start " << start;
    }
}

TEST(TranslucentRows, VectorRowsGiveThePixelsOfThePlainRule) {
    using TranslucentRows::InstructionSet;
    for (InstructionSet set : {InstructionSet::sse2, InstructionSet::avx2}) {
        if (!TranslucentRows::available(set)) {
            std::printf("instruction set %d is not available here: its rows are not checked\n",
                        static_cast<int>(set));
            continue;
        }
        SCOPED_TRACE(static_cast<int>(set));
        checkRows<16, SourceLayout::alphaFormat, uint16_t>(set, 1);
        checkRows<16, SourceLayout::argb, uint16_t>(set, 2);
        checkRows<24, SourceLayout::alphaFormat, uint32_t>(set, 3);
        checkRows<24, SourceLayout::argb, uint32_t>(set, 4);
    }
}

// The source pixel that destination (i, j) of a drawn region takes, by transform.
std::pair<int32_t, int32_t> sourceOf(int32_t transform, int32_t i, int32_t j, int32_t w, int32_t h) {
    const bool swaps = (transform & 4) != 0;
    int32_t across = swaps ? j : i, down = swaps ? i : j;
    const bool mirrorX = swaps ? (transform == 6 || transform == 7) : (transform & 2) != 0;
    const bool mirrorY = swaps ? (transform == 5 || transform == 7) : (transform & 1) != 0;
    if (mirrorX) across = w - 1 - across;
    if (mirrorY) down = h - 1 - down;
    return {across, down};
}

// The plain rule for one surface pixel (native format) and one alpha-format word.
uint32_t plainPixel(int32_t depth, uint32_t destination, uint32_t word) {
    uint32_t result = destination;
    PixelTransfer::withDepth(depth, [&]<int Depth>() {
        if (PixelFormat::bytesPerPixel(Depth, true) == 2) {
            uint16_t narrow = static_cast<uint16_t>(destination);
            PixelTransfer::translucentOntoNative<Depth>(narrow, word);
            result = narrow;
        } else {
            PixelTransfer::translucentOntoNative<Depth>(result, word);
        }
    });
    return result;
}

struct Clip {
    int32_t x, y, width, height;
    bool contains(int32_t px, int32_t py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

Clip randomClip(std::mt19937& random, int32_t width, int32_t height) {
    return {static_cast<int32_t>(random() % width) - 4, static_cast<int32_t>(random() % height) - 4,
            static_cast<int32_t>(random() % (width + 8)), static_cast<int32_t>(random() % (height + 8))};
}

void fillRandom(TestSurface& surface, std::mt19937& random) {
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x)
            surface.set(x, y, random() & PixelFormat::colorMask(surface.format().depth));
}

// The expected picture starts as a copy of the surface before the drawing.
void copyPixels(TestSurface& from, TestSurface& to) {
    for (int32_t py = 0; py < from.height(); ++py)
        for (int32_t px = 0; px < from.width(); ++px)
            to.set(px, py, from.at(px, py));
}

class TranslucentDrawing : public ::testing::TestWithParam<int32_t> {};
INSTANTIATE_TEST_SUITE_P(Depths, TranslucentDrawing, ::testing::Values(12, 16, 18, 24, 32),
                         [](const auto& info) { return "depth" + std::to_string(info.param); });

TEST_P(TranslucentDrawing, RegionsUnderEveryTransformAndClipMatchThePlainRule) {
    const int32_t depth = GetParam();
    constexpr int32_t kWidth = 48, kHeight = 40;
    RunnyAlphas alphas(static_cast<uint32_t>(depth));
    auto& random = alphas.random();
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t imageWidth = 1 + static_cast<int32_t>(random() % 40);
        const int32_t imageHeight = 1 + static_cast<int32_t>(random() % 40);
        std::vector<uint32_t> argb(static_cast<size_t>(imageWidth * imageHeight));
        for (uint32_t& word : argb)
            word = alphas.word();
        Ref<Image> image = Image::createFromArgb(argb.data(), imageWidth, imageHeight, depth, false);
        const int32_t sx = static_cast<int32_t>(random() % imageWidth);
        const int32_t sy = static_cast<int32_t>(random() % imageHeight);
        const int32_t w = 1 + static_cast<int32_t>(random() % (imageWidth - sx));
        const int32_t h = 1 + static_cast<int32_t>(random() % (imageHeight - sy));
        const int32_t transform = static_cast<int32_t>(random() % 8);
        const int32_t x = static_cast<int32_t>(random() % (kWidth + 16)) - 16;
        const int32_t y = static_cast<int32_t>(random() % (kHeight + 16)) - 16;
        const Clip clip = randomClip(random, kWidth, kHeight);

        TestSurface surface(kWidth, kHeight, {depth, true});
        fillRandom(surface, random);
        TestSurface expected(kWidth, kHeight, {depth, true});
        copyPixels(surface, expected);
        surface.g().setClip(clip.x, clip.y, clip.width, clip.height);
        surface.g().drawRegion(image, sx, sy, w, h, transform, x, y, 0);

        const int32_t drawnWidth = transform & 4 ? h : w, drawnHeight = transform & 4 ? w : h;
        for (int32_t j = 0; j < drawnHeight; ++j) {
            for (int32_t i = 0; i < drawnWidth; ++i) {
                const int32_t px = x + i, py = y + j;
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight || !clip.contains(px, py)) continue;
                auto [across, down] = sourceOf(transform, i, j, w, h);
                const uint32_t word = image->pixels32()[(sy + down) * imageWidth + sx + across];
                expected.set(px, py, plainPixel(depth, expected.at(px, py), word));
            }
        }
        for (int32_t py = 0; py < kHeight; ++py)
            for (int32_t px = 0; px < kWidth; ++px)
                ASSERT_EQ(surface.at(px, py), expected.at(px, py))
                    << "trial " << trial << " transform " << transform << " at " << px << "," << py;
        ASSERT_TRUE(surface.guardsIntact());
    }
}

TEST_P(TranslucentDrawing, RgbArraysAtEveryScanAndClipMatchThePlainRule) {
    const int32_t depth = GetParam();
    constexpr int32_t kWidth = 48, kHeight = 40;
    RunnyAlphas alphas(static_cast<uint32_t>(100 + depth));
    auto& random = alphas.random();
    for (int trial = 0; trial < 300; ++trial) {
        const int32_t w = 1 + static_cast<int32_t>(random() % 44);
        const int32_t h = 1 + static_cast<int32_t>(random() % 30);
        // Rows may be wider than drawn, repeat (scan 0) or go upwards (negative scan).
        const int32_t scanChoice = static_cast<int32_t>(random() % 4);
        const int32_t scan = scanChoice == 0 ? 0 : scanChoice == 1 ? -(w + 3) : w + scanChoice;
        const int32_t rowsSpan = (h - 1) * (scan < 0 ? -scan : scan);
        const int32_t offset = scan < 0 ? rowsSpan : static_cast<int32_t>(random() % 5);
        auto data = makeRef<IntArray>(offset + (scan < 0 ? 0 : rowsSpan) + w + 2);
        for (int32_t k = 0; k < data->elementCount(); ++k)
            (*data)[k] = static_cast<int32_t>(alphas.word());
        const bool processAlpha = random() % 4 != 0;
        const int32_t x = static_cast<int32_t>(random() % (kWidth + 16)) - 16;
        const int32_t y = static_cast<int32_t>(random() % (kHeight + 16)) - 16;
        const Clip clip = randomClip(random, kWidth, kHeight);

        TestSurface surface(kWidth, kHeight, {depth, true});
        fillRandom(surface, random);
        TestSurface expected(kWidth, kHeight, {depth, true});
        copyPixels(surface, expected);
        surface.g().setClip(clip.x, clip.y, clip.width, clip.height);
        surface.g().drawRGB(data, offset, scan, x, y, w, h, processAlpha);

        // Cutting on the left or top does not move the position in the array.
        const int32_t firstX = std::max({x, 0, clip.x}), firstY = std::max({y, 0, clip.y});
        for (int32_t py = firstY; py < std::min({y + h, kHeight, clip.y + clip.height}); ++py) {
            for (int32_t px = firstX; px < std::min({x + w, kWidth, clip.x + clip.width}); ++px) {
                uint32_t argb = static_cast<uint32_t>((*data)[offset + (py - firstY) * scan + (px - firstX)]);
                if (!processAlpha) argb |= 0xFF000000u;
                expected.set(
                    px, py,
                    plainPixel(depth, expected.at(px, py), PixelFormat::argbToAlphaFormat(depth, argb)));
            }
        }
        for (int32_t py = 0; py < kHeight; ++py)
            for (int32_t px = 0; px < kWidth; ++px)
                ASSERT_EQ(surface.at(px, py), expected.at(px, py))
                    << "trial " << trial << " scan " << scan << " at " << px << "," << py;
        ASSERT_TRUE(surface.guardsIntact());
    }
}

}  // namespace
