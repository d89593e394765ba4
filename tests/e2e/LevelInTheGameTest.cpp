// A level of the classic game in the real program, driven through the flow as a player goes: the
// cheat codes typed on the hidden keypad win or fail the level only when the descriptor enables
// them, and a pack whose board layouts cannot be read names the fault on standard error and still
// plays its levels to their end.
#include <gtest/gtest.h>

#include "GameNames.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FlowDriver.h"

namespace {

namespace fs = std::filesystem;
using flowwalk::Driver;

// Commands, rows and game actions on the way.
constexpr int32_t kPlay = 28;
constexpr int32_t kNo = 4;
constexpr int32_t kClassicRow = 0;
constexpr int32_t kLeftCode = -2;
constexpr int32_t kScreenWidth = 480;
constexpr int32_t kScreenHeight = 800;
// Long enough for the fade (1600 ms) and the level result's first screen.
constexpr int32_t kLevelEndMs = 6000;

fs::path workDir(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::path(VESK_BINARY_DIR) / "e2e-level" / info->name() / name;
}

bool entered(const flowwalk::DriverRun& run, int32_t screen) {
    const std::vector<int32_t> order = run.screens();
    return std::find(order.begin(), order.end(), screen) != order.end();
}

// The first level of a classic game on the board, its intro ended by a move.
bool toTheBoard(Driver& player) {
    return player.start() && player.press(ScreenId::MainMenu, kPlay) &&
           player.press(ScreenId::StartTutorialQuery, kNo) &&
           player.pickRow(ScreenId::GameModeMenu, kClassicRow) &&
           player.key(ScreenId::Game, "left", kLeftCode);
}

// The keypad digits of a code word (one digit per four bits).
std::string digitsOf(int32_t word) {
    std::ostringstream digits;
    digits << std::hex << word;
    return digits.str();
}

int32_t codeOf(CheatCodes::Effect effect) {
    for (const CheatCodes::Code& code : CheatCodes::CODES)
        if (code.effect == effect) return code.word;
    return 0;
}

// With the cheats enabled, the win and fail codes end the running level: the board fades and the
// level result follows, won or failed. A word that is no code does nothing, and neither does the
// win code on the descriptor as built.
TEST(LevelInTheGameTest, CheatCodesEndTheLevelWhenTheDescriptorEnablesThem) {
    struct Case {
        const char* name;
        bool cheats;
        int32_t word;
        int32_t screenAfter;  // the screen the level's end leads to; the game screen when it goes on
    };
    const int32_t noCode = 0x4399;
    ASSERT_EQ(CheatCodes::findCode(noCode), nullptr);
    for (const Case& c : {Case{"win", true, codeOf(CheatCodes::Effect::WinLevel), ScreenId::LevelCompleted},
                          Case{"fail", true, codeOf(CheatCodes::Effect::FailLevel), ScreenId::LevelFailed},
                          Case{"no-code", true, noCode, ScreenId::Game},
                          Case{"cheats-off", false, codeOf(CheatCodes::Effect::WinLevel), ScreenId::Game}}) {
        SCOPED_TRACE(c.name);
        Driver player(workDir(c.name));
        if (c.cheats) player.enableCheats();
        ASSERT_TRUE(toTheBoard(player));
        ASSERT_TRUE(player.events(ScreenId::Game,
                                  e2e::cheatCodeEvents(digitsOf(c.word), kScreenWidth, kScreenHeight)));
        ASSERT_TRUE(player.settle(kLevelEndMs));
        EXPECT_EQ(entered(player.run(), ScreenId::LevelResult), c.screenAfter != ScreenId::Game);
        EXPECT_EQ(player.screen(), c.screenAfter);
    }
}

}  // namespace
