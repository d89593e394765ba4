// What the adventure's scene painters take from painters of other modules that are not built yet:
// the play screen's suspend overlay and its falling time sparks, and the screens' backdrop tiles and
// ornate frame. Each owner puts its painter here when the game starts; until then the defaults
// visibly do nothing: no overlay over a suspended room, no sparks over the collapsing floor, the
// offers overlay without its stone backdrop and frame. Tests put recorders in their place.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

struct AdventureScenePending {
    // Play screen: the black overlay of a suspended game as 0xAARRGGBB (0: none).
    int32_t (*suspendOverlayAlpha)();
    // Play screen: the sparks that fall over the content area while the time t (ms) runs out.
    void (*paintTimeSparks)(const Ref<Graphics>& g, int32_t t);
    // Screens: the menus' backdrop tiles over the current clip-stack box.
    void (*paintBackdropTiles)();
    // Screens: the ornate frame over the current clip-stack box, filled or not.
    void (*paintOrnateFrame)(bool filled);
};

// The table in use.
AdventureScenePending& adventureScenePending();
// The defaults, each doing nothing.
AdventureScenePending defaultAdventureScenePending();
