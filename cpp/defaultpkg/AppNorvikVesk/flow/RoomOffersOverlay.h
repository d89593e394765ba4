// The overlay over the upper part of the room while the player chooses a side: a stone backdrop
// with gold lines, the location's key gem board (small) and the two offers, each a panel with an
// arrow towards its side, the key gem it earns and the name of its puzzle's goal, all inside an
// ornate frame whose lower edge alone lies on the screen.
#pragma once

#include <cstdint>

namespace RoomOffersOverlay {
inline constexpr int32_t FRAME_MARGIN = 48;  // the frame lies this far beyond the screen's edges
inline constexpr int32_t GAP_ABOVE_FLOOR = 12;
inline constexpr int32_t LINE_COLOUR = 0xFFDA75;
inline constexpr int32_t PANEL_MARGIN = 6;
inline constexpr int32_t PANEL_BOTTOM_GAP = 76;  // the panels' top lies this far above the box's bottom
inline constexpr int32_t PANEL_HEIGHT = 64;
inline constexpr int32_t ARROW_SPRITE = 1;
inline constexpr int32_t LEFT_ARROW_FRAME = 3;
inline constexpr int32_t RIGHT_ARROW_FRAME = 1;
inline constexpr int32_t GEM_SPRITE = 48;
inline constexpr int32_t NAME_INSET = 88;  // the goal's name starts right of the arrow and the gem
inline constexpr int32_t NAME_FONT = 13;
}  // namespace RoomOffersOverlay

// Paints the overlay in the current box (the room's scene box) down to 12 px above the floor line.
void paintOffersOverlay(int32_t floorLine);
