// Graphics arcs and round rectangles: the angle rules at the edges, symmetry, outline inside fill,
// and clipping.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "host/graphics/Graphics.h"
#include "tests/graphics/TestSurface.h"

namespace {

// Runs the drawing in white on a fresh surface and returns the pixels it wrote. Since each call
// starts anew, two drawings can be compared as sets.
PixelSet draw(int32_t width, int32_t height, const std::function<void(Graphics&)>& paint,
              SurfaceFormat format = {16, true}) {
    TestSurface surface(width, height, format);
    surface.g().setColor(0xFFFFFF);
    paint(surface.g());
    // Checked here so that every shape drawn through this helper is also tested for writes outside
    // the surface.
    EXPECT_TRUE(surface.guardsIntact());
    return surface.written();
}

// Pixels are pairs of x and y, so the row is the second value.
PixelSet onRow(const PixelSet& pixels, int32_t row) {
    PixelSet result;
    for (auto p : pixels)
        if (p.second == row) result.insert(p);
    return result;
}

PixelSet onColumn(const PixelSet& pixels, int32_t column) {
    PixelSet result;
    for (auto p : pixels)
        if (p.first == column) result.insert(p);
    return result;
}

// Relies on both sets being sorted, as std::includes demands. An empty inner set is always
// contained, so tests that could draw nothing need a check of their own.
bool contains(const PixelSet& outer, const PixelSet& inner) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

// A box of 21 covers 0 to 20 with its middle at 10, so the mirror of x is 20 - x. The outline must
// also touch the middle of the top, left and right sides.
TEST(GraphicsArc, FullEllipseIsSymmetricAndItsOutlineLiesInItsFill) {
    for (SurfaceFormat format : allSurfaceFormats()) {
        SCOPED_TRACE(formatName(format));
        PixelSet outline = draw(
            24, 24, [](Graphics& g) { g.drawArc(0, 0, 21, 21, 0, 360); }, format);
        PixelSet fill = draw(
            24, 24, [](Graphics& g) { g.fillArc(0, 0, 21, 21, 0, 360); }, format);
        // Without this an empty outline would pass both the symmetry and the containment checks.
        EXPECT_FALSE(outline.empty());
        for (auto [x, y] : outline) {
            EXPECT_TRUE(outline.count({20 - x, y}) && outline.count({x, 20 - y})) << x << "," << y;
        }
        for (auto [x, y] : fill)
            EXPECT_TRUE(fill.count({20 - x, y}) && fill.count({x, 20 - y}));
        EXPECT_TRUE(contains(fill, outline));
        EXPECT_TRUE(outline.count({10, 0}) && outline.count({0, 10}) && outline.count({20, 10}));
    }
}

// The seed is fixed, so a failing trial comes back on the next run. With sizes up to 40 and the
// box at 1,2, every ellipse fits the 44 x 44 surface and none is cut.
TEST(GraphicsArc, RandomEllipsesAreSymmetricWithTheOutlineInsideTheFill) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int32_t> size(2, 40);
    for (int trial = 0; trial < 400; ++trial) {
        int32_t w = size(random), h = size(random);
        PixelSet outline = draw(44, 44, [&](Graphics& g) { g.drawArc(1, 2, w, h, 0, 360); });
        PixelSet fill = draw(44, 44, [&](Graphics& g) { g.fillArc(1, 2, w, h, 0, 360); });
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        ASSERT_TRUE(contains(fill, outline));
        // The mirror axes: an even size has two middle columns (rows).
        int32_t cx = 1 + (w >> 1), cy = 2 + (h >> 1);
        // The sum of a column and its mirror image. For w = 5 the middle is 3 and the sum 6,
        // pairing columns 1 and 5; for w = 4 the middle is also 3 but the sum is 5, pairing 1 with
        // 4 and 2 with 3.
        int32_t mirrorX = 2 * cx - ((w & 1) == 0 ? 1 : 0), mirrorY = 2 * cy - ((h & 1) == 0 ? 1 : 0);
        for (auto [x, y] : outline)
            ASSERT_TRUE(outline.count({mirrorX - x, y}) && outline.count({x, mirrorY - y}));
        for (auto [x, y] : fill)
            ASSERT_TRUE(fill.count({mirrorX - x, y}) && fill.count({x, mirrorY - y}));
        // Everything inside the box, whose last column and row are x + w - 1 and y + h - 1.
        ASSERT_TRUE(allInside(fill, 1, 2, 1 + w, 2 + h));
        // The fill is one span per row, without holes.
        for (int32_t row = 2; row < 2 + h; ++row) {
            PixelSet line = onRow(fill, row);
            if (line.empty()) continue;
            // A row without holes has as many pixels as the distance from first to last plus one:
            // columns 3 to 7 make five.
            ASSERT_EQ(static_cast<int32_t>(line.size()), line.rbegin()->first - line.begin()->first + 1);
        }
    }
}

