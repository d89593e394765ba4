// What the screen painters take from modules that are not built yet: the scenes that the play
// screen, the high scores and the adventure paint as parts of the screens' backgrounds and bodies,
// and the experiences' summary and locks. Each module puts its operations in when the game starts;
// tests install their own.
//
// Until a module has installed its part, its painters visibly draw nothing, the experiences menu
// shows no summary and every experience's page name shows as unlocked.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

struct ScreenPaintHooks {
    // Play screen painters: the play screen with its decorations (the cached part) and its live
    // parts (figure, board animation, head-up display); the level-result tally over it.
    void (*paintPlayScreen)(bool decorations, bool live);
    void (*paintTally)();
    // High scores: the table panel of the screen shown after a game, framed by the kind.
    void (*paintHighScores)(int32_t kind);
    // Adventure scenes: the room's background (the cached part) and its actors; the result scene;
    // the key gem scene (it advances its sequence as it paints); the treasure shower.
    void (*paintAdventureRoom)(bool background, bool actors);
    void (*paintAdventureResultScene)();
    void (*paintKeyGemScene)();
    void (*paintTreasureShower)();

    // Experiences: the summary shown above the experiences list; whether the experience shown on a
    // page of the experiences view is still locked.
    StringRef (*experiencesSummaryText)();
    bool (*isExperiencePageLocked)(int32_t page);
};

// The table in use.
ScreenPaintHooks& screenPaintHooks();
// The table of defaults: painters that draw nothing, queries answering for a game not being played.
ScreenPaintHooks defaultScreenPaintHooks();
