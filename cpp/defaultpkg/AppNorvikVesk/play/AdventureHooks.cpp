/*
 * Holds the adventure hook table, filled with do-nothing defaults on first use so that its entry
 * can be called at once.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"

namespace {

void noBackgroundRedraw(int32_t) {}

}  // namespace

AdventureHooks defaultAdventureHooks() {
    return AdventureHooks{
        .invalidateBackground = &noBackgroundRedraw,
    };
}

AdventureHooks& adventureHooks() {
    static AdventureHooks hooks = defaultAdventureHooks();
    return hooks;
}
