// Where the game's key presses and releases land: the maps of keys down, pressed and released this
// frame, and the order in which a press is offered to the application and the screen engine.
//
// The game-action masks, the direction queries and the debug-code entry are not here yet; a press
// that the application's soft-key hook does not take goes to the posted command and then to the
// current screen as ANY_KEY.
#pragma once

#include <cstdint>

namespace KeyState {

inline constexpr int32_t ANY_KEY = 55;

// Records the press and offers it on; answers what handled it (0 when nothing did).
int32_t keyPressed(int32_t keyCode);
// Records the release; answers 0.
int32_t keyReleased(int32_t keyCode);
// Ends the frame: keys released during it come up, the pressed and released edges are cleared.
void endFrame();
// Whether the key's bit is set in the down map.
bool isKeyDown(int32_t keyCode);

}  // namespace KeyState
