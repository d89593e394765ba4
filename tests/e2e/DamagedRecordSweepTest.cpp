// Every record the game stores, damaged four bytes at a time: 0x7FFFFFFF, 0x80000000 and 0xFFFFFFFF
// written at every 4-byte offset of a record the game saved itself, then the game goes on over the
// game's own code and the built pack. A record the game cannot take whole is kept aside with its
// bytes, named in one line on standard error, and the player told (the store error); one it takes
// is played on (a saved level continued with moves, a pause and frames; each scored game in
// progress continued and its next level started), and what the game saves afterwards reads back
// whole, every value within what the game stores. Under the sanitizer build the sweep also shows
// that no stored value reaches an overflow or an index outside its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HudValues.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "tests/e2e/LevelPlay.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using level_play::LevelPlayFixture;

// The store file's framing before its one record: the record count and the record's size.
constexpr size_t kRecordStart = 3;
constexpr std::array<uint32_t, 3> kPatterns = {0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
constexpr int32_t kFramesBeforeTheSave = 2000;
constexpr int32_t kFramesPlayedOn = 80;
constexpr int32_t kFramesPaused = 10;

// The record kinds swept: the game record, the language choice and each mode's puzzle.
struct RecordKind {
    const char* name;
    const char16_t* key;
    int32_t mode;  // the puzzle's game mode; -1 for the game record and the language choice
};

void PrintTo(const RecordKind& kind, std::ostream* out) {
    *out << kind.name;
}

StringRef keyOf(const RecordKind& kind) {
    return String::fromUtf16(kind.key);
}

// The store's file in the install folder.
fs::path storePath(const fs::path& folder, const StringRef& key) {
    return folder / (GameStores::storeName(key)->toUtf8() + ".rs");
}

Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The store file with the pattern written big-endian at the record's offset (as much of it as fits).
Bytes damaged(const Bytes& file, size_t offset, uint32_t pattern) {
    Bytes bytes = file;
    for (size_t i = 0; i < 4 && kRecordStart + offset + i < bytes.size(); ++i)
        bytes[kRecordStart + offset + i] = static_cast<uint8_t>(pattern >> (24 - 8 * i));
    return bytes;
}

class DamagedRecordSweepTest : public LevelPlayFixture, public ::testing::WithParamInterface<RecordKind> {
protected:
    // Plays the mode's level until a few moves are made and saves it, as leaving the level does.
    static void playAndSavePuzzle(int32_t mode) {
        level_play::gameRandom()->setSeed(77);
        GameModes::startMode(mode);
        if (mode == GameModes::ADVENTURE) {
            saveRecord().progress.adventurePhase = AdventureProgress::Phase::PUZZLE_STARTED;
        } else {
            saveRecord().progress.modeLevels[static_cast<size_t>(mode)] = 5;
        }
        mainStatics().GameMode = mode;
        ASSERT_TRUE(startPuzzle());
        startLevelPlay();
        // Played until two removals are scored and the board waits for the next move.
        int32_t frames = 0;
        while (frames < kFramesBeforeTheSave &&
               (boardState().scoredRemovals < 2 || boardState().boardSubState != BoardSubState::INPUT)) {
            playFramesOn(1);
            ++frames;
        }
        ASSERT_FALSE(boardState().levelOver)
            << "the level ended before its save: won " << boardState().levelWon << ", time left "
            << playTiming().timeLeft << ", frames " << frames << " goal " << goals().goalType << " "
            << goals().goalTarget << " removals " << boardState().scoredRemovals;
        GameStores::runSavePuzzleJob(mode, store_);
        ASSERT_FALSE(GameStores::statics().storeErrorFlag);
    }

    // A game as a player leaves it: a classic and a challenge game in progress with their scores in
    // the high scores, each with its saved level, and an adventure in a room's puzzle.
    static void saveAGame() {
        level_play::gameRandom()->setSeed(77);
        playAndSavePuzzle(GameModes::CLASSIC);
        GameModes::addModeScore(GameModes::CLASSIC, 4321, true);
        playAndSavePuzzle(GameModes::CHALLENGE);
        GameModes::addModeScore(GameModes::CHALLENGE, 1234, true);
        playAndSavePuzzle(GameModes::ADVENTURE);
        Languages::statics().languageChoice = 2;
        for (const char16_t* key : {GameStores::GAME_KEY, GameStores::LANGUAGE_KEY})
            GameStores::saveRecordStore(String::fromUtf16(key), store_);
        ASSERT_FALSE(GameStores::statics().storeErrorFlag);
    }

    // The load the game runs for the kind's store; answers whether the player is told of a fault.
    static bool load(const RecordKind& kind) {
        GameStores::statics().storeErrorFlag = false;
        if (kind.mode >= 0) {
            puzzleRecord() = PuzzleRecord{};
            resetPuzzleRuleState();
            mainStatics().GameMode = kind.mode;
            GameStores::runLoadPuzzleJob(kind.mode, store_);
        } else if (std::u16string_view(kind.key) == GameStores::GAME_KEY) {
            saveRecord() = SaveRecord{};
            GameStores::runLoadGameRecordJob(keyOf(kind), store_);
        } else {
            Languages::statics().languageChoice = -1;
            if (GameStores::loadRecordStore(keyOf(kind), store_) == GameStores::LoadResult::Damaged)
                GameStores::statics().storeErrorFlag = true;
        }
        return GameStores::statics().storeErrorFlag;
    }

    // The running level played on as a player does: moves and frames, a pause, more frames, with
    // the head-up display's texts made from its values; then saved as leaving it does.
    static void playOnAndSave(int32_t mode) {
        mainStatics().GameMode = mode;
        playFramesOn(kFramesPlayedOn / 2);
        pausePlayClock();
        playUntilStageDone(kFramesPaused, true);
        resumePlayClock();
        playFramesOn(kFramesPlayedOn / 2);
        // The head-up display's numbers as the goal panel and the timer make them.
        const GoalBlock& goal = goals();
        updateTimerText(playTiming().timeLeft);
        for (size_t i = 0; i < goal.colourCounters.size(); ++i) {
            const int32_t slot = HudValues::FIRST_COLOUR_SLOT + static_cast<int32_t>(i);
            counterNumberText(easeHudValue(slot, goal.piecesPerColour - goal.colourCounters[i]));
        }
        counterNumberText(easeHudValue(HudValues::GOAL_REMAINING, goal.goalTarget - goal.goalProgress));
        GameStores::runSavePuzzleJob(mode, store_);
    }

    // The game goes on from the record it loaded: each scored game in progress is continued from
    // its saved level and played on, then its next level is started from the slot's level and
    // score; the game record is saved.
    static void goOnFromTheGameRecord() {
        for (int32_t mode : {GameModes::CLASSIC, GameModes::CHALLENGE}) {
            if (!GameModes::isModeInProgress(mode)) continue;
            GameStores::statics().storeErrorFlag = false;
            mainStatics().GameMode = mode;
            GameStores::runLoadPuzzleJob(mode, store_);
            if (!GameStores::statics().storeErrorFlag) {
                startLevelPlay(true);
                playOnAndSave(mode);
            }
            ASSERT_TRUE(startPuzzle());
            startLevelPlay();
            playOnAndSave(mode);
        }
        GameStores::saveRecordStore(String::fromUtf16(GameStores::GAME_KEY), store_);
    }

    static void goOn(const RecordKind& kind) {
        if (kind.mode >= 0) {
            startLevelPlay(true);
            playOnAndSave(kind.mode);
        } else if (std::u16string_view(kind.key) == GameStores::GAME_KEY) {
            goOnFromTheGameRecord();
        } else {
            GameStores::saveRecordStore(keyOf(kind), store_);
        }
    }

    static GameStores::RecordDispatch store_;
};

GameStores::RecordDispatch DamagedRecordSweepTest::store_;

TEST_P(DamagedRecordSweepTest, EveryDamageIsKeptAndToldOrPlaysOnWithinTheStoredRanges) {
    const RecordKind& kind = GetParam();
    saveAGame();
    const StringRef key = keyOf(kind);
    const fs::path file = storePath(folder_, key);
    const fs::path kept = file.string() + ".damaged";
    const Bytes saved = readBytes(file);
    const size_t recordSize = static_cast<size_t>(GameStores::recordSize(key));
    ASSERT_EQ(saved.size(), kRecordStart + recordSize);
    // Every store the game goes on to use is saved again as it was, before each damage.
    std::vector<std::pair<fs::path, Bytes>> wholeStores;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().extension() == ".rs")
            wholeStores.emplace_back(entry.path(), readBytes(entry.path()));
    const SaveRecord savedGame = saveRecord();

    int32_t keptAside = 0;
    int32_t playedOn = 0;
    for (size_t offset = 0; offset < recordSize; offset += 4) {
        for (uint32_t pattern : kPatterns) {
            SCOPED_TRACE("byte " + std::to_string(offset) + " := " + std::to_string(pattern));
            for (const auto& [path, bytes] : wholeStores)
                writeBytes(path, bytes);
            fs::remove(kept);
            saveRecord() = savedGame;
            const Bytes bytes = damaged(saved, offset, pattern);
            writeBytes(file, bytes);

            ::testing::internal::CaptureStderr();
            const bool told = load(kind);
            const std::string errors = ::testing::internal::GetCapturedStderr();
            if (told) {
                ++keptAside;
                EXPECT_EQ(readBytes(kept), bytes);
                EXPECT_FALSE(fs::exists(file));
                EXPECT_EQ(errors.rfind("vesk: " + file.string() + ": ", 0), 0u) << errors;
                EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
                continue;
            }
            ++playedOn;
            EXPECT_EQ(errors, "");
            EXPECT_FALSE(fs::exists(kept));
            goOn(kind);
            ASSERT_FALSE(GameStores::statics().storeErrorFlag) << "a save failed";
            // What the game saved reads back whole: every value within what the game stores.
            ::testing::internal::CaptureStderr();
            const GameStores::LoadResult again = GameStores::loadRecordStore(key, store_);
            const std::string againErrors = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(again, GameStores::LoadResult::Loaded) << againErrors;
            if (kind.mode < 0 && std::u16string_view(kind.key) == GameStores::GAME_KEY) {
                for (int32_t mode : {GameModes::CLASSIC, GameModes::CHALLENGE}) {
                    ::testing::internal::CaptureStderr();
                    const GameStores::LoadResult puzzle =
                        GameStores::loadRecordStore(GameStores::modeStoreKey(mode), store_);
                    const std::string puzzleErrors = ::testing::internal::GetCapturedStderr();
                    EXPECT_NE(puzzle, GameStores::LoadResult::Damaged) << puzzleErrors;
                }
            }
        }
    }
    // Both outcomes occur: values the game may store are taken, others are damage.
    EXPECT_GT(keptAside, 0);
    EXPECT_GT(playedOn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordSweepTest,
    ::testing::Values(RecordKind{"GameRecord", GameStores::GAME_KEY, -1},
                      RecordKind{"LanguageChoice", GameStores::LANGUAGE_KEY, -1},
                      RecordKind{"ClassicPuzzle", GameStores::MODE_KEYS[0], GameModes::CLASSIC},
                      RecordKind{"ChallengePuzzle", GameStores::MODE_KEYS[1], GameModes::CHALLENGE},
                      RecordKind{"AdventurePuzzle", GameStores::MODE_KEYS[2], GameModes::ADVENTURE}),
    [](const ::testing::TestParamInfo<RecordKind>& info) { return info.param.name; });

}  // namespace
