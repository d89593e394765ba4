// The drawing operations that the small widgets borrow from other painters: sprites from the
// sprite table, the tiled panel of the scene backgrounds and the list frame of the list styles.
// Each is a replaceable entry so that the painters that own them can install theirs and a test can
// watch the calls; an entry that is null draws nothing.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

struct WidgetPainters {
    // drawSprite of the sprite table.
    void (*drawSprite)(const Ref<Graphics>& g, int32_t sprite, int32_t x, int32_t y, int32_t time) = nullptr;
    // The tiled panel (filled or tiled look) filling a w x h box in the current clip box.
    void (*paintTiledPanel)(bool filled, int32_t width, int32_t height) = nullptr;
    // The frame that a list style draws behind its rows, in the current clip box.
    void (*paintListFrame)(int32_t style, int32_t kind) = nullptr;
};

// The installed entries: drawSprite of the sprite table until something else is installed.
WidgetPainters& widgetPainters();
// Puts the standard entries back.
void resetWidgetPainters();

// Draws a sprite through the installed entry on the frame's Graphics.
void drawWidgetSprite(int32_t sprite, int32_t x, int32_t y, int32_t time);
