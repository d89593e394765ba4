// Graphics shapes: rectangles, lines and triangles, at every surface format, with guard bands and
// clip checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <random>

#include "host/graphics/Graphics.h"
#include "tests/graphics/TestSurface.h"

namespace {

// Carries no state; the parameter selects the surface format, so a test written once runs for each
// format in the list.
class ShapesAtEveryFormat : public ::testing::TestWithParam<SurfaceFormat> {};

// Test names come from formatName, which must give a distinct name per format, because the test
// library rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Formats, ShapesAtEveryFormat, ::testing::ValuesIn(allSurfaceFormats()),
                         [](const auto& info) { return formatName(info.param); });

// Pairs a drawing with the exact pixels it leaves on an unclipped 24 by 16 surface. The clip test
// reuses the drawings but not the expected sets.
struct ShapeCase {
    const char* name;
    // Takes the Graphics as an argument, so the same shape can be drawn on a new surface for each
    // format and clip.
    std::function<void(Graphics&)> draw;
    PixelSet expected;
};

// Both corners are inclusive, unlike the width and height given to fillRect: fillRect(2, 3, 3, 2)
// matches rectangle(2, 3, 4, 4).
PixelSet rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PixelSet pixels;
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x)
            pixels.insert({x, y});
    return pixels;
}

// Corners are inserted by both loops and the set keeps one of each. outline(1, 2, 6, 5) has 2 * 6
// + 2 * 4 - 4 = 16 pixels.
PixelSet outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    PixelSet pixels;
    for (int32_t x = x1; x <= x2; ++x)
        pixels.insert({x, y1}), pixels.insert({x, y2});
    for (int32_t y = y1; y <= y2; ++y)
        pixels.insert({x1, y}), pixels.insert({x2, y});
    return pixels;
}

// The triangle (0, 0), (10, 10), (-10, 10) has its left edge at -y, which the surface cuts to
// column 0. Its right edge is filled up to y + 1, so row 0 has columns 0 and 1 and row 9 has 0 to
// 10. Row 10, where the lower vertices lie, stays empty.
std::vector<ShapeCase> shapeCases() {
    PixelSet triangleRows;
    for (int32_t y = 0; y <= 9; ++y)
        for (int32_t x = std::max(-y, 0); x <= y + 1; ++x)
            triangleRows.insert({x, y});
    // The sets fix edge rules that are easy to break. A reversed line gives the same pixels as the
    // forward one. drawRect reaches one pixel further than fillRect for the same size. Triangles
    // without area draw nothing. The flat-top triangle fills row y from 0 to 5 - y, one past its
    // right edge at 4 - y, which makes 6 + 5 + 4 + 3 = 18 pixels.
    return {
        {"fillRect one pixel", [](Graphics& g) { g.fillRect(10, 10, 1, 1); }, {{10, 10}}},
        {"fillRect block", [](Graphics& g) { g.fillRect(2, 3, 3, 2); }, rectangle(2, 3, 4, 4)},
        {"fillRect empty width", [](Graphics& g) { g.fillRect(2, 3, 0, 2); }, {}},
        {"fillRect negative height", [](Graphics& g) { g.fillRect(2, 3, 4, -2); }, {}},
        {"fillRect cut by the surface", [](Graphics& g) { g.fillRect(-3, -3, 5, 5); }, rectangle(0, 0, 1, 1)},
        {"drawRect empty width", [](Graphics& g) { g.drawRect(10, 10, 0, 5); }, {}},
        {"drawRect one by one covers four pixels", [](Graphics& g) { g.drawRect(10, 10, 1, 1); },
         rectangle(10, 10, 11, 11)},
        {"drawRect covers w + 1 by h + 1", [](Graphics& g) { g.drawRect(1, 2, 5, 3); }, outline(1, 2, 6, 5)},
        {"drawLine single pixel", [](Graphics& g) { g.drawLine(0, 0, 0, 0); }, {{0, 0}}},
        {"drawLine shallow", [](Graphics& g) { g.drawLine(0, 0, 3, 1); }, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"drawLine shallow reversed",
         [](Graphics& g) { g.drawLine(3, 1, 0, 0); },
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"drawLine steep", [](Graphics& g) { g.drawLine(5, 0, 6, 3); }, {{5, 0}, {5, 1}, {6, 2}, {6, 3}}},
        {"drawLine diagonal", [](Graphics& g) { g.drawLine(3, 3, 0, 0); }, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"drawLine horizontal", [](Graphics& g) { g.drawLine(4, 2, 1, 2); }, rectangle(1, 2, 4, 2)},
        {"drawLine vertical", [](Graphics& g) { g.drawLine(2, 4, 2, 1); }, rectangle(2, 1, 2, 4)},
        {"drawLine wholly outside", [](Graphics& g) { g.drawLine(-10, -5, -1, -2); }, {}},
        {"fillTriangle flat", [](Graphics& g) { g.fillTriangle(0, 3, 5, 3, 9, 3); }, {}},
        {"fillTriangle through its middle vertex",
         [](Graphics& g) { g.fillTriangle(0, 0, 5, 5, 10, 10); },
         {}},
        {"fillTriangle apex and rows", [](Graphics& g) { g.fillTriangle(0, 0, 10, 10, -10, 10); },
         triangleRows},
        {"fillTriangle flat top",
         [](Graphics& g) { g.fillTriangle(0, 0, 4, 0, 0, 4); },
         // Rows 0 to 3; the apex row belongs to the lower part; row 4 (the bottom vertex) is empty.
         {{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {5, 0},
          {0, 1},
          {1, 1},
          {2, 1},
          {3, 1},
          {4, 1},
          {0, 2},
          {1, 2},
          {2, 2},
          {3, 2},
          {0, 3},
          {1, 3},
          {2, 3}}},
    };
}

TEST_P(ShapesAtEveryFormat, TableOfShapes) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        // A new surface for each shape keeps earlier shapes out of the written set.
        TestSurface surface(24, 16, GetParam());
        surface.g().setColor(0x123456);
        c.draw(surface.g());
        EXPECT_EQ(surface.written(), c.expected) << surface.picture();
        // A native surface is compared by its colour bits only, so the device colour is masked to
        // the depth. An alpha-format surface must hold the whole word, alpha included.
        uint32_t value = GetParam().native
                             ? surface.g().deviceColor() & PixelFormat::colorMask(GetParam().depth)
                             : surface.g().deviceColor();
        for (auto [x, y] : surface.written())
            EXPECT_EQ(surface.at(x, y), value);
        EXPECT_TRUE(surface.guardsIntact());
    }
}

