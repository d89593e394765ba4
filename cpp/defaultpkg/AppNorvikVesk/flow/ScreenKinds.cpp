#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenTemplates.h"

int32_t menuScreenKind() {
    const ScreenPaintHooks& hooks = screenPaintHooks();
    if (hooks.isPlaySuspended()) return hooks.isRoomViewShown() ? ScreenKind::ROOM : ScreenKind::PUZZLE;
    // The play screen is active while a level is played and while the level result paints over it.
    const bool playScreenActive = hooks.isPlayPhaseActive() || isTallyPaintActive();
    return playScreenActive ? ScreenKind::PUZZLE : ScreenKind::MENU;
}

int32_t roomViewKind() {
    return screenPaintHooks().isRoomViewShown() ? ScreenKind::ROOM : ScreenKind::PUZZLE;
}

int32_t urlDialogKind() {
    return screenPaintHooks().urlDialogKind();
}
