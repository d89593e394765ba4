// Graphics shapes: spans, rectangles, lines and triangles. Every shape overwrites its pixels with
// the shape value and writes only inside the clip rectangle.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/graphics/Graphics.h"

namespace {

// Fills count pixels with one value, eight bytes per store once the pointer is aligned.
template <class Pixel>
void fillPixels(Pixel* out, int32_t count, Pixel value) {
    while (count > 0 && (reinterpret_cast<uintptr_t>(out) & 7) != 0) {
        *out++ = value;
        --count;
    }
    uint64_t pattern = value;
    for (size_t bits = sizeof(Pixel) * 8; bits < 64; bits *= 2)
        pattern |= pattern << bits;
    constexpr int32_t kPerWord = 8 / sizeof(Pixel);
    for (; count >= kPerWord; count -= kPerWord, out += kPerWord)
        std::memcpy(out, &pattern, 8);
    while (count-- > 0)
        *out++ = value;
}

int64_t absolute(int64_t value) {
    return value < 0 ? -value : value;
}

// Rectangles narrower than this are filled row by row without copying rows.
constexpr int32_t kNarrowWidth = 8;

}  // namespace

// Pixel writers.

void Graphics::fillSurfaceRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t value) {
    const size_t stride = static_cast<size_t>(width_);
    const size_t pixelBytes = static_cast<size_t>(bytesPerPixel_);
    uint8_t* first = static_cast<uint8_t*>(pixels_) + (static_cast<size_t>(y) * stride + x) * pixelBytes;
    if (width < kNarrowWidth) {
        // Narrow columns (vertical lines, the edges of round shapes) are stored pixel by pixel: a
        // library copy per row of a few bytes costs more than the stores.
        for (int32_t j = 0; j < height; ++j) {
            uint8_t* row = first + j * stride * pixelBytes;
            for (int32_t i = 0; i < width; ++i) {
                if (bytesPerPixel_ == 2)
                    reinterpret_cast<uint16_t*>(row)[i] = static_cast<uint16_t>(value);
                else
                    reinterpret_cast<uint32_t*>(row)[i] = value;
            }
        }
        return;
    }
    if (bytesPerPixel_ == 2) {
        fillPixels(reinterpret_cast<uint16_t*>(first), width, static_cast<uint16_t>(value));
    } else {
        fillPixels(reinterpret_cast<uint32_t*>(first), width, value);
    }
    // Every further row is a copy of the first.
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    for (int32_t j = 1; j < height; ++j)
        std::memcpy(first + j * stride * pixelBytes, first, rowBytes);
}

void Graphics::plot(int32_t x, int32_t y, uint32_t value) {
    size_t index = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (bytesPerPixel_ == 2) {
        static_cast<uint16_t*>(pixels_)[index] = static_cast<uint16_t>(value);
    } else {
        static_cast<uint32_t*>(pixels_)[index] = value;
    }
}

void Graphics::plotClipped(int64_t x, int64_t y) {
    if (!startDrawing()) return;
    if (x < clipX1_ || x >= clipX2_ || y < clipY1_ || y >= clipY2_) return;
    plot(static_cast<int32_t>(x), static_cast<int32_t>(y), shapeValue());
}

// Spans.

void Graphics::drawHorizontalSpan(int64_t x1, int64_t x2, int64_t y) {
    if (!startDrawing()) return;
    if (y < clipY1_ || y >= clipY2_) return;
    int64_t first = std::min(x1, x2);
    int64_t end = std::max(x1, x2) + 1;
    if (first >= clipX2_ || end - 1 < clipX1_) return;
    first = std::max<int64_t>(first, clipX1_);
    end = std::min<int64_t>(end, clipX2_);
    if (end <= first) return;
    fillSurfaceRect(static_cast<int32_t>(first), static_cast<int32_t>(y), static_cast<int32_t>(end - first),
                    1, shapeValue());
}