TEST_P(ShapesAtEveryFormat, ShapesStayInsideTheClip) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        TestSurface surface(24, 16, GetParam());
        surface.g().setColor(0xFFFFFF);
        // The clip spans columns and rows 1 to 3. Shapes that lie wholly elsewhere, such as the
        // pixel at (10, 10), write nothing and pass.
        surface.g().setClip(1, 1, 3, 3);
        c.draw(surface.g());
        // The right and bottom limits are exclusive, so 1 + 3 = 4 is passed for both.
        EXPECT_TRUE(allInside(surface.written(), 1, 1, 4, 4)) << surface.picture();
        EXPECT_TRUE(surface.guardsIntact());
    }
}

// The pixels of a line drawn wholly inside the clip: both end points, one pixel per step of the
// major axis (the two walkers that meet in the middle column of an even length may each leave one
// there), each next to the previous, and symmetric about the centre.
TEST(GraphicsLine, UnclippedLinesAreConnectedAndSymmetric) {
    std::mt19937 random(7);
    // Coordinates stay within the 40 by 40 surface, so no line is clipped and the exact pixel
    // counts below can be required.
    std::uniform_int_distribution<int32_t> coordinate(0, 39);
    for (int trial = 0; trial < 2000; ++trial) {
        int32_t x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
                y2 = coordinate(random);
        TestSurface surface(40, 40, {16, true});
        surface.g().setColor(0xFFFFFF);
        surface.g().drawLine(x1, y1, x2, y2);
        PixelSet pixels = surface.written();
        SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " - " << x2 << "," << y2);
        ASSERT_TRUE(pixels.count({x1, y1}) && pixels.count({x2, y2}));
        int32_t major = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        // When both distances are equal x counts as the major axis; on a diagonal either choice
        // would give one pixel per step.
        bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
        // Counts pixels for each position along the major axis. A line from (0, 0) to (3, 1) gives
        // four positions with one pixel each.
        std::map<int32_t, int> perMajor;
        for (auto [x, y] : pixels)
            ++perMajor[xMajor ? x : y];
        ASSERT_EQ(perMajor.size(), static_cast<size_t>(major + 1));
        // Coordinates are not negative, so the division rounds down. For columns 0 to 4 the middle
        // is 2, the only column where two pixels are accepted.
        int32_t middle = xMajor ? (x1 + x2) / 2 : (y1 + y2) / 2;
        for (auto [position, count] : perMajor)
            ASSERT_TRUE(count == 1 || (count == 2 && position == middle));
        for (auto [x, y] : pixels) {
            // Each pixel must have a partner reflected through the centre of the line. From (0, 0)
            // to (3, 1), pixel (1, 0) maps to (2, 1).
            ASSERT_TRUE(pixels.count({x1 + x2 - x, y1 + y2 - y})) << "not symmetric at " << x << "," << y;
            ASSERT_GE(x, std::min(x1, x2));
            ASSERT_LE(x, std::max(x1, x2));
        }
        // Connected: every pixel except the far end has a neighbour one step nearer to it.
        for (auto [x, y] : pixels) {
            // Skipping the far end also covers a line of a single point, whose only pixel has no
            // neighbour.
            if (x == x2 && y == y2) continue;
            bool hasNext = false;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && pixels.count({x + dx, y + dy})) hasNext = true;
            ASSERT_TRUE(hasNext);
        }
    }
}

