// The row routines of every instruction set this processor runs (the plain ones, SSE2 and SSSE3)
// against plain per-byte references: the filters against the one-byte reconstruction, the pixel
// expansion against the bytes it is made from. Every filter at every pixel size PNG has, over widths
// that leave every possible tail after the vector blocks, on random bytes and on bytes from a few
// values (where the Paeth predictor meets its ties and the sums wrap).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/graphics/PixelFormat.h"
#include "host/graphics/PngFilters.h"
#include "host/graphics/PngPixelRows.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<PngInstructionSet> availableSets() {
    std::vector<PngInstructionSet> sets;
    for (PngInstructionSet set :
         {PngInstructionSet::plain, PngInstructionSet::sse2, PngInstructionSet::ssse3}) {
        if (pngInstructionSetAvailable(set)) sets.push_back(set);
    }
    return sets;
}

std::string nameOf(PngInstructionSet set) {
    switch (set) {
        case PngInstructionSet::plain:
            return "plain";
        case PngInstructionSet::sse2:
            return "SSE2";
        default:
            return "SSSE3";
    }
}

struct Bytemaker {
    uint32_t state;
    bool fewValues;
    uint8_t operator()() {
        state = state * 1103515245u + 12345u;
        uint8_t byte = static_cast<uint8_t>(state >> 23);
        static const uint8_t kFew[] = {0, 1, 2, 127, 128, 254, 255};
        return fewValues ? kFew[byte % 7] : byte;
    }
};

}  // namespace

namespace {

// The filter types of five rows: every filter in every row position (the first row, with no row
// above, included), and runs of one filter, which rows made two at a time take.
std::vector<std::vector<int32_t>> filterPatterns() {
    std::vector<std::vector<int32_t>> patterns;
    for (int32_t shift = 0; shift < 5; ++shift)
        patterns.push_back({shift, (shift + 1) % 5, (shift + 2) % 5, (shift + 3) % 5, (shift + 4) % 5});
    for (int32_t filter = 0; filter < 5; ++filter)
        patterns.push_back(std::vector<int32_t>(5, filter));
    patterns.push_back({4, 4, 3, 4, 4});
    patterns.push_back({1, 4, 4, 4, 2});
    return patterns;
}

}  // namespace

TEST(PngFilterRowsTest, EveryFilterPixelSizeAndWidthEqualsByteByByteReconstruction) {
    const int32_t widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 16, 17, 21, 29, 33, 63, 64, 127};
    for (PngInstructionSet set : availableSets()) {
        uint32_t seed = 2024;
        for (int32_t bpp : {1, 2, 3, 4, 6, 8}) {
            for (int32_t width : widths) {
                for (bool fewValues : {false, true}) {
                    const int32_t height = 5;
                    const int32_t rowBytes = width * bpp, stride = rowBytes + 1;
                    Bytemaker next{seed++, fewValues};
                    Bytes stored(static_cast<size_t>(stride) * height);
                    for (uint8_t& byte : stored)
                        byte = next();
                    for (const std::vector<int32_t>& filters : filterPatterns()) {
                        for (int32_t y = 0; y < height; ++y)
                            stored[static_cast<size_t>(y) * stride] = static_cast<uint8_t>(filters[y]);
                        // Row by row, as the decoder reconstructs them (two at a time where it can),
                        // and byte by byte.
                        Bytes byRow = stored, byRows = stored, byByte = stored;
                        for (int32_t y = 0; y < height; ++y) {
                            uint8_t* row = byRow.data() + 1 + y * stride;
                            ASSERT_TRUE(unfilterPngRowWith(set, filters[y], row,
                                                           y > 0 ? row - stride : nullptr, rowBytes, bpp));
                            for (int32_t x = 0; x < rowBytes; ++x)
                                unfilterPngByte(filters[y], byByte.data() + 1, x, y, bpp, stride);
                        }
                        for (int32_t y = 0; y < height;) {
                            uint8_t* line = byRows.data() + y * stride;
                            const uint8_t* previous = y > 0 ? line - rowBytes : nullptr;
                            int32_t made =
                                unfilterPngRowsWith(set, line, previous, height - y, rowBytes, bpp);
                            ASSERT_GT(made, 0);
                            y += made;
                        }
                        ASSERT_EQ(byRow, byByte)
                            << nameOf(set) << " bpp " << bpp << " width " << width << " filters from "
                            << filters[0] << (fewValues ? " few" : "");
                        ASSERT_EQ(byRows, byByte)
                            << nameOf(set) << " bpp " << bpp << " width " << width << " filters from "
                            << filters[0] << (fewValues ? " few" : "");
                    }
                }
            }
        }
    }
}

