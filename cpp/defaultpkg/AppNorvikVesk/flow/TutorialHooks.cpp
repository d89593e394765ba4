/*
 * Adapts the tutorial module to the signature of the screen hooks: each hook ignores its context,
 * makes a single TutorialSteps call and keeps no state.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/TutorialHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"

namespace TutorialHooks {

int32_t advanceTutorial(HookContext&) {
    TutorialSteps::closeHintScreen();
    return 0;
}

// Answers 1, where the other three actions here answer 0.
int32_t enableTutorial(HookContext&) {
    TutorialSteps::setAdventureHints(true);
    return 1;
}

int32_t disableTutorial(HookContext&) {
    TutorialSteps::setAdventureHints(false);
    return 0;
}

int32_t finishTutorialStep(HookContext&) {
    TutorialSteps::finishAdventureHint();
    return 0;
}

bool noTutorialStepPending(HookContext&) {
    return TutorialSteps::noAdventureHintPending();
}

}  // namespace TutorialHooks
