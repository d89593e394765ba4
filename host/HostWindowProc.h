// The window procedure of the one window: keys, stylus, size, focus, power and phone messages
// become calls on the current Displayable and on the focus operations.
#pragma once

#include "platform/Windows.h"

LRESULT CALLBACK hostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