void Graphics::drawVerticalSpan(int64_t x, int64_t y1, int64_t y2) {
    if (!startDrawing()) return;
    if (x < clipX1_ || x >= clipX2_) return;
    int64_t first = std::min(y1, y2);
    int64_t end = std::max(y1, y2) + 1;
    if (first >= clipY2_ || end - 1 < clipY1_) return;
    first = std::max<int64_t>(first, clipY1_);
    end = std::min<int64_t>(end, clipY2_);
    if (end <= first) return;
    fillSurfaceRect(static_cast<int32_t>(x), static_cast<int32_t>(first), 1,
                    static_cast<int32_t>(end - first), shapeValue());
}

// Rectangles.

void Graphics::fillRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || !startDrawing()) return;
    const std::optional<SurfaceRect> clipped = visiblePart(x, y, width, height);
    if (!clipped) return;
    const auto [left, top, w, h] = *clipped;
    fillSurfaceRect(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(w),
                    static_cast<int32_t>(h), shapeValue());
}

void Graphics::drawRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return;
    int64_t left = int64_t{x} + translateX_;
    int64_t top = int64_t{y} + translateY_;
    drawHorizontalSpan(left, left + width, top);
    drawHorizontalSpan(left, left + width, top + height);
    drawVerticalSpan(left, top, top + height);
    drawVerticalSpan(left + width, top, top + height);
}

// Lines.

void Graphics::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!startDrawing()) return;
    int64_t startX = int64_t{x1} + translateX_;
    int64_t startY = int64_t{y1} + translateY_;
    int64_t endX = int64_t{x2} + translateX_;
    int64_t endY = int64_t{y2} + translateY_;
    int64_t dx = endX - startX;
    int64_t dy = endY - startY;
    if (dx == 0) {
        drawVerticalSpan(startX, startY, endY);
        return;
    }
    if (dy == 0) {
        drawHorizontalSpan(startX, endX, startY);
        return;
    }
    if (clipIsEmpty()) return;

    // Clip the segment by its parameter t in 16.16 (0x10000 is the whole segment), in 64 bits.
    constexpr int64_t kWhole = 0x10000;
    int64_t t0 = 0;
    int64_t t1 = kWhole;
    struct Edge {
        int64_t value;
        int64_t origin;
        int64_t delta;
        bool enteringWhenPositive;
    };
    const Edge edges[4] = {{clipX1_, startX, dx, true},
                           {int64_t{clipX2_} - 1, startX, dx, false},
                           {clipY1_, startY, dy, true},
                           {int64_t{clipY2_} - 1, startY, dy, false}};
    for (const Edge& edge : edges) {
        int64_t t = ((edge.value - edge.origin) * kWhole) / edge.delta;
        bool entering = (edge.delta > 0) == edge.enteringWhenPositive;
        if (entering) {
            if (t > t1) return;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return;
            if (t < t1) t1 = t;
        }
    }
    // The clipped end points, rounded with 0x7000 and then kept inside the clip: the fixed-point
    // rounding may land a point one pixel outside it.
    auto pointAt = [&](int64_t t, int64_t& px, int64_t& py) {
        if (t <= 0) {
            px = startX;
            py = startY;
        } else if (t >= kWhole) {
            px = endX;
            py = endY;
        } else {
            px = startX + ((dx * t + 0x7000) >> 16);
            py = startY + ((dy * t + 0x7000) >> 16);
        }
        px = std::clamp<int64_t>(px, clipX1_, int64_t{clipX2_} - 1);
        py = std::clamp<int64_t>(py, clipY1_, int64_t{clipY2_} - 1);
    };
    int64_t ax, ay, bx, by;
    pointAt(t0, ax, ay);
    pointAt(t1, bx, by);

    // Walk from both ends towards the middle along the major axis.
    bool majorIsY = absolute(by - ay) > absolute(bx - ax);
    int64_t aMajor = majorIsY ? ay : ax, aMinor = majorIsY ? ax : ay;
    int64_t bMajor = majorIsY ? by : bx, bMinor = majorIsY ? bx : by;
    if (aMajor > bMajor) {
        std::swap(aMajor, bMajor);
        std::swap(aMinor, bMinor);
    }
    int64_t major = bMajor - aMajor;
    int64_t minor = absolute(bMinor - aMinor);
    int64_t step = aMinor < bMinor ? 1 : -1;
    int64_t error = (-major) >> 1;
    uint32_t value = shapeValue();
    auto put = [&](int64_t majorPos, int64_t minorPos) {
        if (majorIsY) {
            plot(static_cast<int32_t>(minorPos), static_cast<int32_t>(majorPos), value);
        } else {
            plot(static_cast<int32_t>(majorPos), static_cast<int32_t>(minorPos), value);
        }
    };
    if (major == 0 && minor == 0) {
        put(aMajor, aMinor);
        return;
    }
    for (int64_t n = (major >> 1) + 1; n > 0; --n) {
        error += minor;
        put(aMajor, aMinor);
        put(bMajor, bMinor);
        ++aMajor;
        --bMajor;
        if (error > 0) {
            aMinor += step;
            bMinor -= step;
            error -= major;
        }
    }
}

