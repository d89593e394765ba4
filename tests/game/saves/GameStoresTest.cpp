// The game's record stores over real store files in a temporary install folder: round trips of
// every record, the defaults of missing, empty and damaged stores, and the puzzle-store jobs.
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "runtime/rms/RecordStore.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

StringRef key(const char16_t* text) {
    return String::fromUtf16(text);
}

// A store file holding one record of these bytes.
Bytes storeFile(const Bytes& record) {
    Bytes file(3 + record.size());
    file[0] = 1;
    file[1] = static_cast<uint8_t>(record.size() >> 8);
    file[2] = static_cast<uint8_t>(record.size());
    std::copy(record.begin(), record.end(), file.begin() + 3);
    return file;
}

class GameStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedByteBuffer::initStatics();
        SoundManager::initStatics();
        Languages::initStatics();
        GameStores::resetStatics();
        saveRecord() = SaveRecord{};
        puzzleRecord() = PuzzleRecord{};
    }
    void TearDown() override {
        Languages::releaseStatics();
        SoundManager::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    // Fills the game record with distinct values, each one the game may store, in every block.
    static void fillGameRecord() {
        SaveRecord& r = saveRecord();
        r.cheatFlag.cheatUsed = true;
        r.locationUnlocks.mask = 5;
        for (int32_t t = 0; t < HighScoreBlock::TABLE_COUNT; ++t)
            for (int32_t k = 0; k < HighScoreBlock::ENTRY_COUNT; ++k)
                r.highScores.tables[t][k] = (t + 1) * 1000 - k;
        r.highScores.adventureScore = 123456;
        r.progress.freshProgress = true;
        r.progress.modesInProgress = 6;
        r.progress.modeScores = {1, 2, 300000};
        r.progress.modeLevels = {4, 5, 6};
        r.progress.modeSceneryVariants = {2, 1, 0};
        r.progress.currentLocation = 2;
        r.progress.currentRoom = 7;
        r.progress.pendingEventKind = -1;
        r.progress.keyGemBoard[24] = ProgressBlock::BLOCKED_CELL;
        r.progress.adventureTreasure = 99;
        r.tutorial.seenGoalHelp = 0x55;
        r.tutorial.adventureHintsOn = true;
        r.tutorial.seenAdventureHints = 9;
        r.statistics.lastFailedScenery = 2;
        r.statistics.firstExperienceNotice = 4;
        GameStores::statics().levelMusicIndex = 2;
        SoundManager::setChannelLevel(70, SoundManager::MUSIC_CHANNEL);
        SoundManager::setChannelLevel(40, SoundManager::EFFECTS_CHANNEL);
    }

    // A puzzle the rules could have left: a 6 x 5 board with a chain of three, the figure in its
    // last cell, a treasure, two holes to refill.
    static void fillPuzzleRecord() {
        PuzzleRecord& r = puzzleRecord();
        r.board.width = 6;
        r.board.rows = 5;
        for (int32_t cell = 0; cell < 30; ++cell)
            r.board.cells[static_cast<size_t>(cell)] = static_cast<int8_t>(1 + cell % 4);
        r.board.cells[29] = 9;
        r.boardState.removedTotal = 17;
        r.boardState.bonusMask = uint64_t{1} << 28;
        r.boardState.bonusKindMask[4] = uint64_t{1} << 28;
        r.boardState.chainLength = 3;
        r.boardState.chainCells = {5, 6, 7};
        r.boardState.chainIndexOfCell[5] = 0;
        r.boardState.chainIndexOfCell[6] = 1;
        r.boardState.chainIndexOfCell[7] = 2;
        r.boardState.chainMask = uint64_t{0xE0};
        r.boardState.chainColour = -1;
        r.boardState.cursorX = 5;
        r.boardState.cursorY = 4;
        r.boardState.cursorCell = 29;
        r.boardState.landingCells[3] = {-1, 4};
        r.boardState.pendingRefillCount = 2;
        r.boardState.pendingRefillDue[17] = 1000;
        r.boardState.playableCells = 30;
        r.boardState.jokerThreshold = 6;
        r.goal.goalType = 3;
        r.goal.colourCount = 4;
        r.goal.colourCounters[3] = 8;
        r.goal.decorationBitsB = 50;
        r.timing.timeLeft = 45000;
        r.timing.timeLimit = 60000;
        r.levelScore = {777, 888};
    }

    TemporaryInstallFolder folder_;
    GameStores::RecordDispatch saveData_;
};

