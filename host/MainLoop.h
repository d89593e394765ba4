// The main loop of the main thread: one window message (taken without waiting while the window is
// in front, waited for while it is not), the due timer tasks, the audio pump, and a yield that
// sleeps until the next timer, message or finished sound buffer.
#pragma once

#include <optional>

#include "platform/WinTypes.h"

// One pass. Answers the quit message's wParam when the pass took the quit message, else nothing.
std::optional<WPARAM> runMainLoopPass();
// Runs passes until the quit message; answers its wParam.
WPARAM runMainLoop();
