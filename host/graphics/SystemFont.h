// The one system font of the run, shared by every Font, and the text calls made with it.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// The shared font, created from an all-zero LOGFONTW (the platform's default font) on first use
// and kept until the program ends. Null when the platform cannot create it.
HFONT sharedSystemFont();

// Width in pixels of `length` code units measured with the shared font on the screen's device
// context; 0 for length <= 0.
int32_t measureSystemText(const char16_t* characters, int32_t length);

// Height in pixels (tmHeight) of the shared font on the screen's device context.
int32_t systemTextHeight();
