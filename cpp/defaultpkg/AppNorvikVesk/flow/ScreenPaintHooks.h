// What the screen painters take from the modules around them: the scenes that the play screen,
// the high scores and the adventure paint as parts of the screens' backgrounds and bodies, and the
// state of play and of the screen hooks that picks a screen's kind, its texts and how list rows look.
// Each module puts its operations in when the game starts; tests install their own.
//
// Until a module has installed its part, its painters draw nothing and its queries answer as for a
// game in which no room view is shown, no web-address dialog has been set up, the location list has
// not set up its rooms, every experience is unlocked and the About view is on page 0.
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

    // Screen hooks: whether the adventure room is shown over a suspended puzzle; the kind of the last
    // web-address dialog set up; whether the location list has set up its rooms (locked rows are
    // then masked); the page of the About view and its change.
    bool (*isRoomViewShown)();
    int32_t (*urlDialogKind)();
    bool (*isRoomSetUp)();
    int32_t (*aboutPage)();
    void (*setAboutPage)(int32_t page);
    // Experiences: the summary shown above the experiences list; whether the experience shown on a
    // page of the experiences view is still locked.
    StringRef (*experiencesSummaryText)();
    bool (*isExperiencePageLocked)(int32_t page);
};

// The table in use.
ScreenPaintHooks& screenPaintHooks();
// The table of defaults: painters that draw nothing, queries answering for a game not being played.
ScreenPaintHooks defaultScreenPaintHooks();
