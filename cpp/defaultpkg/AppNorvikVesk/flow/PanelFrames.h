// The two decorated frames that menus, text panels, the soft-key plates and the adventure room draw
// around their boxes, built from sprite pieces so that they fit a box of any size: fixed corners,
// edge pieces tiled every 96 pixels, and the part of an edge too short for a whole piece drawn as a
// one-pixel line.
//   panel frame:  a filled gold panel with a thin decorated border (corners 40 x 40);
//   ornate frame: a double border with 44 x 44 corners, optionally filled, and a vine ornament
//                 inside it.
// Both cover the current clip-stack box. A box smaller than the corners draws only what fits in it:
// the pieces are clipped to the box and no inner box of negative size is entered.
#pragma once

#include <cstdint>

namespace PanelFrames {

inline constexpr int32_t EDGE_PIECE_LENGTH = 96;

inline constexpr int32_t PANEL_CORNER_SPRITE = 91;
inline constexpr int32_t PANEL_TOP_RIGHT_SPRITE = 92;    // frames 0-3 top, 4-7 right
inline constexpr int32_t PANEL_LEFT_BOTTOM_SPRITE = 93;  // frames 0-3 left, 4-7 bottom
inline constexpr int32_t PANEL_CORNER = 40;
inline constexpr int32_t PANEL_BAND = 6;
inline constexpr int32_t PANEL_FILL = 0xFFDA75;
inline constexpr int32_t PANEL_LINE = 0xFFBE57;

inline constexpr int32_t ORNATE_CORNER_SPRITE = 94;
inline constexpr int32_t ORNATE_HORIZONTAL_SPRITE = 95;  // frames 0-3 top, 4-7 bottom
inline constexpr int32_t ORNATE_VERTICAL_SPRITE = 96;    // frames 0-3 left, 4-7 right
inline constexpr int32_t ORNATE_CORNER = 44;
inline constexpr int32_t ORNATE_BAND = 10;
inline constexpr int32_t ORNATE_LINE = 0xFFDD60;
inline constexpr int32_t ORNATE_FILL = 0xFFFCB3;

inline constexpr int32_t ORNAMENT_CORNER_SPRITE = 97;
inline constexpr int32_t ORNAMENT_BAND_SPRITE = 98;  // frames 0 top, 1 right, 2 bottom, 3 left
inline constexpr int32_t ORNAMENT_PIECE = 80;

}  // namespace PanelFrames

// The four frames of a corner sprite in the corners of the current box: frame 0 top left, 1 top
// right, 2 bottom right, 3 bottom left, each corner w x h.
void paintFrameCorners(int32_t sprite, int32_t w, int32_t h);

// The panel frame over the current box.
void paintPanelFrame();

// The ornate frame over the current box; filled paints the area inside the border first.
void paintOrnateFrame(bool filled);
