/*
 * Keeps one process-wide table of function pointers through which hooks call operations by entry.
 * The table starts out filled with defaults, and pendingOperations hands out a mutable reference
 * to it, so an entry replaced by one caller is replaced for every later caller.
 * defaultPendingOperations builds a separate fresh table, which can be assigned over the installed
 * one to undo replacements.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/PendingOperations.h"

namespace {

PendingOperations makeDefaults() {
    // Value-initialised, so an entry added to the struct without a default below stays a null
    // pointer and must not be called.
    PendingOperations ops{};
    ops.startMode = [](int32_t) {};
    ops.isModeInProgress = [](int32_t) { return false; };
    ops.completeLevel = []() {};
    ops.endModeGame = []() {};
    ops.finishAdventureRoom = [](int32_t) {};
    ops.isNewLocationUnlocked = []() { return false; };
    ops.clearNewLocationUnlocked = []() {};
    ops.isLocationCompleted = []() { return false; };
    ops.applyLocationScenery = []() {};
    ops.computeTreasureBonus = []() {};
    ops.treasureBonus = []() { return 0; };
    ops.setTreasureBonus = [](int32_t) {};
    ops.setTutorialMode = [](bool) {};
    ops.endTutorial = []() {};
    ops.tutorialStep = []() { return -1; };
    ops.setTutorialStep = [](int32_t) {};
    ops.pendingHintId = []() { return -1; };
    ops.setPendingHintId = [](int32_t) {};
    ops.setHintShown = [](bool) {};
    ops.advanceTutorialStep = []() {};
    ops.onTutorialEvent = [](int32_t, int32_t) {};
    ops.requestHint = [](int32_t) {};
    ops.browseExperiences = []() {};
    ops.acknowledgeExperience = []() {};
    ops.experienceShownThisLevel = []() { return false; };
    ops.hasNewExperience = []() { return false; };
    ops.hasFirstExperienceNotice = []() { return false; };
    // The return type is spelled out because a bare nullptr would make the lambda return
    // std::nullptr_t, and it would then not convert to the entry's pointer type.
    ops.newExperienceText = []() -> StringRef { return nullptr; };
    ops.firstExperienceText = []() -> StringRef { return nullptr; };
    ops.selectedExperienceText = []() -> StringRef { return nullptr; };
    ops.experienceCount = []() { return 0; };
    ops.experienceRowName = [](int32_t) -> StringRef { return nullptr; };
    ops.experienceRowState = [](int32_t) { return 0; };
    ops.insertHighScore = [](int32_t, int32_t) {};
    ops.highScoreRowText = [](int32_t, int32_t) -> StringRef { return nullptr; };
    ops.newEntryIndex = []() { return 0; };
    ops.highScoreReveal = []() { return -1; };
    ops.setHighScoreReveal = [](int32_t) {};
    return ops;
}

PendingOperations installed = makeDefaults();

}  // namespace

PendingOperations& pendingOperations() {
    return installed;
}

PendingOperations defaultPendingOperations() {
    return makeDefaults();
}
