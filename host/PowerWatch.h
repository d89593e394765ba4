// The second thread: it waits for power transitions and for the host's stop event, and posts
// POWER_EVENT_MESSAGE to the window when the handset goes to a state that is neither on nor idle.
// It touches nothing but its own queue, the stop event and the window handle.
#pragma once

#include "platform/Threads.h"

DWORD WINAPI powerWatchThread(LPVOID unused);

// Whether a power notification (its kind and state flags) asks the window to pause.
bool powerTransitionPauses(DWORD kind, DWORD stateFlags);
