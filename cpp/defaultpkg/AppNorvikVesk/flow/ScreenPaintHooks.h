// What the screen painters take from the play screen and the adventure: the scenes they paint as
// parts of the screens' backgrounds and bodies. Each module puts its operations in when the game
// starts; tests of the screens install their own, so that they can check what the screens ask for
// without painting whole scenes.
//
// Before a module has installed its part, its painters visibly draw nothing.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

struct ScreenPaintHooks {
    // Play screen painters: the play screen with its decorations (the cached part) and its live
    // parts (figure, board animation, head-up display); the level-result tally over it.
    void (*paintPlayScreen)(bool decorations, bool live);
    void (*paintTally)();
    // Adventure scenes: the room's background (the cached part) and its actors; the result scene;
    // the key gem scene (it advances its sequence as it paints); the treasure shower.
    void (*paintAdventureRoom)(bool background, bool actors);
    void (*paintAdventureResultScene)();
    void (*paintKeyGemScene)();
    void (*paintTreasureShower)();
};

// The table in use.
ScreenPaintHooks& screenPaintHooks();
// The table of defaults: painters that draw nothing.
ScreenPaintHooks defaultScreenPaintHooks();