// Angles run anticlockwise from the right. The pixel at 0 degrees, 20,10, is drawn, while those at
// the top, where the arc reaches 90, are not.
TEST(GraphicsArc, QuarterArcLeavesOutTheExactNinetyDegreePixels) {
    PixelSet quarter = draw(24, 24, [](Graphics& g) { g.drawArc(0, 0, 21, 21, 0, 90); });
    EXPECT_FALSE(quarter.count({10, 0}));
    EXPECT_FALSE(quarter.count({11, 0}));
    EXPECT_TRUE(quarter.count({20, 10}));
    EXPECT_TRUE(allInside(quarter, 10, 0, 21, 11));
    // An even box has the middle columns 9 and 10, and here too the top pixel at column 10 stays
    // out.
    PixelSet even = draw(24, 24, [](Graphics& g) { g.drawArc(0, 0, 20, 20, 0, 90); });
    EXPECT_FALSE(even.count({10, 0}));
}

// The two arcs cover the same lower right quarter but aren't the same pixels. From 0 by -90 the
// right end is drawn and the bottom left out; from 270 by 90 it is the other way round. Turning a
// negative arc into a positive one would thus change the outline.
TEST(GraphicsArc, NegativeArcStartsAtTheWrappedAngle) {
    PixelSet backwards = draw(24, 24, [](Graphics& g) { g.drawArc(0, 0, 21, 21, 0, -90); });
    EXPECT_TRUE(backwards.count({20, 10}));
    EXPECT_FALSE(backwards.count({9, 20}) || backwards.count({10, 20}) || backwards.count({11, 20}));
    PixelSet forwards = draw(24, 24, [](Graphics& g) { g.drawArc(0, 0, 21, 21, 270, 90); });
    EXPECT_FALSE(forwards.count({20, 10}));
    EXPECT_TRUE(forwards.count({9, 20}) && forwards.count({10, 20}) && forwards.count({11, 20}));
}

// For fills, unlike outlines, the direction makes no difference: 0 by -90 equals 270 by 90. Starts
// wrap round, so 765 is 45, and an arc beyond 360 is the full ellipse whatever its start.
TEST(GraphicsArc, FillArcNormalisesNegativeArcsAndStarts) {
    auto slice = [](int32_t start, int32_t arc) {
        return draw(24, 24, [=](Graphics& g) { g.fillArc(0, 0, 21, 21, start, arc); });
    };
    EXPECT_EQ(slice(0, -90), slice(270, 90));
    EXPECT_EQ(slice(-90, 90), slice(270, 90));
    EXPECT_EQ(slice(720 + 45, 60), slice(45, 60));
    EXPECT_EQ(slice(10, 400), slice(0, 360));
}

// Both straight edges belong to the slice: column 10 from the top to the centre and row 10 from
// the centre to the right. So the fill includes the 90-degree pixel 10,0 that the outline leaves
// out.
TEST(GraphicsArc, FillArcQuarterFillsTheUpperRightQuarter) {
    PixelSet quarter = draw(24, 24, [](Graphics& g) { g.fillArc(0, 0, 21, 21, 0, 90); });
    EXPECT_TRUE(allInside(quarter, 10, 0, 21, 11));
    PixelSet column;
    for (int32_t y = 0; y <= 10; ++y)
        column.insert({10, y});
    EXPECT_EQ(onColumn(quarter, 10), column);
    PixelSet row;
    for (int32_t x = 10; x <= 20; ++x)
        row.insert({x, 10});
    EXPECT_EQ(onRow(quarter, 10), row);
}

// In a box one pixel wide the angles are ignored and all of it is painted, by fill and outline
// alike. A width of 0 or a negative height draws nothing.
TEST(GraphicsArc, ThinBoxesFillTheWholeBoxWhateverTheAngles) {
    PixelSet expected = {{3, 2}, {3, 3}, {3, 4}};
    EXPECT_EQ(draw(8, 8, [](Graphics& g) { g.fillArc(3, 2, 1, 3, 45, 10); }), expected);
    EXPECT_EQ(draw(8, 8, [](Graphics& g) { g.drawArc(3, 2, 1, 3, 45, 10); }), expected);
    EXPECT_EQ(draw(8, 8, [](Graphics& g) { g.fillArc(3, 2, 0, 3, 0, 360); }), PixelSet{});
    EXPECT_EQ(draw(8, 8, [](Graphics& g) { g.drawArc(3, 2, 5, -1, 0, 360); }), PixelSet{});
}

