// What the adventure's rules (key gems, hero walk, room events, the treasure shower) need from
// modules that are not built yet. Each entry names its owner, who puts the operation here when the
// game starts; until then the default does visibly nothing: no hint is shown, the room's
// background is not marked for a redraw. Tests put recorders in their place.
//
// Repaints, the command refresh and sound effects go the way the puzzle rules send them
// (PlayRuleHooks, requestEffect).
#pragma once

#include <cstdint>

struct AdventureHooks {
    // Background cache (the screens' module): marks the cached background of a screen kind for a
    // redraw. Default: nothing.
    void (*invalidateBackground)(int32_t kind);
    // Tutorial hints (the meta-game's module): asks for adventure hint 0..3. Default: nothing.
    void (*requestHint)(int32_t hint);
};

// The table in use.
AdventureHooks& adventureHooks();
// The table of defaults that do nothing.
AdventureHooks defaultAdventureHooks();
