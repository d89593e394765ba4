#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

// The puzzle paused, or the adventure room shown over it.
bool playSuspended() {
    return playTiming().playPhase == PlayPhase::SUSPENDED || screenPaintHooks().isRoomViewShown();
}

}  // namespace

int32_t menuScreenKind() {
    if (playSuspended()) return roomViewKind();
    // The play screen is active while a level is played and while the level result paints over it.
    return isPlayScreenActive() ? ScreenKind::PUZZLE : ScreenKind::MENU;
}

int32_t roomViewKind() {
    return screenPaintHooks().isRoomViewShown() ? ScreenKind::ROOM : ScreenKind::PUZZLE;
}

int32_t urlDialogKind() {
    return screenPaintHooks().urlDialogKind();
}
