// Building the packed boxes of the layout and pushing them on the clip stack (the readers boxX,
// boxY, boxWidth and boxHeight are beside LayoutBox).
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

// A box at (x, y) of w x h, packed without the negative-size rule of makeLayoutBox.
constexpr LayoutBox packBox(int32_t x, int32_t y, int32_t w, int32_t h) {
    return {packPair(w, h), packPair(x, y)};
}

// Pushes a box given by its screen position on the clip stack; unlike a PackedPoint the position
// may be negative (boxes that run off the screen).
bool pushScreenBox(int32_t x, int32_t y, int32_t width, int32_t height);
