// The one interface through which the puzzle rules reach the parts of the game around them: the
// experiences, the tutorial, the game modes, the adventure, the cheats, the level lifecycle, the
// play screen's head-up display and background, and the screen flow. The rules
// never include those modules; each module puts its operation into this table when the game starts.
//
// Every default does visibly nothing (no event counted, no tutorial step, mode level 0, no pending
// adventure event, no board update), so the rules and `vesk-probe board` run without any of them.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

struct PlayRuleHooks {
    // Experiences (filled by the experiences module): counts an experience event of kind 0..9
    // with its value; nothing is counted in the tutorial. Default: nothing counted.
    void (*recordExperienceEvent)(int32_t kind, int32_t value);

    // Tutorial (filled by the tutorial module). The current tutorial step (-1 none); runs the
    // current step; reports a tutorial trigger of kind 0..5; forgets the pending hint.
    // Defaults: step -1, and nothing happens.
    int32_t (*tutorialStep)();
    void (*advanceTutorialStep)();
    void (*onTutorialEvent)(int32_t kind, int32_t value);
    void (*clearPendingHint)();

    // Game modes (filled by the game modes): the level reached in a mode (the room in the
    // adventure) and the mode's score. Defaults: 0 and 0.
    int32_t (*modeLevel)(int32_t mode);
    int32_t (*modeScore)(int32_t mode);

    // Adventure (filled by the adventure): the kind of the adventure event pending for this
    // puzzle (-1 none) and the room being played. Defaults: -1 and room 0.
    int32_t (*pendingEventKind)();
    int32_t (*currentRoom)();

    // Cheats (filled by the cheat codes): the cell the cheat that places a bonus item of kind 2
    // chooses, -1 for none. Default: -1, so no item is placed.
    int32_t (*randomCellForCheatItem)();

    // Level lifecycle (filled by the board sub-states): one frame of the board's update, and the
    // start of the level-end fade. Defaults: nothing.
    void (*updateBoard)();
    void (*startLevelEndFade)();

    // Play screen (filled by the head-up display): lays out the HUD boxes (reset 1 also resets the
    // shown values), the area the board is placed in, the size (PackedSize) of the message bar
    // box, and the refresh of the timer text after the shown time changed; whether the level-result
    // template is painting. Defaults: no layout, the content box for both boxes, no refresh, false.
    void (*layoutHud)(int32_t reset);
    LayoutBox (*playArea)();
    int32_t (*messageBoxSize)();
    void (*refreshTimerText)();
    bool (*isResultTemplatePainting)();

    // Background cache (filled by the background cache): drops the cached background and its
    // size pairs so that it is rendered again. Default: nothing.
    void (*resetBackgroundCache)();

    // Screen flow (filled by the application at start-up): action 76 of the high-score view after
    // a game, the command refresh when the visible commands changed, a repaint request.
    // Defaults: nothing.
    void (*resetHighScoreReveal)();
    void (*refreshCommandsIfChanged)();
    void (*requestRepaint)(bool full);
};

// The table in use.
PlayRuleHooks& playRuleHooks();
// The table of defaults that do nothing.
PlayRuleHooks defaultPlayRuleHooks();
