/*
 * Paints the menu backdrop into the current clip box in layers: tiles first, then the picture on
 * the main menu, then the border, so later layers cover earlier ones. Sizes are read from the clip
 * stack at each call, so the caller must have pushed the box to fill.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/MenuBackdrop.h"

#include <algorithm>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"

using namespace MenuBackdrop;

namespace MenuBackdrop {

PicturePlace menuPicturePlace(int32_t w, int32_t h) {
    constexpr int32_t kNarrowBottomLimit = 780;
    constexpr int32_t kWideRightGap = 390;
    constexpr int32_t kWideRise = 280;
    PicturePlace place;
    if (h <= 0) return place;
    place.shown = true;
    // Widened to 64 bits so that the product cannot overflow. 1080 x 1920 gives 2304, narrow; 1920
    // x 1080 gives 7281, wide.
    const int64_t ratio = int64_t{w} * 4096 / h;
    if (ratio < WIDE_RATIO) {
        place.x = w / 2;
        // A tenth of the height down, but at most 780 above the bottom: height 800 gives 80,
        // height 1920 gives 1140.
        place.y = h - h / 10 <= kNarrowBottomLimit ? h / 10 : h - kNarrowBottomLimit;
        place.frame = 0;
    } else {
        // The second term wins on small widths: 1280 gives 890, but 800 gives 470 instead of 410.
        place.x = std::max(w - kWideRightGap, w / 10 + kWideRightGap);
        place.y = h / 2 - kWideRise;
        place.frame = 1;
    }
    return place;
}

}  // namespace MenuBackdrop

bool showsMenuPicture() {
    return mainStatics().currentScreen == ScreenId::MainMenu;
}

void paintMenuBackdrop() {
    paintBackdropTiles();
    if (showsMenuPicture()) {
        const ClipStack::Statics& clip = ClipStack::statics();
        const PicturePlace place = menuPicturePlace(clip.currentWidth, clip.currentHeight);
        if (place.shown) drawWidgetSprite(PICTURE_SPRITE, place.x, place.y, place.frame);
    }
    paintBackdropBorder();
}

void paintBackdropTiles() {
    const ClipStack::Statics& clip = ClipStack::statics();
    for (int32_t y = 0; y <= clip.currentHeight; y += PIECE)
        for (int32_t x = 0; x <= clip.currentWidth; x += PIECE)
            drawWidgetSprite(TILE_SPRITE, x, y, 0);
}

void paintBackdropBorder() {
    const ClipStack::Statics& clip = ClipStack::statics();
    const int32_t w = clip.currentWidth;
    const int32_t h = clip.currentHeight;
    // On shorter sides the two corner pieces already cover the whole length.
    if (w > 2 * PIECE) {
        for (int32_t x = PIECE; x <= w; x += PIECE) {
            drawWidgetSprite(EDGE_SPRITE, x, 0, 0);
            drawWidgetSprite(EDGE_SPRITE, x, h - PIECE, 2);
        }
    }
    if (h > 2 * PIECE) {
        for (int32_t y = PIECE; y <= h; y += PIECE) {
            drawWidgetSprite(EDGE_SPRITE, 0, y, 3);
            drawWidgetSprite(EDGE_SPRITE, w - PIECE, y, 1);
        }
    }
    // Corners come last because edge pieces run under them: at width 600 the piece at 480 overlaps
    // the right corner, which starts at 360.
    drawWidgetSprite(CORNER_SPRITE, 0, 0, 0);
    drawWidgetSprite(CORNER_SPRITE, w - PIECE, 0, 1);
    drawWidgetSprite(CORNER_SPRITE, w - PIECE, h - PIECE, 2);
    drawWidgetSprite(CORNER_SPRITE, 0, h - PIECE, 3);
}
