// The top of every picture: the paint of one frame step of the main canvas. It runs the running
// game's tick and paint, or, while the game is paused, draws the pause panel instead; then the
// debug overlays of the text tools and last the hidden keypad.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HiddenKeypad.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PauseOverlay.h"
#include "host/graphics/Graphics.h"

// While the game is paused: only the pause panel. Otherwise the application's frame, and the pause
// panel over it when the game became paused during the frame. Then the font preview and the
// text-fit report (each only while its debug code has switched it on) and the hidden keypad. Releases
// graphics.
void paintCanvas(Ref<Graphics> graphics, int32_t width, int32_t height);
