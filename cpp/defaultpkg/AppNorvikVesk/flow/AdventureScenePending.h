// What the adventure's scene painters take from the play screen's painters, which are not built
// yet: the suspend overlay and the falling time sparks. The play screen puts its painters here when
// the game starts; until then the defaults visibly do nothing: no overlay over a suspended room, no
// sparks over the collapsing floor. Tests put recorders in their place.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

struct AdventureScenePending {
    // Play screen: the black overlay of a suspended game as 0xAARRGGBB (0: none).
    int32_t (*suspendOverlayAlpha)();
    // Play screen: the sparks that fall over the content area while the time t (ms) runs out.
    void (*paintTimeSparks)(const Ref<Graphics>& g, int32_t t);
};

// The table in use.
AdventureScenePending& adventureScenePending();
// The defaults, each doing nothing.
AdventureScenePending defaultAdventureScenePending();
