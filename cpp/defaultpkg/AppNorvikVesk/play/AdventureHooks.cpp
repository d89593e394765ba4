#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureHooks.h"

namespace {

void noBackgroundRedraw(int32_t) {}
void noHint(int32_t) {}
bool cheatsOff() {
    return false;
}

}  // namespace

AdventureHooks defaultAdventureHooks() {
    return AdventureHooks{
        .invalidateBackground = &noBackgroundRedraw,
        .requestHint = &noHint,
        .cheatsEnabled = &cheatsOff,
    };
}

AdventureHooks& adventureHooks() {
    static AdventureHooks hooks = defaultAdventureHooks();
    return hooks;
}
