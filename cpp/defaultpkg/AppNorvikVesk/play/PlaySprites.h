// The sprites of the play screen by name (SpriteTable ids). Sprites that come in one variant per
// scenery set are named by their first; the set is added to the id.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

namespace PlaySprite {
inline constexpr int32_t FIGURE_UPPER = 18;
inline constexpr int32_t FIGURE_LOWER = 19;
inline constexpr int32_t TILES = 21;  // + scenery set
inline constexpr int32_t CHAIN_HIGHLIGHT = 27;
inline constexpr int32_t CHAIN_HIGHLIGHT_OFF_TARGET = 28;
inline constexpr int32_t CRACKS = 29;
inline constexpr int32_t CRACKING_STONE = 30;
inline constexpr int32_t STONES = 31;  // + scenery set
inline constexpr int32_t RELICS = 34;  // + scenery set
inline constexpr int32_t GATES = 37;
inline constexpr int32_t GOAL_ICONS = 38;
inline constexpr int32_t GOAL_MARK = 39;
inline constexpr int32_t CLOCK = 40;
inline constexpr int32_t BONUS_ITEMS = 43;
inline constexpr int32_t WANDERING_TREASURE = 45;
inline constexpr int32_t HEADER_PICTURE = 58;  // + scenery frame
inline constexpr int32_t SIDE_PILLAR = 66;     // + scenery extra
inline constexpr int32_t BOTTOM_EDGE = 72;     // + scenery set
inline constexpr int32_t BOTTOM_EDGE_POST = 75;
inline constexpr int32_t TIME_SPARKS = 78;  // + 1 on the sunken scenery
}  // namespace PlaySprite

// How the play-screen painters draw a sprite: the sprite table's drawSprite unless a test puts a
// recorder in its place.
using PlaySpriteDrawer = void (*)(const Ref<Graphics>& g, int32_t sprite, int32_t x, int32_t y, int32_t time);
PlaySpriteDrawer& playSpriteDrawer();

inline void drawPlaySprite(const Ref<Graphics>& g, int32_t sprite, int32_t x, int32_t y, int32_t time) {
    playSpriteDrawer()(g, sprite, x, y, time);
}