// Triangles. The edges are 16.16 values; they are kept in 128 bits so that coordinates anywhere in
// the int32 range (plus translation) cannot overflow.

void Graphics::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    if (!startDrawing()) return;
    using Wide = __int128;
    struct Point {
        int64_t x, y;
    };
    Point first{int64_t{x1} + translateX_, int64_t{y1} + translateY_};
    Point middle{int64_t{x2} + translateX_, int64_t{y2} + translateY_};
    Point last{int64_t{x3} + translateX_, int64_t{y3} + translateY_};
    // Points 1 and 3 first, then point 2 above, between or below them; equal rows keep this order.
    if (first.y > last.y) std::swap(first, last);
    Point top = first, mid = middle, bottom = last;
    if (middle.y < first.y) {
        top = middle;
        mid = first;
    } else if (middle.y > last.y) {
        mid = last;
        bottom = middle;
    }
    if (top.y == bottom.y) return;

    // Where the long edge crosses the middle row, in 16.16 with the low 8 bits 0.
    Wide longAtMiddle =
        ((Wide{top.x} * 256) + (Wide{mid.y - top.y} * (Wide{bottom.x - top.x} * 256)) / (bottom.y - top.y)) *
        256;
    Wide midX = Wide{mid.x} * 65536;
    if ((longAtMiddle - midX) >> 16 == 0) return;
    Wide leftAtMiddle = std::min(longAtMiddle, midX);
    Wide rightAtMiddle = std::max(longAtMiddle, midX);

    // Span ends far outside the surface are cut before they are narrowed to 64 bits.
    auto column = [](Wide edge) {
        constexpr Wide kLimit = Wide{1} << 40;
        return static_cast<int64_t>(std::clamp<Wide>(edge >> 16, -kLimit, kLimit));
    };
    auto fillPart = [&](int64_t firstRow, int64_t endRow, Wide left, Wide right, Wide leftStep,
                        Wide rightStep) {
        if (clipY1_ > firstRow) {
            left += leftStep * (clipY1_ - firstRow);
            right += rightStep * (clipY1_ - firstRow);
            firstRow = clipY1_;
        }
        int64_t lastRow = std::min<int64_t>(endRow, clipY2_) - 1;
        for (int64_t row = firstRow; row <= lastRow; ++row) {
            drawHorizontalSpan(column(left), column(right) + 1, row);
            left += leftStep;
            right += rightStep;
        }
    };
    if (mid.y != top.y && mid.y >= clipY1_) {
        int64_t rows = mid.y - top.y;
        Wide start = Wide{top.x} * 65536;
        fillPart(top.y, mid.y, start, start, (leftAtMiddle - start) / rows, (rightAtMiddle - start) / rows);
    }
    if (bottom.y != mid.y && mid.y < clipY2_) {
        int64_t rows = bottom.y - mid.y;
        Wide end = Wide{bottom.x} * 65536;
        fillPart(mid.y, bottom.y, leftAtMiddle, rightAtMiddle, (end - leftAtMiddle) / rows,
                 (end - rightAtMiddle) / rows);
    }
}
