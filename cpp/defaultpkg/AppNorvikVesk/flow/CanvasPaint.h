// The top of every picture: the paint of one frame step of the main canvas. It runs the running
// game's tick and paint, or, while the game is paused, draws the pause panel instead; then the
// debug overlays of the text tools and last the hidden keypad.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/flow/HiddenKeypad.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PauseOverlay.h"
#include "host/graphics/Graphics.h"

// The debug overlays drawn after the screen, each only while its debug code has switched it on.
// The text tools install them; null draws nothing.
struct CanvasDebugOverlays {
    void (*drawFontPreview)(const Ref<Graphics>& graphics) = nullptr;
    void (*drawTextFitReport)(const Ref<Graphics>& graphics) = nullptr;
};
CanvasDebugOverlays& canvasDebugOverlays();

// While the game is paused: only the pause panel. Otherwise the application's frame, and the pause
// panel over it when the game became paused during the frame. Then the debug overlays and the
// hidden keypad. Releases graphics.
void paintCanvas(Ref<Graphics> graphics, int32_t width, int32_t height);