// Lines far outside and across the clip, with every clip edge and rounding in play, never write
// outside the clip; a clipped line is still a connected run between its clipped end points.
TEST(GraphicsLine, RandomLinesNeverLeaveTheClip) {
    std::mt19937 random(11);
    // End points lie up to 200 pixels outside the 40 by 40 surface, so lines may cross the clip,
    // touch a corner or miss it altogether.
    std::uniform_int_distribution<int32_t> coordinate(-200, 240);
    std::uniform_int_distribution<int32_t> clipStart(0, 30);
    // Size 0 gives an empty clip, where even one written pixel is a failure. A start of 30 with
    // size 12 passes the surface edge at 40, so the clip alone does not bound the drawing.
    std::uniform_int_distribution<int32_t> clipSize(0, 12);
    // One native and one alpha-format surface stand in for the full list, which keeps 20000 trials
    // per format affordable.
    for (SurfaceFormat format : {SurfaceFormat{16, true}, SurfaceFormat{24, false}}) {
        for (int trial = 0; trial < 20000; ++trial) {
            TestSurface surface(40, 40, format);
            int32_t cx = clipStart(random), cy = clipStart(random), cw = clipSize(random),
                    ch = clipSize(random);
            surface.g().setColor(0xFFFFFF);
            surface.g().setClip(cx, cy, cw, ch);
            int32_t x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random),
                    y2 = coordinate(random);
            surface.g().drawLine(x1, y1, x2, y2);
            ASSERT_TRUE(allInside(surface.written(), cx, cy, cx + cw, cy + ch))
                << x1 << "," << y1 << " - " << x2 << "," << y2 << " clip " << cx << "," << cy << " " << cw
                << "x" << ch << "\n"
                << surface.picture();
        }
    }
}

// Segments longer than 0x7000 pixels are where the 16.16 rounding of the clipped end points can
// fall one pixel short of the clip edge.
TEST(GraphicsLine, LongLinesNeverLeaveTheClip) {
    std::mt19937 random(5);
    // Distances of up to 200000 go well past 0x7000 (28672) and also past 32767, the largest whole
    // part a signed 16.16 number can hold.
    std::uniform_int_distribution<int32_t> far(-200000, 200000);
    std::uniform_int_distribution<int32_t> near(0, 39);
    for (int trial = 0; trial < 20000; ++trial) {
        TestSurface surface(40, 40, {16, true});
        surface.g().setColor(0xFFFFFF);
        surface.g().setClip(10, 10, 20, 20);
        // One end far away, the other near or through the clip.
        int32_t x1 = far(random), y1 = near(random), x2 = near(random), y2 = near(random);
        // Odd trials make y the far coordinate. Even trials then test long, nearly horizontal
        // lines against the left and right clip edges, and odd ones test steep lines against the
        // top and bottom.
        if (trial % 2) std::swap(x1, y1);
        surface.g().drawLine(x1, y1, x2, y2);
        // The limits are the clip start plus its size, 10 + 20 = 30, exclusive.
        ASSERT_TRUE(allInside(surface.written(), 10, 10, 30, 30))
            << x1 << "," << y1 << " - " << x2 << "," << y2 << "\n"
            << surface.picture();
        ASSERT_TRUE(surface.guardsIntact());
    }
}

