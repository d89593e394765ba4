#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenKinds.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"

int32_t menuScreenKind() {
    if (isPlaySuspended()) return roomViewKind();
    // The play screen is active while a level is played and while the level result paints over it.
    return isPlayScreenActive() ? ScreenKind::PUZZLE : ScreenKind::MENU;
}

int32_t roomViewKind() {
    return screenHookState().roomViewShown ? ScreenKind::ROOM : ScreenKind::PUZZLE;
}

int32_t urlDialogKind() {
    return UrlDialog::statics().kind;
}
