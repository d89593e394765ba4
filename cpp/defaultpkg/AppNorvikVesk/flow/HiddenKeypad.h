// The hidden keypad: a touch keypad for handsets without digit keys, opened by a gesture in the
// top-left corner (press and hold three seconds, release, then a quick tap) and drawn over every
// frame until its "ok" cell is touched. Its digit, star and hash cells go through the key path of
// the application, where they drive the debug-code entry.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

namespace HiddenKeypad {

inline constexpr int32_t OPEN_STEP = 4;
inline constexpr int32_t HOLD_MS = 3000;   // the first press is held at least this long
inline constexpr int32_t QUICK_MS = 1000;  // the second tap's press and release each within this
inline constexpr int32_t LABEL_FONT = 8;
inline constexpr int32_t OK_CELL = 13;

struct Statics {
    int32_t gestureStep = 0;  // 0..4, 4 = the keypad is open
    int32_t stamp = 0;        // flow-clock time of the last gesture event
    bool touchTaken = false;  // the current touch was pressed on the open keypad
};

Statics& statics();
void resetStatics();

// The key code of cell n (0..14): '1' to '9', '*', '0', '#'; 0 for "ok" and the empty cells.
int32_t cellKeyCode(int32_t cell);

}  // namespace HiddenKeypad

// Whether this frame's pointer belongs to the keypad: a touch pressed on the open keypad is the
// keypad's alone up to its release (also when "ok" closed the keypad meanwhile), and the screen
// beneath paints as if the pointer were idle. Called once a frame, with the clip stack at its base
// (the hit-test position in screen coordinates).
bool hiddenKeypadTakesPointer();

// Advances the corner gesture and, while the keypad is open, draws it on the Graphics and sends
// the touched key. Releases graphics.
void paintHiddenKeypad(Ref<Graphics> graphics);
