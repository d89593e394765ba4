// The program's entry as the handset starts it: one copy only, the window, the install
// directory, the screen, the application, the power watch, the main loop and the shut-down.
#pragma once

#include "platform/Windows.h"

// Answers the process's exit code: the quit message's wParam, 0 when a copy already runs, and
// kStartupFailureExitCode when start-up cannot go on.
int hostWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

// Registers the window class, creates the window, asks for the phone-status notification, finds
// the install directory (and, for an installed game, the folder of its saves) and prepares the
// screen. Answers 0, or E_FAIL when start-up cannot go on.
HRESULT initHost(HINSTANCE instance);

// Everything after the main loop: the application's shut-down, the power thread, the phone-status
// notification and the screen, in that order.
void shutDownHost();
