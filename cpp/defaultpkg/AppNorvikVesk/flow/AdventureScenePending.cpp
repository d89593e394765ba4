/*
 * Keeps one shared table of painter pointers, filled with callable defaults on first access, so
 * that the scene painters need no null test before installation.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureScenePending.h"

namespace {

int32_t noOverlay() {
    return 0;
}
void noSparks(const Ref<Graphics>&, int32_t) {}

}  // namespace

AdventureScenePending defaultAdventureScenePending() {
    return AdventureScenePending{
        .suspendOverlayAlpha = &noOverlay,
        .paintTimeSparks = &noSparks,
    };
}

AdventureScenePending& adventureScenePending() {
    static AdventureScenePending table = defaultAdventureScenePending();
    return table;
}
