// The framed button look shared by the soft-key bar, list rows, scroll buttons and the start-up
// progress bar: a rounded light-blue body with a gloss bar and a drop shadow along its lower edge,
// drawn dark blue while pressed.
#pragma once

#include <cstdint>

namespace ButtonColours {
inline constexpr int32_t OUTER_SHADE = 0xD9E2F1;
inline constexpr int32_t INNER_SHADE = 0xADC0E2;
inline constexpr int32_t TOP_CORNER = 0xC3F0FF;
inline constexpr int32_t TOP_CORNER_PRESSED = 0x61BEEB;
inline constexpr int32_t BOTTOM_CORNER = 0xC3E9F9;
inline constexpr int32_t BOTTOM_CORNER_PRESSED = 0x61A9DE;
inline constexpr int32_t BODY = 0x9FE5FF;
inline constexpr int32_t BODY_PRESSED = 0x0071B2;
inline constexpr int32_t GLOSS = 0xC3F0FF;
inline constexpr int32_t GLOSS_PRESSED = 0x219AD9;
}  // namespace ButtonColours

// Draws the button filling the current clip-stack box on the frame's Graphics. A tall button has a
// deeper gloss bar. The body takes rows 0 to h - 5; the rows below are its shadow.
void drawButtonFrame(bool pressed, bool tall);
