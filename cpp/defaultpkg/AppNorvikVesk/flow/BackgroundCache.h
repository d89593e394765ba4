// The background cache: the background of the current ScreenKind rendered once into an off-screen
// image of the screen's size and copied into every frame, because drawing the menu backdrop, the
// room or the play screen's decorations takes the software rasteriser far longer than a frame can
// spare. It renders again only when it has been marked dirty or another kind is asked for. Screen
// hooks and gameplay code that change what a background shows (scenery, room, level) mark it dirty.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"

namespace BackgroundCache {

inline constexpr int32_t NO_KIND = -1;
inline constexpr int32_t RENDER_BIT = 0;  // the one dirty bit the cache reads
inline constexpr int32_t DIRTY_BITS = 8;

struct Statics {
    Ref<Image> image;        // none until first needed
    Ref<Graphics> graphics;  // the image's own Graphics
    uint8_t dirty = 0;
    int32_t cachedKind = NO_KIND;
    bool holdsMenuPicture = false;  // the menu backdrop was rendered with the main menu's picture
};

Statics& statics();
// No image, nothing dirty, no kind.
void initStatics();
void releaseStatics();

// Makes the image of the screen size with its Graphics and marks it for rendering.
void create();
// Marks the image for rendering and forgets which kind it holds.
void reset();
// Drops the image and its Graphics; the next paint creates them anew.
void release();
// Renders the background of the kind into the image: the painters draw through the image's Graphics
// for the time being, moved by (-x, -y). Kinds without a cached background draw nothing.
void render(int32_t x, int32_t y, int32_t kind);

}  // namespace BackgroundCache

// Copies the cached background of the kind into the frame, rendering it first when it is dirty or
// holds another kind (or was made for another screen size, or holds the menu backdrop with the main
// menu's picture on another screen or without it on the main menu). Answers 1.
int32_t paintCachedBackground(int32_t kind);
// Sets dirty bit n; bits outside 0 to 7 do not exist and are ignored.
void invalidateBackground(int32_t n);
