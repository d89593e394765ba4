// The menus' backdrop: a wall of 240-pixel stone tiles with a decorated border, and on the main
// menu the picture of the game above its list. It fills the current clip-stack box (the whole
// screen when a template draws it); the background cache keeps it rendered.
#pragma once

#include <cstdint>

namespace MenuBackdrop {

inline constexpr int32_t PICTURE_SPRITE = 87;  // frame 0 narrow screens, 1 wide screens
inline constexpr int32_t TILE_SPRITE = 88;
inline constexpr int32_t CORNER_SPRITE = 89;  // 0 top left, 1 top right, 2 bottom right, 3 bottom left
inline constexpr int32_t EDGE_SPRITE = 90;    // 0 top, 1 right, 2 bottom, 3 left
inline constexpr int32_t PIECE = 240;
// Screens whose width x 4096 / height is below this are narrow: the picture stands above the list.
inline constexpr int32_t WIDE_RATIO = 5400;

struct PicturePlace {
    bool shown = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t frame = 0;
};

// Where the main menu picture stands in a box of w x h: by its top middle, near the top on a narrow
// box, right of the list on a wide one. Not shown in a box without height.
PicturePlace menuPicturePlace(int32_t w, int32_t h);

}  // namespace MenuBackdrop

// Whether the backdrop shows the main menu's picture now: only while the main menu is the current
// screen.
bool showsMenuPicture();
// Tiles, the main menu picture (when it shows) and the border.
void paintMenuBackdrop();
// The tiles over the whole box, row by row from the top left.
void paintBackdropTiles();
// The border: the edge pieces between the corners (only on sides longer than 480 pixels), then the
// four corners over them.
void paintBackdropBorder();
