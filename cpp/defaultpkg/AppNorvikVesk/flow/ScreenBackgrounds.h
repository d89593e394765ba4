// The background and the title of a templated screen, chosen by its ScreenKind: the cached menu
// backdrop, the cached room or play-screen background with their moving layers on top, a white
// content box, the backdrop drawn directly, or a scene. The title stands on a filled tiled panel in
// the title box, or alone in the shadowed font over the room and the puzzle.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

inline constexpr int32_t CONTENT_BOX_COLOUR = 0xFFFFFF;

// The background of the kind, then the title (a null title draws none).
void paintScreenFrame(int32_t kind, StringRef title);
// The background of the kind; kinds without one (5, 6, 9) and unknown kinds draw nothing.
void paintScreenBackground(int32_t kind);
// The title in the title box, when there is one.
void paintScreenTitle(StringRef title, int32_t kind);
// The content box filled white.
void paintContentBox();
