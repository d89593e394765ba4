#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureScenePending.h"

namespace {

int32_t noOverlay() {
    return 0;
}
void noSparks(const Ref<Graphics>&, int32_t) {}
void noTiles() {}
void noFrame(bool) {}

}  // namespace

AdventureScenePending defaultAdventureScenePending() {
    return AdventureScenePending{
        .suspendOverlayAlpha = &noOverlay,
        .paintTimeSparks = &noSparks,
        .paintBackdropTiles = &noTiles,
        .paintOrnateFrame = &noFrame,
    };
}

AdventureScenePending& adventureScenePending() {
    static AdventureScenePending table = defaultAdventureScenePending();
    return table;
}
