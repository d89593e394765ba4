// The integer ellipse walk shared by the arc operations of Graphics.
//
// For a bounding box of width w and height h (both at least 2) with radii a = w >> 1 and
// b = h >> 1, the walk visits the row pairs n = b, b - 1, ..., 1 (upper row cy - n, lower row
// cy + n - evenH) and, in each, the horizontal offsets i of the outline, starting with short
// offsets at the top and bottom and widening towards the middle. The middle row of an odd height is
// not part of the walk. The error terms are 64-bit so that they are defined for every box.
#pragma once

#include <cstdint>

class EllipseWalk {
public:
    // Largest radius walked; bigger boxes are not drawn (their terms would not fit).
    static constexpr int32_t kMaxRadius = 1 << 20;

    EllipseWalk(int32_t radiusX, int32_t radiusY);

    // Calls visit(n, i) for every offset i of row pair n, then rowDone(n, m) with m the largest
    // offset visited. The offset starts at 1 and grows by one per step, so i - 1 steps precede it.
    template <class Visit, class RowDone>
    void run(Visit&& visit, RowDone&& rowDone) {
        for (int32_t n = radiusY_; n >= 1; --n) {
            int32_t last = offset_;
            visit(n, offset_);
            if (error_ <= 0) {
                for (;;) {
                    error_ += increment_;
                    increment_ += weight_;
                    if (offset_ < radiusX_) ++offset_;
                    if (offset_ >= radiusX_) {
                        error_ = kOutside;
                        break;
                    }
                    if (error_ > 0) break;
                    last = offset_;
                    visit(n, offset_);
                }
            }
            rowDone(n, last);
            error_ += 0x10000 - int64_t{n} * 0x20000;
        }
    }

private:
    static constexpr int64_t kOutside = 0x40000000;

    int32_t radiusX_;
    int32_t radiusY_;
    int32_t offset_ = 1;
    int64_t weight_;
    int64_t increment_;
    int64_t error_;
};

inline EllipseWalk::EllipseWalk(int32_t radiusX, int32_t radiusY) : radiusX_(radiusX), radiusY_(radiusY) {
    int64_t a = radiusX;
    int64_t b = radiusY;
    weight_ = a == b ? 0x20000 : 2 * ((b * b * 65536) / (a * a));
    increment_ = (weight_ >> 1) + 2 * weight_;
    error_ = a == 1 ? kOutside : -b * 65536;
    if (b <= 3) error_ -= 0x20000;
}
