// What the whole-game runs of the meta-game share: the screens and commands they go through, the
// cheat codes they type, and the player's ways from the main menu into a game, through its levels
// and past the screens that come between.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameNames.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FlowDriver.h"

namespace metagame {

// Screens, by their generated names (content/database/names/screens.txt).
inline constexpr int32_t kMainMenu = ScreenId::MainMenu;
inline constexpr int32_t kGame = ScreenId::Game;
inline constexpr int32_t kStartTutorialQuery = ScreenId::StartTutorialQuery;
inline constexpr int32_t kTutorialMessage = ScreenId::TutorialMessage;
inline constexpr int32_t kGameModeMenu = ScreenId::GameModeMenu;
inline constexpr int32_t kLevelCompleted = ScreenId::LevelCompleted;
inline constexpr int32_t kLevelFailed = ScreenId::LevelFailed;
inline constexpr int32_t kHighScoreViewAfterGame = ScreenId::HighScoreViewAfterGame;
inline constexpr int32_t kExperienceNoticeFirst = ScreenId::LevelResultOkBeforeUnlockedExperiences;
inline constexpr int32_t kExperienceUnlocked = ScreenId::ExperienceUnlocked;

// Commands, list rows and key codes.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kYes = 3;
inline constexpr int32_t kNo = 4;
inline constexpr int32_t kContinue = 21;
inline constexpr int32_t kPlay = 28;
inline constexpr int32_t kClassicRow = 0;
inline constexpr int32_t kChallengeRow = 1;
inline constexpr int32_t kUpCode = -1;
inline constexpr int32_t kLeftCode = -2;
inline constexpr int32_t kRightCode = -5;
inline constexpr int32_t kDownCode = -6;

// Cheat codes (play/CheatCodes.h).
inline constexpr const char* kWinLevel = "4302";
inline constexpr const char* kFailLevel = "4303";

// The headless screen.
inline constexpr int32_t kWidth = 480;
inline constexpr int32_t kHeight = 800;

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A number of the trace line written when the screen was last entered; -1 when it never was.
inline int32_t fieldOnEntry(const flowwalk::DriverRun& run, int32_t screen, const std::string& field) {
    for (auto it = run.trace.rbegin(); it != run.trace.rend(); ++it)
        if (it->entered && it->screen == screen) return std::atoi(it->field(field).c_str());
    return -1;
}

// Types a cheat code during play, then moves right (which starts a level still in its intro, so
// that a code that ends it shows its end); the game runs on `ms` after the move.
inline bool typeCheat(flowwalk::Driver& player, const std::string& code, int32_t ms = 600) {
    return player.events(kGame, e2e::cheatCodeThenMoveEvents(code, kWidth, kHeight)) && player.settle(ms);
}

// Plays on until the screen shows: hint screens, experience notices and the high scores after a
// game acknowledged, other screens left to run.
inline bool playOnUntil(flowwalk::Driver& player, int32_t until) {
    for (int32_t step = 0; step < 20; ++step) {
        const int32_t screen = player.screen();
        if (screen == until) return true;
        const bool acknowledged = screen == kTutorialMessage || screen == kExperienceNoticeFirst ||
                                  screen == kExperienceUnlocked || screen == kHighScoreViewAfterGame;
        const bool ok = acknowledged ? player.key(screen, "fire", kOk)
                                     : player.event(screen, "wait") && player.settle(1000);
        if (!ok) return false;
    }
    ADD_FAILURE() << "screen " << until << " never came; the game is on " << player.screen();
    return false;
}

// From the main menu into a new game of the mode (row of the game mode menu), on its game screen;
// the tutorial, when a first Play offers it, declined.
inline bool startMode(flowwalk::Driver& player, int32_t row) {
    if (!player.press(kMainMenu, kPlay)) return false;
    if (player.screen() == kStartTutorialQuery && !player.press(kStartTutorialQuery, kNo)) return false;
    return player.pickRow(kGameModeMenu, row) && player.settle(2500) && playOnUntil(player, kGame);
}

// The running level won by its code, up to the level's completion, then the next level started.
inline bool winAndGoOn(flowwalk::Driver& player) {
    return typeCheat(player, kWinLevel, 6000) && playOnUntil(player, kLevelCompleted) &&
           player.press(kLevelCompleted, kContinue) && player.settle(1500) && playOnUntil(player, kGame);
}

}  // namespace metagame