// Only containment is asked for, so further pixels beside the ray from the centre to the right
// edge are allowed.
TEST(GraphicsArc, ZeroArcStillDrawsTheStartRay) {
    PixelSet ray = draw(24, 24, [](Graphics& g) { g.fillArc(0, 0, 21, 21, 0, 0); });
    PixelSet row;
    for (int32_t x = 10; x <= 20; ++x)
        row.insert({x, 10});
    EXPECT_TRUE(contains(ray, row));
}

// Starts and arcs from -400 to 400 go past a full turn both ways, so wrapping is tested along with
// the shape. A slice may never paint a pixel that the whole ellipse doesn't have.
TEST(GraphicsArc, SlicesLieInsideTheFullEllipseAndArcsOnItsOutline) {
    std::mt19937 random(23);
    std::uniform_int_distribution<int32_t> size(2, 36), angle(-400, 400);
    for (int trial = 0; trial < 400; ++trial) {
        int32_t w = size(random), h = size(random), start = angle(random), arc = angle(random);
        SCOPED_TRACE(testing::Message() << w << "x" << h << " " << start << "+" << arc);
        PixelSet fill = draw(40, 40, [&](Graphics& g) { g.fillArc(0, 0, w, h, 0, 360); });
        PixelSet slice = draw(40, 40, [&](Graphics& g) { g.fillArc(0, 0, w, h, start, arc); });
        ASSERT_TRUE(contains(fill, slice));
        PixelSet outline = draw(40, 40, [&](Graphics& g) { g.drawArc(0, 0, w, h, 0, 360); });
        PixelSet part = draw(40, 40, [&](Graphics& g) { g.drawArc(0, 0, w, h, start, arc); });
        ASSERT_TRUE(contains(outline, part));
    }
}

// Like drawRect, the outline reaches one column and row beyond the given size: 20 x 12 touches
// column 20 and row 12, hence the exclusive limits 21 and 13.
TEST(GraphicsRoundRect, CornersAndEdges) {
    PixelSet outline = draw(24, 16, [](Graphics& g) { g.drawRoundRect(0, 0, 20, 12, 8, 8); });
    EXPECT_TRUE(allInside(outline, 0, 0, 21, 13));
    EXPECT_FALSE(onColumn(outline, 0).empty());
    EXPECT_FALSE(onColumn(outline, 20).empty());
    EXPECT_FALSE(onRow(outline, 0).empty());
    EXPECT_FALSE(onRow(outline, 12).empty());
    EXPECT_FALSE(outline.count({0, 0}));  // the corner is rounded off
    // Corner width and height must be equal; 8 by 6 draws nothing at all, for outline and fill.
    EXPECT_EQ(draw(24, 16, [](Graphics& g) { g.drawRoundRect(0, 0, 20, 12, 8, 6); }), PixelSet{});
    EXPECT_EQ(draw(24, 16, [](Graphics& g) { g.fillRoundRect(0, 0, 20, 12, 8, 6); }), PixelSet{});
    // Without corners it is a plain rectangle.
    EXPECT_EQ(draw(24, 16, [](Graphics& g) { g.drawRoundRect(2, 3, 6, 4, 0, 0); }),
              draw(24, 16, [](Graphics& g) { g.drawRect(2, 3, 6, 4); }));
}

// The body fills columns 0 to 19, and only the corner arcs reach column 20, in rows 3, 4 and 9.
// These exact rows are pinned down, although they aren't symmetric.
TEST(GraphicsRoundRect, FilledCornersReachOneColumnBeyondTheMiddle) {
    PixelSet fill = draw(24, 16, [](Graphics& g) { g.fillRoundRect(0, 0, 20, 12, 8, 8); });
    EXPECT_EQ(onColumn(fill, 20), (PixelSet{{20, 3}, {20, 4}, {20, 9}}));
    for (int32_t y = 4; y <= 8; ++y)
        for (int32_t x = 0; x <= 19; ++x)
            EXPECT_TRUE(fill.count({x, y})) << x << "," << y;
    PixelSet outline = draw(24, 16, [](Graphics& g) { g.drawRoundRect(0, 0, 20, 12, 8, 8); });
    EXPECT_TRUE(allInside(fill, 0, 0, 21, 13));
}

