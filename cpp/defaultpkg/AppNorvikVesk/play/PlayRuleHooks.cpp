#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"

namespace {

void countNoEvent(int32_t, int32_t) {}
int32_t noTutorialStep() {
    return -1;
}
void nothing() {}
void noTutorialEvent(int32_t, int32_t) {}
int32_t levelZero(int32_t) {
    return 0;
}
int32_t scoreZero(int32_t) {
    return 0;
}
int32_t noPendingEvent() {
    return -1;
}
int32_t firstRoom() {
    return 0;
}
int32_t noCell() {
    return -1;
}
void noHudLayout(int32_t) {}
// Reads the content box at each call, so a later layout change is picked up.
LayoutBox contentBox() {
    return layoutMetrics.contentBox;
}
int32_t contentBoxSize() {
    return layoutMetrics.contentBox.size;
}
bool notPainting() {
    return false;
}
void noRepaint(bool) {}

}  // namespace

// The entries must stand in the order of their declaration. One left out would be a null pointer,
// and calling through it would be undefined behaviour.
PlayRuleHooks defaultPlayRuleHooks() {
    return PlayRuleHooks{
        .recordExperienceEvent = &countNoEvent,
        .tutorialStep = &noTutorialStep,
        .advanceTutorialStep = &nothing,
        .onTutorialEvent = &noTutorialEvent,
        .clearPendingHint = &nothing,
        .modeLevel = &levelZero,
        .modeScore = &scoreZero,
        .pendingEventKind = &noPendingEvent,
        .currentRoom = &firstRoom,
        .randomCellForCheatItem = &noCell,
        .updateBoard = &nothing,
        .startLevelEndFade = &nothing,
        .layoutHud = &noHudLayout,
        .playArea = &contentBox,
        .messageBoxSize = &contentBoxSize,
        .refreshTimerText = &nothing,
        .isResultTemplatePainting = &notPainting,
        .resetBackgroundCache = &nothing,
        .resetHighScoreReveal = &nothing,
        .refreshCommandsIfChanged = &nothing,
        .requestRepaint = &noRepaint,
    };
}

PlayRuleHooks& playRuleHooks() {
    static PlayRuleHooks hooks = defaultPlayRuleHooks();
    return hooks;
}
