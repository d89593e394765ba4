// The screen engine as far as the application core drives it: entering the first screen, the
// per-tick update, the paint of the current screen, the dispatch of a command or pseudo key, the
// repaint request, the quit that stores an exit web address, the flow clock and the pointer step.
//
// The table-driven screens (key bindings, transitions, time-outs, loading steps) are not here yet:
// the first screen is entered and painted through the application's screen hooks, and a command
// handed to the engine is taken but changes no screen.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/String.h"

class MainCanvas;

namespace ScreenFlow {

inline constexpr int32_t FIRST_SCREEN = 83;
inline constexpr int32_t NO_COMMAND = -1;
inline constexpr int32_t EMPTY_COMMAND_SLOT = -128;
inline constexpr int32_t NO_DEADLINE = 0x7FFFFFFF;

// Enters the first screen. The canvas reference is released before return.
void initScreens(CountedRef<MainCanvas> canvas);
// The per-tick step of the current screen.
void updateCurrentScreen();
// Paints the current screen when a repaint is pending or the game is paused. Releases graphics.
void paintCurrentScreen(Ref<Graphics> graphics);
// Takes a negated game action, a command id or a pseudo key; first clears the posted command.
// Answers 1 when a transition was taken, else 0.
int32_t handleScreenKey(int32_t code);
// Asks for a repaint at the next paint; a full one when `full` (a pending full request stays).
void requestRepaint(bool full);
// Stores the web address to open at shut-down (null allowed) and posts the quit message.
void quitAndOpenUrl(StringRef url);

}  // namespace ScreenFlow

// Brings the flow clock up to date; once per tick.
void updateFlowClock();
// Advances the pointer state from the pending pointer once per frame step.
void stepPointerState();
