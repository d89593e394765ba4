#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

bool noRoomView() {
    return false;
}
int32_t noTouch(LayoutBox) {
    return 0;
}
void noTextPanel(int32_t) {}

}  // namespace

PlayViewHooks defaultPlayViewHooks() {
    return PlayViewHooks{
        .roomViewShown = &noRoomView,
        .hitTestTouchArea = &noTouch,
        .paintResultTextPanel = &noTextPanel,
    };
}

PlayViewHooks& playViewHooks() {
    static PlayViewHooks hooks = defaultPlayViewHooks();
    return hooks;
}

bool isPlaySuspended() {
    return playTiming().playPhase == PlayPhase::SUSPENDED || playViewHooks().roomViewShown();
}
