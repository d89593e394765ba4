// The score popups rising over the board: points, a time bonus with the clock icon, or a label,
// each over its cell, rising 144 px over its 17 frames.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

// Every popup of the queue in order, in the content area's box.
void paintScorePopups();

// The text of a time popup of v seconds: the prefix text and v for a gain, v with its minus sign
// for a loss, null for 0. Composed into the popups' shared text.
StringRef timePopupText(int32_t seconds);

// The clock icon at (x, y + 4) and the text beside it.
void drawTimePopup(int32_t x, int32_t y, const StringRef& text);
