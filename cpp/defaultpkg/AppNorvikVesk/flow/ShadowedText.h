// The two composite fonts: a text drawn first as a shadow in a second font, offset down and to the
// left (by the offsets of the game statics), then in the main font at the given place. The
// application's text-draw hooks for fonts 4 and 11 call them.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/String.h"

// Font 4: shadow in font 5 at (-2, +2), then font 3. Answers the main draw's result.
int32_t drawShadowedFont4(const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count, int32_t x,
                          int32_t y, int32_t anchor);
// Font 11: shadow in font 12 at (-2, +4), then font 10. Answers the main draw's result.
int32_t drawShadowedFont11(const Ref<Graphics>& g, StringRef text, int32_t start, int32_t count, int32_t x,
                           int32_t y, int32_t anchor);
