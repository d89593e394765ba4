// The floor of the adventure room: rows of tiles in perspective (each row lower down a little wider
// and starting a little further left) from the ground line to the bottom of the scene. Two event
// scenes move it: the floor collapses column by column from the side away from the hero, a tile
// after another 15 frames apart (each first-row tile that starts to fall raises the floor's sound
// cue once), and the tile under the hero crouches with the hero, drops and lets a piece rise from
// the opening.
#pragma once

#include <cstdint>

namespace RoomFloor {
inline constexpr int32_t ABOVE_TOP = 196;  // the floor's box starts this far above its first row
inline constexpr int32_t ROW_STEP = 53;
inline constexpr int32_t FIRST_TILE_X = -24;
inline constexpr int32_t TILE_STEP = 74;    // + the row number
inline constexpr int32_t TILE_SPRITE = 24;  // + the scenery set
inline constexpr int32_t RIGHT_HALF_FRAMES = 5;
inline constexpr int32_t COLUMN_DELAY = 15;  // frames between the columns of the collapse
inline constexpr int32_t PIECE_SPRITE = 21;  // + the scenery set: the piece under the opened tile
inline constexpr int32_t PIECE_FRAME = 4;
inline constexpr int32_t OPENED_SPRITE = 37;
inline constexpr int32_t OPENED_FRAME = 3;
inline constexpr int32_t PIECE_OFFSET_X = 44;
inline constexpr int32_t PIECE_OFFSET_Y = 34;
inline constexpr int32_t PIECE_DEPTH = 48;  // the piece rises from this far down, 6 px a frame
}  // namespace RoomFloor

// The floor from its first row at y = top in the scene box down to the box's bottom, in the tiles
// of the scenery set.
void paintRoomFloor(int32_t top, int32_t scenerySet);
