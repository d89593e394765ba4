// The operations of other modules that the screen hooks call but that are not built yet: the
// game modes with the tutorial, experiences and high scores, and the adventure room's scene.
//
// Each entry's default does visibly nothing: it changes no state and answers "nothing happened"
// (false, 0, -1 or null), never a success that a hook would act on. A hook calls the entry where
// the real operation belongs; when the owning module lands, the hook calls the module directly and
// the entry goes. Tests may install recorders in place of the defaults.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

struct PendingOperations {
    // Game modes and progress.
    void (*startMode)(int32_t mode);
    bool (*isModeInProgress)(int32_t mode);
    void (*completeLevel)();
    void (*endModeGame)();
    void (*finishAdventureRoom)(int32_t points);
    bool (*isNewLocationUnlocked)();
    void (*clearNewLocationUnlocked)();
    bool (*isLocationCompleted)();
    void (*applyLocationScenery)();
    void (*computeTreasureBonus)();
    int32_t (*treasureBonus)();
    void (*setTreasureBonus)(int32_t bonus);

    // Tutorial and hints: the tutorial mode, the running step and pending hint, whether a hint
    // screen is up, the step's run, the tutorial's triggers and the adventure hints.
    void (*setTutorialMode)(bool on);
    void (*endTutorial)();
    int32_t (*tutorialStep)();
    void (*setTutorialStep)(int32_t step);
    int32_t (*pendingHintId)();
    void (*setPendingHintId)(int32_t hint);
    void (*setHintShown)(bool shown);
    void (*advanceTutorialStep)();
    void (*onTutorialEvent)(int32_t kind, int32_t value);
    void (*requestHint)(int32_t hint);

    // Experiences.
    void (*browseExperiences)();
    void (*acknowledgeExperience)();
    bool (*experienceShownThisLevel)();
    bool (*hasNewExperience)();
    bool (*hasFirstExperienceNotice)();
    StringRef (*newExperienceText)();
    StringRef (*firstExperienceText)();
    StringRef (*selectedExperienceText)();
    int32_t (*experienceCount)();
    StringRef (*experienceRowName)(int32_t row);
    int32_t (*experienceRowState)(int32_t row);

    // High scores: inserting a score, a row of the high-score view, the row the last score
    // entered (6 when it did not), and the list's reveal progress (-1, or 0..1024).
    void (*insertHighScore)(int32_t table, int32_t score);
    StringRef (*highScoreRowText)(int32_t table, int32_t row);
    int32_t (*newEntryIndex)();
    int32_t (*highScoreReveal)();
    void (*setHighScoreReveal)(int32_t reveal);
};

// The table in use.
PendingOperations& pendingOperations();
// The defaults, each doing nothing.
PendingOperations defaultPendingOperations();