TEST_F(GameStoresTest, GameRecordRoundTripsThroughItsStoreFile) {
    fillGameRecord();
    GameStores::statics().soundSettingsChanged = true;
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    EXPECT_FALSE(GameStores::statics().soundSettingsChanged);
    const Bytes file = folder_.readFile("veskgd.rs");
    ASSERT_EQ(file.size(), 3u + SaveRecord::SIZE);
    EXPECT_EQ(file[3 + 233], 70);  // music level at the audio block's first byte
    EXPECT_EQ(file[3 + 234], 40);

    const SaveRecord written = saveRecord();
    saveRecord() = SaveRecord{};
    GameStores::statics().levelMusicIndex = 0;
    SharedByteBuffer::get()->data()[10] = 0x5A;  // the load must not depend on leftovers
    GameStores::loadRecordStore(key(u"gd"), saveData_);
    const SaveRecord& read = saveRecord();
    EXPECT_TRUE(read.cheatFlag.cheatUsed);
    EXPECT_EQ(read.locationUnlocks.mask, 5);
    EXPECT_EQ(read.highScores.tables, written.highScores.tables);
    EXPECT_EQ(read.highScores.adventureScore, 123456);
    EXPECT_EQ(read.progress.modeScores, written.progress.modeScores);
    EXPECT_EQ(read.progress.modeSceneryVariants, written.progress.modeSceneryVariants);
    EXPECT_EQ(read.progress.keyGemBoard, written.progress.keyGemBoard);
    EXPECT_EQ(read.progress.currentRoom, 7);
    EXPECT_EQ(read.progress.adventureTreasure, 99);
    EXPECT_EQ(read.tutorial.seenGoalHelp, 0x55);
    EXPECT_TRUE(read.tutorial.adventureHintsOn);
    EXPECT_EQ(read.statistics.lastFailedScenery, 2);
    EXPECT_EQ(read.statistics.firstExperienceNotice, 4);
    EXPECT_EQ(GameStores::statics().levelMusicIndex, 2);

    // Saving again replaces record 1 instead of adding a second one.
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    EXPECT_EQ(RecordStore::openRecordStore(GameStores::storeName(key(u"gd")), 0)->getNumRecords(), 1);
}

TEST_F(GameStoresTest, PuzzleRecordRoundTripsPerModeStore) {
    fillPuzzleRecord();
    GameStores::runSavePuzzleJob(1, saveData_);
    ASSERT_EQ(folder_.readFile("veskaf.rs").size(), 3u + PuzzleRecord::SIZE);
    EXPECT_FALSE(folder_.exists("vesksf.rs"));
    const PuzzleRecord written = puzzleRecord();
    puzzleRecord() = PuzzleRecord{};
    GameStores::runLoadPuzzleJob(1, saveData_);
    EXPECT_TRUE(GameStores::statics().boardRestored);
    const PuzzleRecord& read = puzzleRecord();
    EXPECT_EQ(read.boardState.removedTotal, 17);
    EXPECT_EQ(read.boardState.bonusKindMask, written.boardState.bonusKindMask);
    EXPECT_EQ(read.boardState.chainCells, written.boardState.chainCells);
    EXPECT_EQ(read.boardState.chainColour, -1);
    EXPECT_EQ(read.boardState.landingCells, written.boardState.landingCells);
    EXPECT_EQ(read.boardState.pendingRefillDue, written.boardState.pendingRefillDue);
    EXPECT_EQ(read.boardState.jokerThreshold, 6);
    EXPECT_EQ(read.board.cells, written.board.cells);
    EXPECT_EQ(read.board.width, 6);
    EXPECT_EQ(read.goal.colourCounters, written.goal.colourCounters);
    EXPECT_EQ(read.goal.decorationBitsB, 50);
    EXPECT_EQ(read.timing.timeLeft, 45000);
    EXPECT_EQ(read.levelScore.carriedScore, 888);
}

