/*
 * Paints a panel row by row: first the middle band, as a solid rectangle or as clipped tiles, then
 * the two end sprites over its sides. The clip is saved before each narrowing part and restored
 * after it, so the caller gets its own clip back. Without a frame Graphics nothing is drawn.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/TiledPanel.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/flow/WidgetPainters.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"

using namespace TiledPanel;

void paintTiledPanel(bool filled, int32_t width, int32_t height) {
    const Ref<Graphics> g = frameGraphics();
    if (!g) return;
    // Height 100 gives 2 rows, 88 pixels, starting at 6. Height 30 still gives one row of 44,
    // starting at -7, so it sticks out above and below.
    const int32_t rows = std::max(1, height / ROW_HEIGHT);
    const int32_t panelHeight = ROW_HEIGHT * rows;
    const int32_t top = height / 2 - panelHeight / 2;
    const int32_t endSprite = filled ? FILLED_END_SPRITE : TILED_END_SPRITE;
    // A middle band only when the panel is wider than its two ends.
    if (width >= 2 * END_WIDTH + 1) {
        const int32_t bandWidth = width - 2 * END_WIDTH;
        if (filled) {
            g->setColor(FILLED_MIDDLE);
            fillRectChecked(g, END_WIDTH, top, bandWidth, panelHeight);
        } else {
            saveClip(g);
            g->clipRect(END_WIDTH, top, bandWidth, panelHeight);
            // The last column that still touches the band: width 500 leaves a band of 136 and 135
            // / 16 = 8, so 9 tiles cover 144 pixels and the clip cuts the last 8.
            const int32_t lastColumn = (width - 2 * END_WIDTH - 1) / MIDDLE_TILE_WIDTH;
            for (int32_t column = 0; column <= lastColumn; ++column)
                for (int32_t row = 0; row < rows; ++row)
                    drawWidgetSprite(MIDDLE_TILE_SPRITE, END_WIDTH + MIDDLE_TILE_WIDTH * column,
                                     top + ROW_HEIGHT * row, 0);
            restoreClip(g);
        }
    }
    // Each end stays in its half. The clips narrow the enclosing one, never widen it.
    saveClip(g);
    const int32_t half = width / 2;
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t y = top + ROW_HEIGHT * row;
        // clipRect only intersects, so the saved clip must come back before each half; otherwise
        // the right half would be cut against the left one and come out empty.
        restoreClip(g);
        g->clipRect(0, y, half, ROW_HEIGHT);
        drawWidgetSprite(endSprite, 0, y, 0);
        restoreClip(g);
        g->clipRect(half, y, half, ROW_HEIGHT);
        drawWidgetSprite(endSprite, width - END_WIDTH, y, 1);
    }
    restoreClip(g);
}
