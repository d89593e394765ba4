// Graphics arcs: outlines and pie slices of the ellipse inside a bounding box, by the integer
// ellipse walk. Angles are whole degrees, 0 at three o'clock, counter-clockwise on the screen.
#include <bit>
#include <cmath>

#include "host/graphics/EllipseWalk.h"
#include "host/graphics/Graphics.h"

namespace {

// Turn units: a whole turn is 2^32, so angle arithmetic wraps modulo 2^32.
constexpr uint32_t kTurnUnitsPerDegree = 11930464;
constexpr uint32_t kTurnQuarter = 0x40000000;
constexpr uint32_t kTurnHalf = 0x80000000;
constexpr uint32_t kTurnThreeQuarters = 0xC0000000;

// The degree-to-radian factor the slices use: the double nearest to 0.01745329252, slightly above
// pi / 180, so that edges fall exactly where they always have.
const double kRadiansPerDegree = std::bit_cast<double>(uint64_t{0x3F91DF46A252DD11});

// A negative arc runs the other way from start + arc.
void normaliseArc(int64_t& start, int64_t& arc) {
    // A start of 90 with an arc of -30 becomes a start of 60 with an arc of 30. The values are
    // 64-bit, so neither the sum nor the negation can overflow, even for the lowest 32-bit arc.
    if (arc < 0) {
        start += arc;
        arc = -arc;
    }
}

}  // namespace

// Plots the outline pixels the ellipse walk reports, each mirrored into four quadrants, and keeps
// those whose estimated angle lies within the arc. Clipping happens per pixel in plotClipped.
void Graphics::drawArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t startAngle,
                       int32_t arcAngle) {
    if (width <= 0 || height <= 0) return;
    // Halving a side of 1 gives radius 0, which the step divisions below cannot take. The box is
    // filled whatever the angles are, and x and y go on untranslated because fillRect takes the
    // caller's coordinates.
    if (width == 1 || height == 1) {
        fillRect(x, y, width, height);
        return;
    }
    if (!startDrawing()) return;
    const int32_t a = width >> 1;
    const int32_t b = height >> 1;
    if (a > EllipseWalk::kMaxRadius || b > EllipseWalk::kMaxRadius) return;
    const int64_t cx = int64_t{x} + translateX_ + a;
    const int64_t cy = int64_t{y} + translateY_ + b;
    // An even side has no centre pixel, so the right or lower half moves back by one. Width 4 at
    // column 0 gives a = 2 and cx = 2: a distance of 1 plots columns 1 and 2, a distance of 2
    // plots 0 and 3.
    const int64_t evenW = (width & 1) == 0 ? 1 : 0;
    const int64_t evenH = (height & 1) == 0 ? 1 : 0;

    int64_t start = startAngle;
    int64_t arc = arcAngle;
    normaliseArc(start, arc);
    // These values stand for a full turn: every unsigned difference is at most 0xFFFFFFFF, so
    // plotAt lets each pixel through and the zero steps do not matter.
    uint32_t arcStart = 0;
    uint32_t arcLength = 0xFFFFFFFF;
    uint32_t stepX = 0;
    uint32_t stepY = 0;
    if (arc < 360) {
        // The unsigned product keeps the low 32 bits, so a negative or repeated turn lands on the
        // matching angle: -90 degrees gives 0xC0000040, just beside kTurnThreeQuarters.
        arcStart = static_cast<uint32_t>(static_cast<uint64_t>(start) * kTurnUnitsPerDegree);
        arcLength = static_cast<uint32_t>(arc) * kTurnUnitsPerDegree;
        // 0x20000000 is an eighth of a turn. Spreading one eighth over each radius makes a walk
        // through a whole quadrant add up to about a quarter turn, and the rounding down keeps it
        // from going over.
        stepX = 0x20000000u / static_cast<uint32_t>(a);
        stepY = 0x20000000u / static_cast<uint32_t>(b);
    }
    auto plotAt = [&](int64_t px, int64_t py, uint32_t turn) {
        // The wrapping subtraction measures the distance from the arc's start, so one comparison
        // also covers arcs that cross 0. With a start of 350 and an arc of 20, a pixel at 5
        // degrees is 15 degrees in and is plotted.
        if (static_cast<uint32_t>(turn - arcStart) <= arcLength) plotClipped(px, py);
    };

    // An odd side has a centre line of its own. Its two end pixels are plotted here once, at their
    // exact quarter angles.
    if ((width & 1) != 0) {
        plotAt(cx, cy - b, kTurnQuarter);
        plotAt(cx, cy + b - evenH, kTurnThreeQuarters);
    }
    if ((height & 1) != 0) {
        plotAt(cx - a, cy, kTurnHalf);
        plotAt(cx + a - evenW, cy, 0);
    }
    // The angle of an outline pixel is estimated from the horizontal and vertical distance walked.
    EllipseWalk walk(a, b);
    walk.run(
        [&](int32_t n, int32_t i) {
            // With a = b = 2 each step is 0x10000000. The pixel at i = 1, n = 2 gets 0, and the
            // one at i = 2, n = 1 gets 0x20000000, which is 45 degrees away from the vertical
            // axis.
            uint32_t sum = stepX * static_cast<uint32_t>(i - 1) + stepY * static_cast<uint32_t>(b - n);
            // The sum counts from the bottom or top of the ellipse towards its sides, so it is
            // added in the lower right and upper left quadrants and subtracted in the other two.
            plotAt(cx + i - evenW, cy + n - evenH, kTurnThreeQuarters + sum);
            plotAt(cx - i, cy + n - evenH, kTurnThreeQuarters - sum);
            plotAt(cx + i - evenW, cy - n, kTurnQuarter - sum);
            plotAt(cx - i, cy - n, kTurnQuarter + sum);
        },
        [](int32_t, int32_t) {});
}

