// The pause panel: while the game is paused it covers the whole screen with the notice that the
// game is suspended and one soft key, "Continue", whose touch resumes the game.
#pragma once

#include "host/graphics/Graphics.h"

namespace PauseOverlay {
inline constexpr int32_t PANEL_COLOUR = 0xFFFFFF;
inline constexpr int32_t TEXT_FONT = 8;
}  // namespace PauseOverlay

// Draws the pause panel on the Graphics and resumes the game when its soft key is touched.
// Releases graphics.
void paintPauseOverlay(Ref<Graphics> graphics);