TEST(PngFilterRowsTest, UnknownFilterTypeLeavesTheRowAlone) {
    for (PngInstructionSet set : availableSets()) {
        uint8_t row[3] = {1, 2, 3};
        EXPECT_FALSE(unfilterPngRowWith(set, 5, row, nullptr, 3, 1)) << nameOf(set);
        EXPECT_EQ(row[2], 3) << nameOf(set);
    }
}

TEST(PngFilterRowsTest, PixelExpansionEqualsTheBytes) {
    for (PngInstructionSet set : availableSets()) {
        for (int32_t width = 1; width <= 40; ++width) {
            Bytemaker next{static_cast<uint32_t>(width), false};
            // The rows sit at the very end of their buffers, so a read past them would be seen by the
            // sanitizer build.
            Bytes rgb(static_cast<size_t>(width) * 3), rgba(static_cast<size_t>(width) * 4);
            for (uint8_t& byte : rgb)
                byte = next();
            for (uint8_t& byte : rgba)
                byte = next();
            std::vector<uint32_t> fromRgb(width), fromRgba(width);
            PngPixelRows::truecolour(set, rgb.data(), fromRgb.data(), width);
            PngPixelRows::truecolourAlpha(set, rgba.data(), fromRgba.data(), width);
            uint8_t alphas = 0xFF;
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = &rgb[3 * x];
                ASSERT_EQ(fromRgb[x], 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2])
                    << nameOf(set) << " " << width;
                const uint8_t* q = &rgba[4 * x];
                ASSERT_EQ(fromRgba[x], uint32_t{q[3]} << 24 | q[0] << 16 | q[1] << 8 | q[2])
                    << nameOf(set) << " " << width;
                alphas &= q[3];
            }
            EXPECT_EQ(PngPixelRows::alphaOfRow(set, rgba.data(), width), alphas)
                << nameOf(set) << " " << width;
            // One translucent pixel anywhere in an otherwise opaque row is found.
            for (int32_t x = 0; x < width; ++x)
                rgba[4 * x + 3] = 0xFF;
            EXPECT_EQ(PngPixelRows::alphaOfRow(set, rgba.data(), width), 0xFF);
            rgba[4 * (width - 1) + 3] = 0xFE;
            EXPECT_EQ(PngPixelRows::alphaOfRow(set, rgba.data(), width), 0xFE) << nameOf(set) << " " << width;
        }
    }
}

TEST(PngFilterRowsTest, Depth16ConversionEqualsThePixelFormatRule) {
    for (PngInstructionSet set : availableSets()) {
        for (int32_t width = 1; width <= 40; ++width) {
            Bytemaker next{static_cast<uint32_t>(width) + 100, false};
            std::vector<uint32_t> argb(width);
            for (uint32_t& word : argb)
                word = uint32_t{next()} << 24 | uint32_t{next()} << 16 | uint32_t{next()} << 8 | next();
            std::vector<uint16_t> opaque(width);
            std::vector<uint32_t> translucent = argb;  // converted in place, as the decoder does
            PngPixelRows::toRgb565(set, argb.data(), opaque.data(), width);
            PngPixelRows::toAlphaFormat16(set, translucent.data(), translucent.data(), width);
            for (int32_t x = 0; x < width; ++x) {
                ASSERT_EQ(opaque[x], PixelFormat::argbToOpaqueImagePixel(16, argb[x]))
                    << nameOf(set) << " " << width;
                ASSERT_EQ(translucent[x], PixelFormat::argbToAlphaFormat(16, argb[x]))
                    << nameOf(set) << " " << width;
            }
        }
    }
}

namespace {

// A cyclic sequence of 0-255 in which every ordered pair of values appears once as neighbours
// (a de Bruijn sequence), closed by repeating its first value.
std::vector<uint8_t> everyPairOnce() {
    std::vector<uint8_t> sequence;
    std::vector<int> word(3, 0);
    auto build = [&](auto&& self, int t, int p) -> void {
        if (t > 2) {
            if (2 % p == 0) {
                for (int j = 1; j <= p; ++j)
                    sequence.push_back(static_cast<uint8_t>(word[j]));
            }
            return;
        }
        word[t] = word[t - p];
        self(self, t + 1, p);
        for (int j = word[t - p] + 1; j < 256; ++j) {
            word[t] = j;
            self(self, t + 1, t);
        }
    };
    build(build, 1, 1);
    sequence.push_back(sequence.front());
    return sequence;
}

}  // namespace

