// Small painters that the adventure scenes share: the row that shows a treasure count ("12x" and a
// treasure), a white square that flashes over a key gem cell, and the glow of a key gem, made
// brighter by drawing its faint glow frame many times over.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

namespace SceneHighlights {
inline constexpr int32_t TREASURE_SPRITE = 44;  // frame: the location
inline constexpr int32_t TREASURE_WIDTH = 44;
inline constexpr int32_t COUNT_FONT = 11;
inline constexpr int32_t FLASH_SIZE = 64;
inline constexpr int32_t KEY_GEM_SPRITE = 48;
inline constexpr int32_t FIRST_GLOW_FRAME = 5;  // the glow of gem kind k is frame k - 1 + 5
inline constexpr int32_t MAX_GLOW_STRENGTH = 600;
}  // namespace SceneHighlights

// The decimal count followed by "x" in font 11 and a treasure of the current location, centred as
// one group on centreX, on the line y (the text's vertical middle).
void paintTreasureCount(const Ref<Graphics>& g, int32_t count, int32_t centreX, int32_t y);
// The same with the count last.
void paintTreasureCountAt(const Ref<Graphics>& g, int32_t centreX, int32_t y, int32_t count);
// A 64 x 64 white square at (x, y) whose opacity grows with the level: level / 2, up to 255.
void paintFlashSquare(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t level);
// The glow frame (frame + 5) of the key gem sprite drawn min(strength, 600) / 32 times at (x, y):
// nothing below 32, at most 18 times.
void paintGlowSprite(const Ref<Graphics>& g, int32_t x, int32_t y, int32_t strength, int32_t frame);
