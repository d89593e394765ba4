// How a backend hands its input to the window and message layer: each call turns one event into
// the window messages the handset would deliver, posted to the main window in order. Main thread.
#pragma once

#include "platform/WinTypes.h"

namespace platform {

// A key went down (repeat: held down and repeating) or up. `virtualKey` is the handset's code.
void inputKeyDown(UINT virtualKey, bool repeat = false);
void inputKeyUp(UINT virtualKey);
// The stylus touched, moved while touching, or left the screen at screen coordinates x, y.
void inputStylusDown(int x, int y);
void inputStylusMove(int x, int y);
void inputStylusUp(int x, int y);
// The window gained or lost the input focus.
void inputFocusGained();
void inputFocusLost();
// The user asked to close the window.
void inputCloseRequested();
// The screen took a new size (a rotation).
void inputScreenResized(int width, int height);
// Another copy of the program asked this one to come to the front.
void inputRaiseRequested();

}  // namespace platform
