// What the adventure's rules (key gems, hero walk, room events, the treasure shower) need from the
// screens above them, which the rules cannot reach directly: the screens' module puts its
// operation here when the game starts (ScreenPainters). Without it the default does visibly
// nothing: the room's background is not marked for a redraw. Tests put recorders in their place.
//
// Repaints, the command refresh and sound effects go the way the puzzle rules send them
// (PlayRuleHooks, requestEffect).
#pragma once

#include <cstdint>

struct AdventureHooks {
    // Background cache (the screens' module): marks the cached background of a screen kind for a
    // redraw. Default: nothing.
    void (*invalidateBackground)(int32_t kind);
};

// The table in use.
AdventureHooks& adventureHooks();
// The table of defaults that do nothing.
AdventureHooks defaultAdventureHooks();