// With corners as large as the box, the four arcs join into a circle. It spans 21 rows, from top
// to top + 20, and the second position shows that the shape doesn't change when it is moved.
TEST(GraphicsRoundRect, CircleOfRadiusTenHasThreePixelEndRows) {
    for (int32_t top : {0, 3}) {
        PixelSet circle = draw(32, 32, [=](Graphics& g) { g.fillRoundRect(0, top, 20, 20, 20, 20); });
        EXPECT_EQ(onRow(circle, top), (PixelSet{{9, top}, {10, top}, {11, top}}));
        EXPECT_EQ(onRow(circle, top + 20), (PixelSet{{9, top + 20}, {10, top + 20}, {11, top + 20}}));
    }
}

// Drawing with a clip gives exactly the unclipped drawing cut to the clip.
TEST(GraphicsClipConsistency, ArcsAndRoundRectsAreCutExactlyAtTheClip) {
    // The ranges include awkward cases on purpose: shapes that start off the surface, sizes of
    // zero and below, empty clips, and clips that reach beyond the 48 pixels.
    std::mt19937 random(29);
    std::uniform_int_distribution<int32_t> position(-20, 40), size(-2, 50), angle(-360, 360),
        clipStart(0, 30), clipSize(0, 20), corner(0, 20);
    for (int trial = 0; trial < 1500; ++trial) {
        int32_t x = position(random), y = position(random), w = size(random), h = size(random);
        int32_t start = angle(random), arc = angle(random), arcSize = corner(random);
        int32_t cx = clipStart(random), cy = clipStart(random), cw = clipSize(random), ch = clipSize(random);
        // One corner value serves for both directions, since unequal corners would draw nothing
        // and test nothing. The values are captured by reference and stay fixed during a trial, so
        // both drawings get the same shape.
        const std::function<void(Graphics&)> shapes[] = {
            [&](Graphics& g) { g.drawArc(x, y, w, h, start, arc); },
            [&](Graphics& g) { g.fillArc(x, y, w, h, start, arc); },
            [&](Graphics& g) { g.drawRoundRect(x, y, w, h, arcSize, arcSize); },
            [&](Graphics& g) { g.fillRoundRect(x, y, w, h, arcSize, arcSize); },
        };
        for (const auto& shape : shapes) {
            PixelSet whole = draw(48, 48, shape, {24, true});
            PixelSet clipped = draw(48, 48,
                                    [&](Graphics& g) {
                                        // The clip has to be set before the shape is drawn, as it
                                        // only affects later drawing.
                                        g.setClip(cx, cy, cw, ch);
                                        shape(g);
                                    },
                                    {24, true});
            PixelSet expected;
            // The clip is half open: column cx + cw and row cy + ch are already outside, so a
            // width of 0 leaves nothing.
            for (auto [px, py] : whole)
                if (px >= cx && px < cx + cw && py >= cy && py < cy + ch) expected.insert({px, py});
            ASSERT_EQ(clipped, expected) << "trial " << trial;
        }
    }
}

// Uses one surface for all the shapes and checks only where pixels land, not which ones.
TEST(GraphicsArc, HugeBoxesStayInsideTheSurface) {
    TestSurface surface(16, 16, {16, true});
    surface.g().setColor(0xFFFFFF);
    // Radii of this size overflow 32 bits when squared, so the arithmetic must cope before any
    // clipping can help.
    surface.g().fillArc(-0x40000000, -0x40000000, 0x7FFFFFFF, 0x7FFFFFFF, 0, 360);
    // This box is centred on 10,10, so the slice drawn next has its tip on the surface although
    // its edge lies far outside.
    surface.g().drawArc(-1000, -1000, 2020, 2020, 0, 360);
    surface.g().fillArc(-1000, -1000, 2020, 2020, 30, 100);
    surface.g().fillRoundRect(-5000, -5000, 10010, 10010, 9000, 9000);
    // The left edge plus the width is exactly 0, which puts the right edge on the surface's first
    // column.
    surface.g().drawRoundRect(-0x7FFFFFFF, 2, 0x7FFFFFFF, 3, 0x7FFFFFFF, 0x7FFFFFFF);
    EXPECT_TRUE(surface.guardsIntact());
    EXPECT_TRUE(allInside(surface.written(), 0, 0, 16, 16));
}

}  // namespace