TEST(PngFilterRowsTest, AverageAndPaethPredictEveryLeftAboveAndAboveLeftAlike) {
    // Channel j of pixel k has the pair (above-left, above) = (D[k - 1], D[k]) of the sequence D, and
    // row r asks for the left values r + k + j * rows: over the rows every (a, b, c) occurs in one of
    // the channels. The raw bytes are made from the predictor of the plain rule, so a row comes out as
    // asked exactly when every prediction in it equals the plain rule's.
    const std::vector<uint8_t> pairs = everyPairOnce();
    ASSERT_EQ(pairs.size(), 65537u);
    const int32_t pixels = static_cast<int32_t>(pairs.size());
    const std::vector<PngInstructionSet> sets = availableSets();
    for (int32_t bpp : {1, 3, 4}) {
        const int32_t length = pixels * bpp, rows = (256 + bpp - 1) / bpp;
        Bytes above(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i)
            above[i] = pairs[i / bpp];
        for (int32_t filter : {3, 4}) {
            for (int32_t r = 0; r < rows; ++r) {
                Bytes wanted(static_cast<size_t>(length)), stored(static_cast<size_t>(length));
                for (int32_t i = 0; i < length; ++i) {
                    wanted[i] = static_cast<uint8_t>(r + i / bpp + rows * (i % bpp));
                    int32_t a = i >= bpp ? wanted[i - bpp] : 0, b = above[i],
                            c = i >= bpp ? above[i - bpp] : 0;
                    int32_t predictor = filter == 3 ? (a + b) >> 1 : paethPredictor(a, b, c);
                    stored[i] = static_cast<uint8_t>(wanted[i] - predictor);
                }
                for (PngInstructionSet set : sets) {
                    Bytes row = stored;
                    ASSERT_TRUE(unfilterPngRowWith(set, filter, row.data(), above.data(), length, bpp));
                    ASSERT_EQ(row, wanted)
                        << nameOf(set) << " bpp " << bpp << " filter " << filter << " row " << r;
                }
            }
        }
    }
}

TEST(PngFilterRowsTest, PaethRowsMadeTwoAtATimePredictEveryLeftAboveAndAboveLeftAlike) {
    // Two rows filtered with Paeth under a row of the sequence D. In the first pass the upper row
    // asks for r + k + j * rows (every (a, b, c) over the rows, as above) and the lower row for D; in
    // the second the upper row asks for D, so that the lower row, asking for r + k + j * rows, sees
    // every pair (c, b) above it with every a.
    const std::vector<uint8_t> pairs = everyPairOnce();
    const int32_t pixels = static_cast<int32_t>(pairs.size());
    const std::vector<PngInstructionSet> sets = availableSets();
    for (int32_t bpp : {3, 4}) {
        const int32_t length = pixels * bpp, stride = length + 1, rows = (256 + bpp - 1) / bpp;
        Bytes sequence(static_cast<size_t>(length));
        for (int32_t i = 0; i < length; ++i)
            sequence[i] = pairs[i / bpp];
        for (int32_t r = 0; r < rows; ++r) {
            Bytes counting(static_cast<size_t>(length));
            for (int32_t i = 0; i < length; ++i)
                counting[i] = static_cast<uint8_t>(r + i / bpp + rows * (i % bpp));
            for (bool upperCounts : {true, false}) {
                // Three rows: the one above (not reconstructed here), then the two Paeth rows.
                const Bytes* wanted[3] = {&sequence, upperCounts ? &counting : &sequence,
                                          upperCounts ? &sequence : &counting};
                Bytes lines(static_cast<size_t>(stride) * 3);
                for (int32_t y = 0; y < 3; ++y) {
                    uint8_t* line = lines.data() + y * stride;
                    line[0] = static_cast<uint8_t>(PngFilterType::Paeth);
                    const Bytes& row = *wanted[y];
                    for (int32_t i = 0; i < length; ++i) {
                        if (y == 0) {
                            line[1 + i] = row[i];
                            continue;
                        }
                        const Bytes& above = *wanted[y - 1];
                        int32_t a = i >= bpp ? row[i - bpp] : 0, c = i >= bpp ? above[i - bpp] : 0;
                        line[1 + i] = static_cast<uint8_t>(row[i] - paethPredictor(a, above[i], c));
                    }
                }
                for (PngInstructionSet set : sets) {
                    Bytes made = lines;
                    uint8_t* upper = made.data() + stride;
                    ASSERT_EQ(unfilterPngRowsWith(set, upper, upper - length, 2, length, bpp),
                              set == PngInstructionSet::plain ? 1 : 2);
                    if (set == PngInstructionSet::plain)
                        unfilterPngRowsWith(set, upper + stride, upper + 1, 1, length, bpp);
                    ASSERT_TRUE(std::equal(wanted[1]->begin(), wanted[1]->end(), upper + 1))
                        << nameOf(set) << " bpp " << bpp << " row " << r;
                    ASSERT_TRUE(std::equal(wanted[2]->begin(), wanted[2]->end(), upper + stride + 1))
                        << nameOf(set) << " bpp " << bpp << " row " << r;
                }
            }
        }
    }
}