// Fills the slice row by row: the walk gives the half width of each pair of mirrored rows, and the
// two edge rays cut those rows down to the part inside the slice.
void Graphics::fillArc(int32_t x, int32_t y, int32_t width, int32_t height, int32_t startAngle,
                       int32_t arcAngle) {
    if (width <= 0 || height <= 0) return;
    if (width == 1 || height == 1) {
        fillRect(x, y, width, height);
        return;
    }
    if (!startDrawing()) return;
    const int32_t a = width >> 1;
    const int32_t b = height >> 1;
    if (a > EllipseWalk::kMaxRadius || b > EllipseWalk::kMaxRadius) return;
    const int64_t cx = int64_t{x} + translateX_ + a;
    const int64_t cy = int64_t{y} + translateY_ + b;
    const int64_t evenW = (width & 1) == 0 ? 1 : 0;
    const int64_t evenH = (height & 1) == 0 ? 1 : 0;

    int64_t start = startAngle;
    int64_t arc = arcAngle;
    normaliseArc(start, arc);
    // The middle-row tests below need a start from 0 to 359. The end may pass 360: a start of -90
    // with an arc of 180 becomes 270 to 450.
    start %= 360;
    if (start < 0) start += 360;
    const int64_t end = start + arc;

    // The two edge rays: their horizontal step per row in 16.16, and where they start (row b).
    int64_t startX = 0, startY = 0, endX = 0, endY = 0;
    // The walk callback moves both edges on by one step per call, so they are right only while
    // rows arrive once each, from n = b towards the centre.
    int64_t startStep = 0, endStep = 0, startEdge = 0, endEdge = 0;
    if (arc < 360) {
        double startRadians = static_cast<double>(start) * kRadiansPerDegree;
        double endRadians = static_cast<double>(end) * kRadiansPerDegree;
        // With a = b = 10 at 45 degrees, startX is 463409 and startY is 7, so the step is 66201,
        // slightly over one pixel per row.
        startX = static_cast<int64_t>(static_cast<double>(int64_t{a} * 65536) * std::cos(startRadians));
        startY = static_cast<int64_t>(static_cast<double>(b) * std::sin(startRadians));
        endX = static_cast<int64_t>(static_cast<double>(int64_t{a} * 65536) * std::cos(endRadians));
        endY = static_cast<int64_t>(static_cast<double>(b) * std::sin(endRadians));
        // A ray whose height truncates to 0 would divide by zero below. With 1 it becomes almost
        // flat and counts as pointing up in the case selection.
        if (startY == 0) startY = 1;
        if (endY == 0) endY = 1;
        startStep = startX / startY;
        endStep = endX / endY;
        startEdge = startStep * b;
        endEdge = endStep * b;
    }

    if ((height & 1) != 0) {
        int64_t left = cx - a;
        int64_t right = cx + a - evenW;
        // The left half stays only if the slice reaches 180 degrees or, one turn later, 540. The
        // right half stays only if it touches 0 or 360. With neither, an odd width keeps the
        // centre pixel and an even width leaves right below left, so nothing is drawn.
        if (end < 180 || (start > 180 && end < 540)) left = cx;
        if (start > 0 && end < 360) right = cx - evenW;
        if (right >= left) drawHorizontalSpan(left, right, cy);
    }

    const bool startUp = startY > 0;
    const bool endUp = endY > 0;
    EllipseWalk walk(a, b);
    walk.run([](int32_t, int32_t) {},
             [&](int32_t n, int32_t widest) {
                 const int64_t left = cx - widest;
                 const int64_t right = cx + widest - evenW;
                 const int64_t p1 = cx + (startEdge >> 16);
                 const int64_t p2 = cx + (endEdge >> 16);
                 startEdge -= startStep;
                 endEdge -= endStep;
                 // A ray pointing down has its crossing computed on the upper row, so it is
                 // mirrored through the centre: with cx = 20 and p1 = 23, the lower row is crossed
                 // at 17.
                 const int64_t q1 = 2 * cx - p1;
                 const int64_t q2 = 2 * cx - p2;
                 const int64_t topRow = cy - n;
                 const int64_t bottomRow = cy + n - evenH;
                 auto span = [&](int64_t from, int64_t to, int64_t row) {
                     drawHorizontalSpan(from, to, row);
                 };

                 if (arc >= 360) {
                     span(left, right, topRow);
                     span(left, right, bottomRow);
                 } else if (arc < 180) {
                     if (startUp && endUp) {
                         // Counter-clockwise in the upper half runs from right to left, so the end
                         // ray is the left limit and the start ray the right one.
                         if (p1 >= left && p2 <= right) span(std::max(p2, left), std::min(p1, right), topRow);
                         // Flattened rays can bring a slice of the lower half here: 180 to 359
                         // degrees with b = 10 has both heights set to 1, and the start lies left
                         // of the end.
                         if (startX < endX) span(left, right, bottomRow);
                     } else if (startUp) {
                         // The slice passes over the left side, as from 90 to 225 degrees, so both
                         // rows begin at the ellipse's left edge.
                         if (p1 >= left) span(left, std::min(p1, right), topRow);
                         if (q2 >= left) span(left, std::min(q2, right), bottomRow);
                     } else if (endUp) {
                         // The slice passes over the right side, as from 315 to 405 degrees, so
                         // both rows run to the right edge.
                         if (p2 <= right) span(std::max(p2, left), right, topRow);
                         if (q1 <= right) span(std::max(q1, left), right, bottomRow);
                     } else {
                         if (startX > endX) span(left, right, topRow);
                         if (q2 >= left && q1 <= right)
                             span(std::max(q1, left), std::min(q2, right), bottomRow);
                     }
                 } else {
                     if (startUp && endUp) {
                         // A large slice leaves a gap between its rays: from 120 to 420 degrees
                         // the upper rows lose the part between p1 and p2. Spans that overlap do
                         // no harm, as shapes overwrite with one colour.
                         if (p1 >= left) span(left, std::min(p1, right), topRow);
                         if (p2 <= right) span(std::max(p2, left), right, topRow);
                         span(left, right, bottomRow);
                     } else if (startUp) {
                         if (p1 >= left) span(left, std::min(p1, right), topRow);
                         if (q2 >= left) span(left, std::min(q2, right), bottomRow);
                     } else if (endUp) {
                         if (p2 <= right) span(std::max(p2, left), right, topRow);
                         if (q1 <= right) span(std::max(q1, left), right, bottomRow);
                     } else {
                         // Here the gap is in the lower half: from 300 to 600 degrees it lies
                         // between q2 on the left and q1 on the right.
                         span(left, right, topRow);
                         if (q2 >= left) span(left, std::min(q2, right), bottomRow);
                         if (q1 <= right) span(std::max(q1, left), right, bottomRow);
                     }
                 }
             });
}
