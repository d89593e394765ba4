// The paint of one frame step of the main canvas: the tick and paint of the running game, or the
// pause panel while it is paused.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

// While the game is paused: only the pause panel. Otherwise the application's frame, and the pause
// panel over it when the game became paused during the frame. Releases graphics.
void paintCanvas(Ref<Graphics> graphics, int32_t width, int32_t height);
// The pause panel. Releases graphics.
void paintPauseOverlay(Ref<Graphics> graphics);
