// Graphics round rectangles: quarter circles pulled apart to the corners of the rectangle. Only
// round corners are drawn: unequal arc width and height draw nothing.
#include "host/graphics/EllipseWalk.h"
#include "host/graphics/Graphics.h"

namespace {

// Whether the corner circles of a round rectangle at (left, top) can be walked: corners far outside
// every surface (centres beyond 32 bits), or too big to walk, are not drawn.
bool cornersCanBeWalked(int64_t left, int64_t top, int32_t radius) {
    // Comparing each 64-bit sum with its own int32 cast shows whether it fits: 2147483640 + 10
    // changes under the cast and is refused. Both callers narrow the centres only after this test.
    return radius <= EllipseWalk::kMaxRadius && left + radius == static_cast<int32_t>(left + radius) &&
           top + radius == static_cast<int32_t>(top + radius);
}

}  // namespace

// Walks an eighth of a circle with an integer error term and mirrors each point eight ways; ex and
// ey shift the right and bottom points. Radius 3 walks the offsets (1, 3) and (2, 2).
void Graphics::drawCircleOutline(int32_t cx, int32_t cy, int32_t radius, int32_t ex, int32_t ey) {
    // 64-bit positions: the corner offsets may be anything the caller passed.
    const int64_t left = cx;
    const int64_t right = int64_t{cx} + ex;
    const int64_t top = cy;
    const int64_t bottom = int64_t{cy} + ey;
    // The walk starts at x = 1, so axis points are set here. With ex and ey at 0 these four are
    // the full set; otherwise the rest, such as (left, top - radius), come from the straight sides
    // in drawRoundRect.
    plotClipped(right, bottom + radius);
    plotClipped(right, top - radius);
    plotClipped(right + radius, bottom);
    plotClipped(left - radius, bottom);
    if (radius <= 0) return;
    int64_t y = radius;
    int64_t f = 1 - int64_t{radius};
    int64_t e = -2 * int64_t{radius};
    for (int64_t k = 0;; ++k) {
        const int64_t x = k + 1;
        const bool stepDown = f >= 0;
        if (stepDown) --y;
        plotClipped(right + x, bottom + y);
        plotClipped(left - x, bottom + y);
        plotClipped(right + x, top - y);
        plotClipped(left - x, top - y);
        plotClipped(right + y, bottom + x);
        plotClipped(left - y, bottom + x);
        plotClipped(right + y, top - x);
        plotClipped(left - y, top - x);
        if (!stepDown) {
            f += 2 * k + 3;
        } else {
            // Here e is still -2 times the y from before the decrement; adding 2 afterwards
            // matches it to the new y. For radius 3, f runs -2, 1, 2.
            f += e + 2 * k + 5;
            e += 2;
        }
        if (x >= y) break;
    }
}

// Each step yields cap rows at distance x from the centres and side rows at distance y. Radius 3
// gives half widths 3, 3, 2 and 1 at distances 0 to 3. Rows between the two centre rows are left
// to fillRoundRect.
void Graphics::fillCircleSpans(int32_t cx, int32_t cy, int32_t radius, int32_t ex, int32_t ey) {
    const int64_t left = cx;
    const int64_t right = int64_t{cx} + ex;
    const int64_t top = cy;
    const int64_t bottom = int64_t{cy} + ey;
    drawHorizontalSpan(left - radius, right + radius, top);
    if (radius <= 1) return;
    int64_t x = radius;
    int64_t y = 1;
    int64_t d = (5 - 4 * int64_t{radius}) >> 2;
    int64_t lastDrawnX = int64_t{radius} + 1;  // no row drawn at any x yet
    do {
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            --x;
            d += 2 * (y - x) + 1;
        }
        // x can stay the same over several steps; its cap rows are drawn once, with the y at which
        // x first took that value.
        if (x != lastDrawnX) {
            drawHorizontalSpan(left - y, right + y, top - x);
            drawHorizontalSpan(left - y, right + y, bottom + x);
            lastDrawnX = x;
        }
        // On the diagonal, x == y, this pair would name the same rows as the pair above.
        if (x != y) {
            drawHorizontalSpan(left - x, right + x, bottom + y);
            drawHorizontalSpan(left - x, right + x, top - y);
        }
        ++y;
    } while (x > y);
}

void Graphics::drawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                             int32_t arcHeight) {
    if (width <= 0 || height <= 0 || arcWidth != arcHeight || !startDrawing()) return;
    const int64_t left = int64_t{x} + translateX_;
    const int64_t top = int64_t{y} + translateY_;
    const int32_t radius = arcWidth >> 1;
    if (!cornersCanBeWalked(left, top, radius)) return;
    // With x = 10, width 20, arc 6 and no translation, the centres lie at columns 13 and 27, so
    // the outline runs from column 10 to 30, one more than the width.
    drawCircleOutline(static_cast<int32_t>(left + radius), static_cast<int32_t>(top + radius), radius,
                      static_cast<int32_t>(int64_t{width} - arcWidth),
                      static_cast<int32_t>(int64_t{height} - arcHeight));
    drawHorizontalSpan(left + radius, left + width - radius, top);
    drawHorizontalSpan(left + radius, left + width - radius, top + height);
    drawVerticalSpan(left, top + radius, top + height - radius);
    drawVerticalSpan(left + width, top + radius, top + height - radius);
}

void Graphics::fillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth,
                             int32_t arcHeight) {
    if (width <= 0 || height <= 0 || arcWidth != arcHeight || !startDrawing()) return;
    const int64_t left = int64_t{x} + translateX_;
    const int64_t top = int64_t{y} + translateY_;
    const int32_t radius = arcWidth >> 1;
    if (!cornersCanBeWalked(left, top, radius)) return;
    fillCircleSpans(static_cast<int32_t>(left + radius), static_cast<int32_t>(top + radius), radius,
                    static_cast<int32_t>(int64_t{width} - arcWidth),
                    static_cast<int32_t>(int64_t{height} - arcHeight));
    // Covers the rows from the top centre to the bottom centre, both included: height 20 with arc
    // 6 gives 15 rows starting at y + 3. An arc taller than the height by 1 or more gives no
    // positive height, and fillRect draws nothing.
    const int64_t middleHeight = int64_t{height} - arcHeight + 1;
    const int64_t middleTop = int64_t{y} + radius;
    // The earlier corner test used translated positions, while this rectangle is passed
    // untranslated, so its row needs its own range test before narrowing.
    if (middleTop == static_cast<int32_t>(middleTop) && middleHeight == static_cast<int32_t>(middleHeight))
        fillRect(x, static_cast<int32_t>(middleTop), width, static_cast<int32_t>(middleHeight));
}
