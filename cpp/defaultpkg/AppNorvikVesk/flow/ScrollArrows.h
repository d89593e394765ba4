// Scroll controls: the framed scroll button with its arrow glyph (the simple list), the filled
// arrow glyph itself, and the scroll-arrow sprite of the text panel and the list screens.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

namespace ScrollArrowColours {
inline constexpr int32_t OUTLINE = 0x219AD9;
inline constexpr int32_t OUTLINE_HIGHLIGHTED = 0x7CCFFF;
inline constexpr int32_t INSIDE = 0x0071B2;
inline constexpr int32_t INSIDE_HIGHLIGHTED = 0xFFFFFF;
}  // namespace ScrollArrowColours

// Sprites of the scroll arrow: 1 for a set arrow, 0 otherwise.
inline constexpr int32_t SCROLL_ARROW_SPRITE = 0;
inline constexpr int32_t SET_SCROLL_ARROW_SPRITE = 1;

// A scroll button drawn dy pixels below its layout box, with its glyph box moved the same way. It
// clicks at the press and again every 500 ms while held; answers whether it clicked.
bool paintScrollButton(LayoutBox button, LayoutBox glyph, int32_t dy, bool up);

// A filled triangle in the glyph box (screen coordinates) with a one-pixel outline, pointing up or
// down; lighter while highlighted.
void paintArrowGlyph(LayoutBox glyph, bool highlighted, bool up);

struct SpritePoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The point at which a frame of the sprite, drawn with its own anchor bits, stands centred in the
// current clip-stack box; with rotated its width and height are exchanged (a frame turned on its
// side). Halves round down.
SpritePoint centredSpritePosition(int32_t sprite, bool rotated);

// The scroll-arrow sprite centred in the current clip box: direction is a MoveDirection bit (UP 1,
// RIGHT 2, DOWN 4, LEFT 8) and picks frame 0 to 3, plus 4 while highlighted.
void drawScrollArrow(int32_t direction, bool highlighted, int32_t set);
