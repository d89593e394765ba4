/*
 * Keeps one shared table of callbacks that starts out with functions that do nothing, so a painter
 * calling through it before set-up meets no null pointer. The table is handed out by reference, so
 * an entry replaced there serves every later caller.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"

namespace {

int32_t noTouch(LayoutBox) {
    return 0;
}
void noTextPanel(int32_t) {}
void noPanelFrame(int32_t, const LayoutBox&) {}

}  // namespace

PlayViewHooks defaultPlayViewHooks() {
    return PlayViewHooks{
        .hitTestTouchArea = &noTouch,
        .paintResultTextPanel = &noTextPanel,
        .paintPanelFrame = &noPanelFrame,
    };
}

PlayViewHooks& playViewHooks() {
    static PlayViewHooks hooks = defaultPlayViewHooks();
    return hooks;
}

bool isPlaySuspended() {
    return playTiming().playPhase == PlayPhase::SUSPENDED || screenHookState().roomViewShown;
}
