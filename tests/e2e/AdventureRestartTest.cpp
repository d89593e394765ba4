// An adventure cut short and taken up again, played headless by the real program over our content:
// a new adventure's first room is walked and its puzzle won (the win typed as a cheat code on the
// hidden keypad, on the test's own descriptor copy that enables the codes); while the hero swings
// back into the room, after the adventure was saved and before the key gem view placed the room's
// gem, the program is killed. Started again and continued, it goes on where it was cut: the key
// gem view of the same location puts the won room's gem into its slot, as a run that was never cut
// does, with the same room count and the same locations open.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/e2e/AdventureWay.h"
#include "tests/e2e/CheatKeypad.h"
#include "tests/e2e/FrameScenario.h"

namespace {

using namespace e2e::adventure;

constexpr int32_t kLoadSavedGame = 66;
constexpr int32_t kUnderWay = 1;  // the adventure's phase between rooms
constexpr uint8_t kOpenSlot = 0;
constexpr uint8_t kBlockedCell = 254;
constexpr uint8_t kEmptyCell = 255;

// What the stores of an install folder hold of the adventure.
struct StoredAdventure {
    int32_t location = -1;
    int32_t room = -1;
    int32_t phase = -1;
    int32_t unlockedLocations = 0;
    std::array<uint8_t, 25> board{};
    int32_t cellCount = 0;
    bool puzzleWon = false;  // the adventure's puzzle record
};

// Reads the game record and the adventure's puzzle record with the game's own store code.
StoredAdventure readStoredAdventure(const std::filesystem::path& installDir) {
    setInstallDirectory(String::fromUtf8(installDir.string()));
    initAllStatics();
    GameStores::RecordDispatch store;
    StoredAdventure stored;
    const bool loaded = GameStores::loadRecordStore(String::fromUtf16(GameStores::GAME_KEY), store) ==
                            GameStores::LoadResult::Loaded &&
                        GameStores::loadRecordStore(String::fromUtf16(GameStores::MODE_KEYS[2]), store) ==
                            GameStores::LoadResult::Loaded;
    EXPECT_TRUE(loaded) << "the stores of " << installDir << " do not load";
    const ProgressBlock& progress = saveRecord().progress;
    stored.location = progress.currentLocation;
    stored.room = progress.currentRoom;
    stored.phase = progress.adventurePhase;
    stored.unlockedLocations = saveRecord().locationUnlocks.mask;
    stored.board = progress.keyGemBoard;
    stored.cellCount = progress.keyGemCellCount;
    stored.puzzleWon = puzzleRecord().boardState.levelWon;
    releaseAllStatics();
    releaseInstallDirectory();
    return stored;
}

std::vector<int32_t> cellsHolding(const StoredAdventure& stored, uint8_t value) {
    std::vector<int32_t> cells;
    for (int32_t cell = 0; cell < stored.cellCount; ++cell)
        if (stored.board[static_cast<size_t>(cell)] == value) cells.push_back(cell);
    return cells;
}

// The room shown walked to the right and its puzzle won.
bool winRoom(flowwalk::Driver& player) {
    return player.key(kAdventureRoom, "right", kRightCode) &&
           player.events(kGame, e2e::cheatCodeThenMoveEvents("4302", 480, 800));
}

// The first room of a new adventure at the first location walked and won.
bool winFirstRoom(flowwalk::Driver& player) {
    player.enableCheats();
    return toLocationList(player) && player.pickRow(kLocationSelection, kFirstLocationRow) && winRoom(player);
}

class AdventureRestartTest : public e2e::FrameScenario<e2e::ScreenSize> {
protected:
    AdventureRestartTest()
        : FrameScenario("e2e-adventure-restart", "tests/fixtures/e2e/adventure-restart-frames.txt") {}
};

TEST_P(AdventureRestartTest, AKilledAdventureGoesOnWithTheWonRoomsGem) {
    // Cut while the hero swings back into the room after the won puzzle.
    // (The level's end, its tally and the save take more than three seconds.)
    ASSERT_TRUE(winFirstRoom(*player));
    ASSERT_LE(0, runUntil(*player, kAdventureRoomEnter, 3000));
    ASSERT_TRUE(player->event(kAdventureRoomEnter, "kill"));
    // Started again, the adventure is continued from the game mode menu.
    ASSERT_TRUE(player->restart());
    ASSERT_TRUE(player->press(kMainMenu, kPlay));
    ASSERT_TRUE(player->pickRow(kGameModeMenu, kAdventureRow));
    ASSERT_TRUE(player->press(kContinueGameQuery, kYes));
    ASSERT_TRUE(player->settle(3200));
    shoot(kKeyGemView, "key-gem-view-after-restart");
    expectShotsMatch();
    // The second room is won too, so that the adventure is saved again.
    ASSERT_LE(0, runUntil(*player, kAdventureRoom, 2000));
    ASSERT_TRUE(winRoom(*player));
    ASSERT_LE(0, runUntil(*player, kAdventureRoomEnter, 3000));

    // What the cut left: the room counted and won, its slot still open, the adventure between rooms.
    const StoredAdventure cut = readStoredAdventure(player->afterSession(0, ""));
    EXPECT_EQ(cut.location, 0);
    EXPECT_EQ(cut.room, 1);
    EXPECT_EQ(cut.phase, kUnderWay);
    EXPECT_TRUE(cut.puzzleWon);
    const std::vector<int32_t> openSlots = cellsHolding(cut, kOpenSlot);
    ASSERT_EQ(openSlots.size(), 1u);
    EXPECT_EQ(cellsHolding(cut, kEmptyCell).size(), 8u);

    // The continued game loaded the saved puzzle before its key gem view, then went on to the room.
    const std::vector<int32_t> screens = player->run().screens();
    const std::vector<int32_t> continued = {kContinueGameQuery, kLoadSavedGame, kKeyGemView, kAdventureRoom};
    EXPECT_NE(std::search(screens.begin(), screens.end(), continued.begin(), continued.end()), screens.end());

    // A run never cut, over the same two rooms.
    flowwalk::Driver uncut(workDir / "uncut");
    ASSERT_TRUE(winFirstRoom(uncut));
    ASSERT_LE(0, runUntil(uncut, kAdventureRoomEnter, 3000));
    ASSERT_TRUE(uncut.event(kAdventureRoomEnter, "wait"));
    ASSERT_LE(0, runUntil(uncut, kAdventureRoom, 2000));
    ASSERT_TRUE(winRoom(uncut));
    ASSERT_LE(0, runUntil(uncut, kAdventureRoomEnter, 3000));

    const StoredAdventure goneOn = readStoredAdventure(player->run().installDir);
    const StoredAdventure never = readStoredAdventure(uncut.run().installDir);
    for (const StoredAdventure* stored : {&goneOn, &never}) {
        SCOPED_TRACE(stored == &goneOn ? "continued" : "never cut");
        EXPECT_EQ(stored->location, 0);
        EXPECT_EQ(stored->room, 2);
        EXPECT_EQ(stored->unlockedLocations, cut.unlockedLocations);
        EXPECT_TRUE(cellsHolding(*stored, kBlockedCell).empty());
        // The won room's slot holds a gem, the same in both.
        const uint8_t gem = stored->board[static_cast<size_t>(openSlots[0])];
        EXPECT_GE(gem, 1);
        EXPECT_LE(gem, 5);
        EXPECT_EQ(gem, never.board[static_cast<size_t>(openSlots[0])]);
    }
}

INSTANTIATE_TEST_SUITE_P(Portrait, AdventureRestartTest, ::testing::Values(e2e::kPortraitSize),
                         [](const ::testing::TestParamInfo<e2e::ScreenSize>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