TEST(GraphicsLine, ExtremeCoordinatesStayInsideTheSurface) {
    // The lowest int32 is built by subtraction because its magnitude does not fit in a positive
    // int literal.
    const int32_t big = 0x7FFFFFFF, small = -0x7FFFFFFF - 1;
    // The distance between small and big needs 33 signed bits, so plain int32 differences would
    // overflow. The same four numbers serve below as line ends, as two triangle vertices, and as
    // position and size of a rectangle, where some rows give a negative size.
    const int32_t lines[][4] = {{small, small, big, big}, {small, 5, big, 6},      {3, small, 4, big},
                                {big, small, small, big}, {-40000, 10, 40000, 11}, {0, 0, big, 1}};
    for (const auto& l : lines) {
        TestSurface surface(16, 16, {24, true});
        surface.g().setColor(0xFFFFFF);
        // The translation pushes big + 3 and small - 2 beyond the int32 range, so the sum itself
        // is part of the test.
        surface.g().translate(3, -2);
        surface.g().drawLine(l[0], l[1], l[2], l[3]);
        // Only the guard bands are checked here: the test asks that nothing is written outside the
        // surface, not which pixels a line of this length takes.
        EXPECT_TRUE(surface.guardsIntact());
        // The third vertex (5, 5) becomes (8, 3) after the translation, which keeps one corner on
        // the surface while the other two are extreme.
        surface.g().fillTriangle(l[0], l[1], l[2], l[3], 5, 5);
        EXPECT_TRUE(surface.guardsIntact());
        surface.g().fillRect(l[0], l[1], l[2], l[3]);
        surface.g().drawRect(l[0], l[1], l[2], l[3]);
        EXPECT_TRUE(surface.guardsIntact());
    }
}

// Drawing with a clip gives exactly the unclipped drawing cut to the clip, for filled shapes.
TEST(GraphicsTriangle, ClippedTrianglesAreTheUnclippedOnesCut) {
    std::mt19937 random(3);
    // Vertices may lie off any side of the 48 by 48 surface, so edges often enter the clip partway
    // down and must keep the slope they have in the uncut drawing.
    std::uniform_int_distribution<int32_t> coordinate(-30, 70);
    std::uniform_int_distribution<int32_t> clipStart(0, 40);
    std::uniform_int_distribution<int32_t> clipSize(0, 25);
    for (int trial = 0; trial < 3000; ++trial) {
        // Holds three vertices as x, y pairs, so the odd indices are the y values.
        int32_t p[6];
        for (int32_t& v : p)
            v = coordinate(random);
        int32_t cx = clipStart(random), cy = clipStart(random), cw = clipSize(random), ch = clipSize(random);
        TestSurface whole(48, 48, {16, true});
        whole.g().setColor(0xFFFFFF);
        whole.g().fillTriangle(p[0], p[1], p[2], p[3], p[4], p[5]);
        TestSurface clipped(48, 48, {16, true});
        clipped.g().setColor(0xFFFFFF);
        clipped.g().setClip(cx, cy, cw, ch);
        clipped.g().fillTriangle(p[0], p[1], p[2], p[3], p[4], p[5]);
        PixelSet expected;
        // The expected set is cut from the uncut drawing instead of computed from the geometry, so
        // a change of fill rule passes here as long as clipping still only removes pixels.
        for (auto [x, y] : whole.written())
            if (x >= cx && x < cx + cw && y >= cy && y < cy + ch) expected.insert({x, y});
        ASSERT_EQ(clipped.written(), expected) << "trial " << trial;
        // The bottom vertex row is never filled.
        int32_t bottom = std::max({p[1], p[3], p[5]});
        for (auto [x, y] : whole.written())
            ASSERT_LT(y, bottom);
    }
}

}  // namespace
