// Reading and building the packed boxes of the layout: a PackedSize (width << 16 | height) and a
// PackedPoint (x << 16 | y), read the way the clip stack reads them.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

inline int32_t boxX(const LayoutBox& box) {
    return static_cast<int32_t>(static_cast<uint32_t>(box.position) >> 16);
}
inline int32_t boxY(const LayoutBox& box) {
    return box.position & 0xFFFF;
}
inline int32_t boxWidth(const LayoutBox& box) {
    return box.size >> 16;
}
inline int32_t boxHeight(const LayoutBox& box) {
    return box.size & 0xFFFF;
}
// A box at (x, y) of w x h, packed without the negative-size rule of makeLayoutBox.
constexpr LayoutBox packBox(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {packPair(w, h), packPair(x, y)};
}

// Pushes a box given by its screen position on the clip stack; unlike a PackedPoint the position
// may be negative (boxes that run off the screen).
bool pushScreenBox(int32_t x, int32_t y, int32_t width, int32_t height);
