// A box fill with its corners cut by two pixels, used by the text panel frame.
#pragma once

#include <cstdint>

// Fills the current clip-stack box (w x h) in the colour 0xRRGGBB as (0, 2, w, h - 4) and
// (2, 0, w - 4, h).
void fillCutCornerBox(int32_t rgb);
