#include "cpp/defaultpkg/AppNorvikVesk/flow/TutorialHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ModeHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PendingOperations.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"

namespace TutorialHooks {

namespace {

constexpr int32_t kNoHint = -1;
constexpr int32_t kNoStep = -1;
constexpr int32_t kMaskBits = 32;

void setAdventureHints(bool on) {
    TutorialBlock& tutorial = saveRecord().tutorial;
    tutorial.adventureHintsOn = on;
    tutorial.seenAdventureHints = 0;
    pendingOperations().setTutorialStep(kNoStep);
}

}  // namespace

void setMaskBit(int32_t& mask, int32_t n) {
    if (n < 0 || n >= kMaskBits) return;
    mask = static_cast<int32_t>(static_cast<uint32_t>(mask) | (1u << n));
}

int32_t advanceTutorial(HookContext&) {
    PendingOperations& pending = pendingOperations();
    TutorialBlock& tutorial = saveRecord().tutorial;
    resumePlayClock();
    pending.setHintShown(false);
    const int32_t hint = pending.pendingHintId();
    if (hint != kNoHint) {
        setMaskBit(tutorial.seenHintScreens, hint);
        pending.setPendingHintId(kNoHint);
        return 0;
    }
    const int32_t mode = mainStatics().GameMode;
    if (mode == ModeHooks::CHALLENGE_MODE || mode == ModeHooks::ADVENTURE_MODE) {
        setMaskBit(tutorial.seenGoalHelp, puzzleRecord().goal.goalType);
        return 0;
    }
    const int32_t step = pending.tutorialStep() + 1;
    pending.setTutorialStep(step);
    if (step <= LAST_RUN_STEP) pending.advanceTutorialStep();
    return 0;
}

int32_t enableTutorial(HookContext&) {
    setAdventureHints(true);
    return 1;
}

int32_t disableTutorial(HookContext&) {
    setAdventureHints(false);
    return 0;
}

int32_t finishTutorialStep(HookContext&) {
    PendingOperations& pending = pendingOperations();
    setMaskBit(saveRecord().tutorial.seenAdventureHints, pending.tutorialStep());
    pending.setTutorialStep(kNoStep);
    return 0;
}

bool noTutorialStepPending(HookContext&) {
    return !(saveRecord().tutorial.adventureHintsOn && pendingOperations().tutorialStep() >= 0);
}

}  // namespace TutorialHooks
