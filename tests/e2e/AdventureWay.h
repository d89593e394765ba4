// The way a player takes into the adventure on the real flow, shared by the adventure's whole-game
// scenarios: the screens and commands on it (names as in content/database/names/screens.txt) and
// the steps from the main menu to the location list of a new adventure.
#pragma once

#include <cstdint>

#include "tests/e2e/FlowDriver.h"

namespace e2e::adventure {

// Screens.
inline constexpr int32_t kMainMenu = 1;
inline constexpr int32_t kGame = 7;
inline constexpr int32_t kStartTutorialQuery = 16;
inline constexpr int32_t kAdventureRoomEnter = 26;
inline constexpr int32_t kLocationSelection = 24;
inline constexpr int32_t kKeyGemView = 27;
inline constexpr int32_t kAdventureRoom = 28;
inline constexpr int32_t kAdventureEvent = 29;
inline constexpr int32_t kEnterAdventurePuzzle = 30;
inline constexpr int32_t kGameModeMenu = 52;
inline constexpr int32_t kContinueGameQuery = 53;
inline constexpr int32_t kViewTutorialsQuery = 95;

// Commands, rows and game actions.
inline constexpr int32_t kYes = 3;
inline constexpr int32_t kNo = 4;
inline constexpr int32_t kPlay = 28;
inline constexpr int32_t kAdventureRow = 2;
inline constexpr int32_t kFirstLocationRow = 0;
inline constexpr int32_t kRightCode = -5;

// From the start of a first session to the question whether a new adventure shows its hints.
inline bool toHintsQuestion(flowwalk::Driver& player) {
    return player.start() && player.press(kMainMenu, kPlay) && player.press(kStartTutorialQuery, kNo) &&
           player.pickRow(kGameModeMenu, kAdventureRow);
}

// From the start of a first session to the location list of a new adventure, its hints switched
// off.
inline bool toLocationList(flowwalk::Driver& player) {
    return toHintsQuestion(player) && player.press(kViewTutorialsQuery, kNo);
}

// Lets the game run on after the last step, at least `fromMs`, until it shows the screen, looking
// every `stepMs` (the run is deterministic, so a longer wait replays the same way further); answers
// how long it waited, -1 when the screen did not come within `longestMs`.
inline int32_t runUntil(flowwalk::Driver& player, int32_t screen, int32_t fromMs, int32_t stepMs = 250,
                        int32_t longestMs = 30000) {
    for (int32_t waited = fromMs; waited <= longestMs; waited += stepMs) {
        if (!player.settle(waited)) return -1;
        if (player.screen() == screen) return waited;
    }
    ADD_FAILURE() << "the game never showed screen " << screen << "; it is on " << player.screen();
    return -1;
}

}  // namespace e2e::adventure