TEST_F(GameStoresTest, LanguageRecordAndItsDefaults) {
    Languages::statics().languageChoice = 3;
    GameStores::loadRecordStore(key(u"la"), saveData_);  // no store
    EXPECT_EQ(Languages::statics().languageChoice, -1);

    RecordStore::openRecordStore(String::fromUtf16(u"veskla"), 1);  // a store without a record
    Languages::statics().languageChoice = 3;
    GameStores::loadRecordStore(key(u"la"), saveData_);
    EXPECT_EQ(Languages::statics().languageChoice, -1);

    Languages::statics().languageChoice = 4;
    GameStores::saveRecordStore(key(u"la"), saveData_);
    EXPECT_EQ(folder_.readFile("veskla.rs"), (Bytes{1, 0, 1, 4}));
    Languages::statics().languageChoice = -1;
    GameStores::loadRecordStore(key(u"la"), saveData_);
    EXPECT_EQ(Languages::statics().languageChoice, 4);

    folder_.writeFile("veskla.rs", storeFile({100}));  // no such language
    GameStores::loadRecordStore(key(u"la"), saveData_);
    EXPECT_EQ(Languages::statics().languageChoice, -1);
}

int forgottenHints = 0;

TEST_F(GameStoresTest, MissingGameStoreStartsANewGame) {
    fillGameRecord();
    saveRecord().statistics.treasureCount = 8;
    forgottenHints = 0;
    GameStores::newGameHooks().forgetPendingHints = [] { ++forgottenHints; };
    GameStores::loadRecordStore(key(u"gd"), saveData_);
    GameStores::newGameHooks() = GameStores::NewGameHooks{};
    const SaveRecord& r = saveRecord();
    EXPECT_FALSE(r.cheatFlag.cheatUsed);
    EXPECT_TRUE(r.progress.freshProgress);
    EXPECT_EQ(r.progress.modesInProgress, 0);
    EXPECT_EQ(r.progress.modeScores, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_TRUE(r.progress.newAdventure);
    EXPECT_EQ(r.progress.pendingEventKind, -1);
    EXPECT_EQ(r.locationUnlocks.mask, 1);  // the adventure starts with location 0 open
    EXPECT_EQ(r.tutorial.seenGoalHelp, 0);
    EXPECT_EQ(r.statistics.treasureCount, 0);
    EXPECT_EQ(r.statistics.lastFailedScenery, 2);  // the sixth statistic keeps its value
    EXPECT_EQ(forgottenHints, 1);                  // the tutorial forgets its pending hint
}

// What a load of a damaged store leaves behind: its result, the line on standard error, and whether
// the file's bytes went aside whole.
struct DamagedLoad {
    GameStores::LoadResult result;
    std::string errorLine;
};

DamagedLoad loadCapturingErrors(const char16_t* storeKey, SaveData& saveData) {
    ::testing::internal::CaptureStderr();
    const GameStores::LoadResult result = GameStores::loadRecordStore(key(storeKey), saveData);
    return {result, ::testing::internal::GetCapturedStderr()};
}

Bytes replaced(Bytes bytes, size_t at, const Bytes& with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

Bytes randomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// The new-game reset against every field of the game record: each is filled with a value no reset
// gives, then holds the value the reset must set, or still the filled one where the reset keeps
// it (the offers' gem kinds and side, the key gem board, the treasure, the adventure score, the
// adventure hints and the last failed scenery).
TEST_F(GameStoresTest, TheNewGameResetSetsEveryFieldItMustAndKeepsTheRest) {
    SaveRecord& r = saveRecord();
    r.cheatFlag.cheatUsed = true;
    r.locationUnlocks.mask = 6;
    for (auto& table : r.highScores.tables)
        table.fill(777);
    r.highScores.adventureScore = 4321;
    ProgressBlock& p = r.progress;
    p.freshProgress = false;
    p.modesInProgress = 7;
    p.modeScores = {11, 12, 13};
    p.modeLevels = {21, 22, 23};
    p.newAdventure = false;
    p.currentLocation = 2;
    p.currentRoom = 5;
    p.adventureCompletedOnce = true;
    p.adventurePhase = 4;
    p.pendingEventKind = 3;
    p.offerGoalTypeA = 5;
    p.offerGoalTypeB = 6;
    p.offerGemKindA = 3;
    p.offerGemKindB = 4;
    p.heroOnLeft = true;
    p.keyGemBoard.fill(ProgressBlock::BLOCKED_CELL);
    p.openSlotPick = 0x010203;
    p.keyGemCellCount = 21;
    p.adventureTreasure = 88;
    p.firstCompletion = true;
    r.tutorial = TutorialBlock{0xFE, 1 << 12, true, 5};
    StatisticsBlock& st = r.statistics;
    for (int32_t* counter : {&st.experienceMask, &st.treasureCount, &st.bonusPointsCount, &st.clearAllCount,
                             &st.piecesRemovedCount, &st.failStreak, &st.longMoveCount,
                             &st.newExperienceNotices, &st.firstExperienceNotice})
        *counter = 9;
    st.lastFailedScenery = 1;
    forgottenHints = 0;
    GameStores::newGameHooks().forgetPendingHints = [] { ++forgottenHints; };

    GameStores::resetNewGame();
    GameStores::newGameHooks() = GameStores::NewGameHooks{};

    EXPECT_FALSE(r.cheatFlag.cheatUsed);
    EXPECT_EQ(r.locationUnlocks.mask, 1);  // cleared, then location 0 opened by the adventure's reset
    HighScoreBlock defaults;
    defaults.resetHighScores();
    EXPECT_EQ(r.highScores.tables, defaults.tables);
    EXPECT_EQ(r.highScores.adventureScore, 4321);
    EXPECT_TRUE(p.freshProgress);
    EXPECT_EQ(p.modesInProgress, 0);
    EXPECT_EQ(p.modeScores, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(p.modeLevels, (std::array<int32_t, 3>{0, 0, 0}));
    for (int8_t variant : p.modeSceneryVariants)
        EXPECT_TRUE(variant >= 0 && variant < ProgressBlock::SCENERY_VARIANTS);
    EXPECT_TRUE(p.newAdventure);
    EXPECT_EQ(p.currentLocation, 0);
    EXPECT_EQ(p.currentRoom, 0);
    EXPECT_FALSE(p.adventureCompletedOnce);
    EXPECT_EQ(p.adventurePhase, 0);
    EXPECT_EQ(p.pendingEventKind, -1);
    EXPECT_EQ(p.offerGoalTypeA, 0);
    EXPECT_EQ(p.offerGoalTypeB, 0);
    EXPECT_FALSE(p.firstCompletion);
    EXPECT_EQ(p.offerGemKindA, 3);
    EXPECT_EQ(p.offerGemKindB, 4);
    EXPECT_TRUE(p.heroOnLeft);
    EXPECT_EQ(p.keyGemBoard[0], ProgressBlock::BLOCKED_CELL);
    EXPECT_EQ(p.openSlotPick, 0x010203);
    EXPECT_EQ(p.keyGemCellCount, 21);
    EXPECT_EQ(p.adventureTreasure, 88);
    EXPECT_EQ(r.tutorial.seenGoalHelp, 0);
    EXPECT_EQ(r.tutorial.seenHintScreens, 0);
    EXPECT_TRUE(r.tutorial.adventureHintsOn);
    EXPECT_EQ(r.tutorial.seenAdventureHints, 5);
    EXPECT_EQ(forgottenHints, 1);  // the pending hint step is forgotten
    for (int32_t counter :
         {st.experienceMask, st.treasureCount, st.bonusPointsCount, st.clearAllCount, st.piecesRemovedCount,
          st.failStreak, st.longMoveCount, st.newExperienceNotices, st.firstExperienceNotice})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(st.lastFailedScenery, 1);
}

// A game record that is there but cannot be read whole is never read as a fresh game and written
// over: its file moves aside to veskgd.rs.damaged with every byte, one line on standard error names
// the file and the cause, the game starts from a new game's values, and load job 1 marks the store
// error so that the start-up tells the player. The cases are the damages a player's file meets:
// framing (cut, count byte, record size), a record of the wrong length, a value the game never
// stores, and random bytes of the right length.
TEST_F(GameStoresTest, ADamagedGameRecordIsKeptAsideReportedAndStartsANewGame) {
    fillGameRecord();
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    const Bytes good = folder_.readFile("veskgd.rs");
    ASSERT_EQ(good.size(), 3u + SaveRecord::SIZE);
    Bytes recordOnly(good.begin() + 3, good.end());
    struct Case {
        const char* name;
        Bytes file;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"last byte cut", Bytes(good.begin(), good.end() - 1), "a record runs past the end of the file"},
        {"one byte left", Bytes(good.begin(), good.begin() + 1), "the file ends inside the size of a record"},
        {"three bytes left", Bytes(good.begin(), good.begin() + 3), "a record runs past the end of the file"},
        {"count byte 0x80", replaced(good, 0, {0x80}), "its record count is out of range"},
        {"record size 0xFFFF", replaced(good, 1, {0xFF, 0xFF}), "a record runs past the end of the file"},
        {"count byte 0", replaced(good, 0, {0}), "bytes follow its last record"},
        {"record too short", storeFile(Bytes(recordOnly.begin(), recordOnly.begin() + 100)),
         "its record holds 100 bytes where 292 belong"},
        {"record too long", storeFile(replaced(Bytes(300, 0), 0, recordOnly)),
         "its record holds 300 bytes where 292 belong"},
        {"music tune 0x7F7F7F7F", replaced(good, 3 + 235, {0x7F, 0x7F, 0x7F, 0x7F}),
         "its record is damaged: byte 235 holds 2139062143"},
        {"location 0x40404040", replaced(good, 3 + 129 + 33, {0x40, 0x40, 0x40, 0x40}),
         "its record is damaged: byte 162 holds 1077952576"},
        {"a negative high score", replaced(good, 3 + 5, {0x80, 0, 0, 0}),
         "its record is damaged: byte 5 holds -2147483648"},
        {"random bytes of the right length", storeFile(randomBytes(SaveRecord::SIZE, 7)),
         "its record is damaged: byte "},
    };
    const std::string path = folder_.path().string() + "/veskgd.rs";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.file("veskgd.rs.damaged"));
        folder_.writeFile("veskgd.rs", c.file);
        fillGameRecord();
        // A full record lies in the shared buffer from the save: nothing may be read from it.
        GameStores::saveRecordStore(key(u"la"), saveData_);
        GameStores::resetStatics();
        ::testing::internal::CaptureStderr();
        GameStores::runLoadGameRecordJob(key(u"gd"), saveData_);
        const std::string errors = ::testing::internal::GetCapturedStderr();

        EXPECT_TRUE(GameStores::statics().storeErrorFlag) << "the player is to be told";
        EXPECT_FALSE(folder_.exists("veskgd.rs"));
        EXPECT_EQ(folder_.readFile("veskgd.rs.damaged"), c.file);
        EXPECT_EQ(errors.rfind("vesk: " + path + ": " + c.cause, 0), 0u) << errors;
        EXPECT_NE(errors.find("kept in " + path + ".damaged"), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_FALSE(saveRecord().cheatFlag.cheatUsed);
        EXPECT_TRUE(saveRecord().progress.freshProgress);
        EXPECT_EQ(saveRecord().progress.modesInProgress, 0);
        EXPECT_EQ(saveRecord().tutorial.seenGoalHelp, 0);
    }
    // The next save writes a new store beside the kept bytes.
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    EXPECT_EQ(folder_.readFile("veskgd.rs").size(), 3u + SaveRecord::SIZE);
    EXPECT_EQ(folder_.readFile("veskgd.rs.damaged"), cases.back().file);
}

// Missing and empty stores give the defaults without a word and keep nothing aside.
TEST_F(GameStoresTest, MissingAndEmptyStoresAreNoDamage) {
    for (const auto& file :
         {std::optional<Bytes>{}, std::optional<Bytes>{Bytes{}}, std::optional<Bytes>{Bytes{0}}}) {
        std::filesystem::remove(folder_.file("veskgd.rs"));
        if (file) folder_.writeFile("veskgd.rs", *file);
        GameStores::resetStatics();
        const DamagedLoad load = loadCapturingErrors(u"gd", saveData_);
        EXPECT_EQ(load.result, GameStores::LoadResult::Missing);
        EXPECT_EQ(load.errorLine, "");
        EXPECT_FALSE(folder_.exists("veskgd.rs.damaged"));
        GameStores::runLoadGameRecordJob(key(u"gd"), saveData_);
        EXPECT_FALSE(GameStores::statics().storeErrorFlag);
    }
}

// A puzzle record is resumed only when it fits together: a figure outside the board's shape, a
// cell twice in the chain, more time left than the level's limit, a board never set up, or random
// bytes make it a damaged store, kept aside and reported, and the restore a store error (the
// player is told the saved game could not be loaded). The running puzzle is left alone.
TEST_F(GameStoresTest, APuzzleRecordThatDoesNotFitTogetherIsADamagedStore) {
    struct Case {
        const char* name;
        void (*damage)(PuzzleRecord&);
        const char* cause;
    };
    const Case cases[] = {
        {"figure outside the shape", [](PuzzleRecord& r) { r.board.cells[29] = 0; },
         "the figure stands on a cell outside the board's shape"},
        {"figure cell and position", [](PuzzleRecord& r) { r.boardState.cursorCell = 28; },
         "the figure's cell and position differ"},
        {"a cell twice in the chain", [](PuzzleRecord& r) { r.boardState.chainCells[1] = 5; },
         "a cell is twice in the chain"},
        {"a chain cell off the board", [](PuzzleRecord& r) { r.boardState.chainCells[2] = 31; },
         "a chain cell lies outside the board"},
        {"more pieces counted than the chain", [](PuzzleRecord& r) { r.boardState.chainJokerCount = 4; },
         "the chain's counts exceed its length"},
        {"an item off the board", [](PuzzleRecord& r) { r.boardState.bonusMask |= uint64_t{1} << 33; },
         "a set of cells reaches outside the board"},
        {"time over the limit", [](PuzzleRecord& r) { r.timing.timeLeft = 60001; },
         "the time left exceeds the level's limit"},
        {"no level", [](PuzzleRecord& r) { r = PuzzleRecord{}; }, "it holds no level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder_.file("vesksf.rs.damaged"));
        puzzleRecord() = PuzzleRecord{};
        fillPuzzleRecord();
        c.damage(puzzleRecord());
        GameStores::runSavePuzzleJob(0, saveData_);
        const Bytes file = folder_.readFile("vesksf.rs");
        puzzleRecord().boardState.removedTotal = 99;
        GameStores::resetStatics();
        ::testing::internal::CaptureStderr();
        GameStores::runLoadPuzzleJob(0, saveData_);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(GameStores::statics().storeErrorFlag);
        EXPECT_NE(errors.find(std::string("its record is damaged: ") + c.cause), std::string::npos) << errors;
        EXPECT_EQ(folder_.readFile("vesksf.rs.damaged"), file);
        EXPECT_FALSE(folder_.exists("vesksf.rs"));
        EXPECT_EQ(puzzleRecord().boardState.removedTotal, 99);  // the running puzzle is left alone
    }
    folder_.writeFile("vesksf.rs", storeFile(randomBytes(PuzzleRecord::SIZE, 11)));
    EXPECT_EQ(loadCapturingErrors(u"sf", saveData_).result, GameStores::LoadResult::Damaged);
}

// An adventure between its rooms keeps its puzzle store without playing on it: a blank record
// loads there; while a room's puzzle runs it must hold a level.
TEST_F(GameStoresTest, TheAdventureNeedsItsPuzzleOnlyWhileARoomsPuzzleRuns) {
    GameStores::runSavePuzzleJob(2, saveData_);  // the blank puzzle
    saveRecord().progress.adventurePhase = 1;
    EXPECT_EQ(loadCapturingErrors(u"rf", saveData_).result, GameStores::LoadResult::Loaded);
    saveRecord().progress.adventurePhase = 4;
    EXPECT_EQ(loadCapturingErrors(u"rf", saveData_).result, GameStores::LoadResult::Damaged);
}

// A save never replaces a damaged store unseen: a puzzle store that was never loaded (its mode has
// no game to continue) is kept aside before the new record is written.
TEST_F(GameStoresTest, ASaveKeepsADamagedStoreAsideBeforeWritingOverIt) {
    const Bytes damaged = {0x80, 1, 2, 3};
    folder_.writeFile("vesksf.rs", damaged);
    fillPuzzleRecord();
    ::testing::internal::CaptureStderr();
    GameStores::runSavePuzzleJob(0, saveData_);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder_.readFile("vesksf.rs.damaged"), damaged);
    EXPECT_EQ(folder_.readFile("vesksf.rs").size(), 3u + PuzzleRecord::SIZE);
    EXPECT_NE(errors.find("its record count is out of range"), std::string::npos) << errors;
    EXPECT_FALSE(GameStores::statics().storeErrorFlag);  // the save itself went well

    // A whole store is replaced without a word.
    ::testing::internal::CaptureStderr();
    GameStores::runSavePuzzleJob(0, saveData_);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(GameStoresTest, AudioSettingsKeepTheChannelsSwitchedAsTheyWere) {
    SoundManager::switchChannel(false, SoundManager::MUSIC_CHANNEL);
    SoundManager::switchChannel(false, SoundManager::EFFECTS_CHANNEL);
    ByteArray buffer(8);
    putByteAt(buffer, 0, 90);
    putByteAt(buffer, 1, 30);
    putIntAt(buffer, 2, 1);
    EXPECT_EQ(AudioSettingsBlock::read(buffer, 0), 6);
    EXPECT_FALSE(SoundManager::isChannelEnabled(SoundManager::MUSIC_CHANNEL));
    EXPECT_FALSE(SoundManager::isChannelEnabled(SoundManager::EFFECTS_CHANNEL));
    EXPECT_EQ(GameStores::statics().levelMusicIndex, 1);
}

TEST_F(GameStoresTest, OtherKeysWriteAndReadNothing) {
    ByteArray buffer(4);
    buffer[0] = 9;
    EXPECT_EQ(GameStores::writeRecord(key(u"xx"), buffer, 2), 0);
    EXPECT_EQ(GameStores::readRecord(key(u"xx"), buffer, 2), 0);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(GameStores::recordSize(key(u"xx")), 0);
}

TEST_F(GameStoresTest, TutorialModeHasNoPuzzleStoreButStillResumes) {
    EXPECT_FALSE(GameStores::modeStoreKey(3));
    EXPECT_TRUE(GameStores::modeStoreKey(2)->equalsLiteral(u"rf"));
    GameStores::runSavePuzzleJob(3, saveData_);
    GameStores::runLoadPuzzleJob(3, saveData_);
    EXPECT_TRUE(GameStores::statics().boardRestored);
    EXPECT_FALSE(folder_.exists("vesksf.rs") || folder_.exists("veskaf.rs") || folder_.exists("veskrf.rs"));
    EXPECT_FALSE(GameStores::statics().storeErrorFlag) << "a tutorial without a puzzle store is no error";
}

// A save that does not reach its store is reported: the store error turns the end of the load into
// LOAD_FAILED_KEY. A folder in the store file's place blocks it (as it would for any user).
TEST_F(GameStoresTest, AStoreThatCannotBeWrittenMarksTheStoreError) {
    fillPuzzleRecord();
    for (const char* blocked : {"veskgd.rs", "veskaf.rs"}) {
        SCOPED_TRACE(blocked);
        GameStores::resetStatics();
        std::filesystem::remove(folder_.file("veskgd.rs"));
        std::filesystem::remove(folder_.file("veskaf.rs"));
        std::filesystem::create_directory(folder_.file(blocked));
        GameStores::saveRecordStore(key(u"gd"), saveData_);
        GameStores::runSavePuzzleJob(1, saveData_);
        EXPECT_TRUE(GameStores::statics().storeErrorFlag);
        std::filesystem::remove(folder_.file(blocked));
    }
    GameStores::resetStatics();
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    GameStores::runSavePuzzleJob(1, saveData_);
    EXPECT_FALSE(GameStores::statics().storeErrorFlag);
    EXPECT_TRUE(folder_.exists("veskgd.rs") && folder_.exists("veskaf.rs"));
}

// Restoring a saved game needs its puzzle record: a missing or damaged one is a store error (the
// player is told the game could not be loaded), while a missing game record stays a new game.
TEST_F(GameStoresTest, RestoringWithoutAReadablePuzzleRecordIsAStoreError) {
    struct Case {
        const char* name;
        std::optional<Bytes> file;  // the "rf" store file; none: no store
        bool error;
    };
    fillPuzzleRecord();
    GameStores::runSavePuzzleJob(2, saveData_);
    const Bytes good = folder_.readFile("veskrf.rs");
    for (const Case& c :
         {Case{"missing", std::nullopt, true}, Case{"short record", storeFile(Bytes(40, 1)), true},
          Case{"not a store", Bytes{9, 9, 9, 9}, true}, Case{"empty store", Bytes{0}, true},
          Case{"readable", good, false}}) {
        SCOPED_TRACE(c.name);
        GameStores::resetStatics();
        std::filesystem::remove(folder_.file("veskrf.rs"));
        if (c.file) folder_.writeFile("veskrf.rs", *c.file);
        GameStores::runLoadPuzzleJob(2, saveData_);
        EXPECT_EQ(GameStores::statics().storeErrorFlag, c.error);
        EXPECT_TRUE(GameStores::statics().boardRestored);
    }
    GameStores::resetStatics();
    EXPECT_EQ(GameStores::loadRecordStore(key(u"gd"), saveData_), GameStores::LoadResult::Missing);
    EXPECT_FALSE(GameStores::statics().storeErrorFlag);
    EXPECT_TRUE(saveRecord().progress.freshProgress);
}

TEST_F(GameStoresTest, ResetAndSaveAllWritesTheGameAndEveryPuzzleStore) {
    fillGameRecord();
    GameStores::resetAndSaveAll(saveData_);
    EXPECT_FALSE(saveRecord().cheatFlag.cheatUsed);
    EXPECT_EQ(folder_.readFile("veskgd.rs").size(), 3u + SaveRecord::SIZE);
    for (const char* name : {"vesksf.rs", "veskaf.rs", "veskrf.rs"})
        EXPECT_EQ(folder_.readFile(name).size(), 3u + PuzzleRecord::SIZE) << name;
}

TEST_F(GameStoresTest, SaveStoreCheckCreatesTheBareStore) {
    EXPECT_TRUE(GameStores::canOpenSaveStore());
    EXPECT_EQ(folder_.readFile("gd.rs"), Bytes{0});
    EXPECT_FALSE(folder_.exists("veskgd.rs"));
}

TEST_F(GameStoresTest, StoreErrorAndInitialisationFailure) {
    saveData_.markStoreError();
    EXPECT_TRUE(GameStores::statics().storeErrorFlag);
    GameStores::failInitialization(key(u"broken"));
    EXPECT_TRUE(GameStores::statics().initFailed);
    EXPECT_EQ(mainStatics().postedCommand, 57);
    EXPECT_TRUE(mainStatics().initErrorText->equalsLiteral(u"broken"));
    mainStatics().initErrorText.clear();
}

std::vector<std::string>* setUpCalls = nullptr;

TEST_F(GameStoresTest, GameDataSetUpRunsItsPartsInOrder) {
    std::vector<std::string> calls;
    setUpCalls = &calls;
    GameStores::GameDataSetUpHooks& hooks = GameStores::gameDataSetUpHooks();
    hooks.layoutPlayScreen = [] { setUpCalls->push_back("layout"); };
    hooks.readCheatSetting = [] { setUpCalls->push_back("cheats"); };
    hooks.resetMessageBoxFont = [] {
        EXPECT_TRUE(saveRecord().progress.freshProgress);  // the data parts ran before
        setUpCalls->push_back("font");
    };
    hooks.buildListStyles = [] { setUpCalls->push_back("lists"); };
    hooks.resetHudValues = [] { setUpCalls->push_back("hud"); };
    hooks.initEffectPool = [] { setUpCalls->push_back("effects"); };
    hooks.unblockHudLayout = [] { setUpCalls->push_back("hud layout"); };
    saveRecord().progress.modesInProgress = 7;
    GameStores::initGameData();
    EXPECT_EQ(calls, (std::vector<std::string>{"layout", "cheats", "font", "lists", "hud", "effects",
                                               "hud layout"}));
    EXPECT_EQ(saveRecord().progress.modesInProgress, 0);
    hooks = GameStores::GameDataSetUpHooks{};
    setUpCalls = nullptr;
    GameStores::setExiting();
    EXPECT_EQ(mainStatics().exitingFlag, 1);
    mainStatics().exitingFlag = 0;
}

}  // namespace
