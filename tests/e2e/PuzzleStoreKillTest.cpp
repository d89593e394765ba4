// A program killed at any moment while it saves its puzzle leaves the store as one complete record,
// an earlier or a later one: a child process saves the puzzle record of game mode 0 over and over,
// each record a different one, and is killed with SIGKILL at a random moment after its first save;
// the store then always reads back as a whole record of that child, never as damaged and never as
// the defaults.
//
// The child is this test program run again with the child test below, which only runs when it is
// handed its folder, its round and the pipe to report its first save on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "runtime/io/InstallDirectory.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr char kFolderVariable[] = "VESK_KILL_FOLDER";
constexpr char kRoundVariable[] = "VESK_KILL_ROUND";
constexpr char kPipeVariable[] = "VESK_KILL_PIPE";
constexpr char16_t kStoreKey[] = u"sf";
constexpr int32_t kRounds = 24;
// A child that is never killed stops after this many saves.
constexpr int32_t kMostSaves = 1000000;

// The time left of record number k: within any level's limit.
int32_t timeLeftOf(int32_t k) {
    return k % 100000 * 7;
}

// Record number k of a round: every block holds values made from the two, and the puzzle fits
// together (the figure on a cell of the board, the time within its limit), so that it is resumed.
void fillRecord(int32_t round, int32_t k) {
    PuzzleRecord& record = puzzleRecord();
    record = PuzzleRecord{};
    for (size_t i = 0; i < record.board.cells.size(); ++i)
        record.board.cells[i] = static_cast<int8_t>((k + static_cast<int32_t>(i)) % 20);
    record.board.width = 6;
    record.board.rows = 6;
    const int32_t figureCell = k % 20 == 0 ? 1 : 0;  // a cell with a piece
    record.boardState.cursorX = figureCell;
    record.boardState.cursorCell = figureCell;
    record.boardState.removedTotal = k;
    record.boardState.moveCount = round;
    record.goal.colourCount = 4;
    record.goal.goalProgress = k % 100;
    record.timing.timeLeft = timeLeftOf(k);
    record.timing.timeLimit = timeLeftOf(k);
    record.levelScore.levelScore = k;
    record.levelScore.carriedScore = round;
}

// The number k of the round's record the store holds, or -1 when the record is not one of them.
int32_t recordNumber(int32_t round) {
    const PuzzleRecord& record = puzzleRecord();
    const int32_t k = record.levelScore.levelScore;
    if (k < 1 || record.levelScore.carriedScore != round || record.boardState.moveCount != round) return -1;
    for (size_t i = 0; i < record.board.cells.size(); ++i)
        if (record.board.cells[i] != (k + static_cast<int32_t>(i)) % 20) return -1;
    const bool whole = record.board.width == 6 && record.board.rows == 6 &&
                       record.boardState.removedTotal == k && record.goal.goalProgress == k % 100 &&
                       record.timing.timeLeft == timeLeftOf(k);
    return whole ? k : -1;
}

// The install folder of the stores: a fresh one, or the one a child process was handed.
class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* given = std::getenv(kFolderVariable)) {
            folder_ = given;
            setInstallDirectory(String::fromUtf8(folder_.string()));
        } else {
            ownFolder_.emplace();
            folder_ = ownFolder_->path();
        }
        initAllStatics();
    }
    void TearDown() override {
        releaseAllStatics();
        if (ownFolder_) {
            ownFolder_.reset();
        } else {
            releaseInstallDirectory();
        }
    }

    fs::path folder_;
    std::optional<TemporaryInstallFolder> ownFolder_;
};

class PuzzleStoreKillChild : public StoreFolder {};

// The child: saves record 1, 2, 3, ... of its round and reports the first save on the pipe.
TEST_F(PuzzleStoreKillChild, SavesOverAndOver) {
    const char* round = std::getenv(kRoundVariable);
    const char* pipe = std::getenv(kPipeVariable);
    if (round == nullptr || pipe == nullptr) GTEST_SKIP() << "run by PuzzleStoreKillTest";
    GameStores::RecordDispatch store;
    for (int32_t k = 1; k <= kMostSaves; ++k) {
        fillRecord(std::atoi(round), k);
        GameStores::saveRecordStore(String::fromUtf16(kStoreKey), store);
        ASSERT_FALSE(GameStores::statics().storeErrorFlag);
        if (k == 1) {
            ASSERT_EQ(::write(std::atoi(pipe), "s", 1), 1);
        }
    }
}

class PuzzleStoreKillTest : public StoreFolder {};

TEST_F(PuzzleStoreKillTest, AKilledSaveLeavesAWholeRecord) {
    std::mt19937 moments(20261217);
    std::uniform_int_distribution<int> microseconds(0, 30000);
    int32_t latest = 0;
    for (int32_t round = 1; round <= kRounds; ++round) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            ::setenv(kFolderVariable, folder_.c_str(), 1);
            ::setenv(kRoundVariable, std::to_string(round).c_str(), 1);
            ::setenv(kPipeVariable, std::to_string(ends[1]).c_str(), 1);
            const char* argv[] = {"child", "--gtest_filter=PuzzleStoreKillChild.SavesOverAndOver", nullptr};
            ::execv("/proc/self/exe", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(ends[1]);
        char saved = 0;
        const bool reported = ::read(ends[0], &saved, 1) == 1;
        ::close(ends[0]);
        if (reported) std::this_thread::sleep_for(std::chrono::microseconds(microseconds(moments)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(reported) << "round " << round << ": the child did not save";

        puzzleRecord() = PuzzleRecord{};
        GameStores::RecordDispatch store;
        ASSERT_EQ(GameStores::loadRecordStore(String::fromUtf16(kStoreKey), store),
                  GameStores::LoadResult::Loaded)
            << "round " << round;
        const int32_t k = recordNumber(round);
        EXPECT_GE(k, 1) << "round " << round << ": the store holds no whole record of the round";
        latest = std::max(latest, k);
    }
    EXPECT_GE(latest, 1);
}

}  // namespace
