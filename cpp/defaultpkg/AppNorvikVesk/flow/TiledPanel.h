// The tiled panel: one or more 44-pixel rows of a gold (filled) or parchment (tiled) band with
// rounded 182-pixel ends. Screen titles, message boxes and the selection bar of list rows stand on
// it. The ends are each kept to their half of the panel, so that a panel narrower than two ends
// shows both meeting in the middle.
#pragma once

#include <cstdint>

namespace TiledPanel {

inline constexpr int32_t ROW_HEIGHT = 44;
inline constexpr int32_t END_WIDTH = 182;
inline constexpr int32_t MIDDLE_TILE_WIDTH = 16;
inline constexpr int32_t FILLED_END_SPRITE = 99;
inline constexpr int32_t TILED_END_SPRITE = 100;
inline constexpr int32_t MIDDLE_TILE_SPRITE = 101;
inline constexpr int32_t FILLED_MIDDLE = 0xFFDA57;

}  // namespace TiledPanel

// Paints the panel, width x height, in the current clip-stack box from its top left: height / 44
// rows (at least one), centred vertically in the height.
void paintTiledPanel(bool filled, int32_t width, int32_t height);
