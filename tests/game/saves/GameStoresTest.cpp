// The game's record stores over real store files in a temporary install folder: round trips of
// every record, the defaults of missing, empty and damaged stores, and the puzzle-store jobs.
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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

    // Fills the game record with distinct values in every block.
    static void fillGameRecord() {
        SaveRecord& r = saveRecord();
        r.cheatFlag.cheatUsed = true;
        r.locationUnlocks.mask = 5;
        for (int32_t t = 0; t < HighScoreBlock::TABLE_COUNT; ++t)
            for (int32_t k = 0; k < HighScoreBlock::ENTRY_COUNT; ++k)
                r.highScores.tables[t][k] = t * 1000 - k;
        r.highScores.adventureScore = 123456;
        r.progress.freshProgress = true;
        r.progress.modesInProgress = 6;
        r.progress.modeScores = {1, -2, 300000};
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
        r.statistics.lastFailedScenery = 3;
        r.statistics.firstExperienceNotice = 4;
        GameStores::statics().levelMusicIndex = 2;
        SoundManager::setChannelLevel(70, SoundManager::MUSIC_CHANNEL);
        SoundManager::setChannelLevel(40, SoundManager::EFFECTS_CHANNEL);
    }

    static void fillPuzzleRecord() {
        PuzzleRecord& r = puzzleRecord();
        r.boardState.removedTotal = 17;
        r.boardState.bonusKindMask[4] = uint64_t{1} << 35;
        r.boardState.chainLength = 3;
        r.boardState.chainCells = {5, 6, 7};
        r.boardState.chainColour = -1;
        r.boardState.cursorCell = 35;
        r.boardState.landingCells[3] = {-1, 4};
        r.boardState.pendingRefillCount = 2;
        r.boardState.pendingRefillDue[17] = 1000;
        r.boardState.jokerThreshold = 12;
        r.board.cells[35] = 9;
        r.board.width = 5;
        r.board.rows = 6;
        r.goal.goalType = 3;
        r.goal.colourCounters[3] = 8;
        r.goal.decorationBitsB = -3;
        r.timing.timeLeft = 45000;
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
    EXPECT_EQ(read.statistics.lastFailedScenery, 3);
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
    EXPECT_EQ(read.boardState.jokerThreshold, 12);
    EXPECT_EQ(read.board.cells, written.board.cells);
    EXPECT_EQ(read.board.width, 5);
    EXPECT_EQ(read.goal.colourCounters, written.goal.colourCounters);
    EXPECT_EQ(read.goal.decorationBitsB, -3);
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
    EXPECT_EQ(r.statistics.lastFailedScenery, 3);  // the sixth statistic keeps its value
    EXPECT_EQ(forgottenHints, 1);                  // the tutorial forgets its pending hint
}

TEST_F(GameStoresTest, TruncatedRecordsGiveTheDefaultsNotStaleBufferBytes) {
    // A full record lies in the shared buffer from an earlier save; the file holds only its start.
    fillGameRecord();
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    Bytes cut = folder_.readFile("veskgd.rs");
    cut.resize(3 + 100);
    cut[1] = 0;
    cut[2] = 100;
    folder_.writeFile("veskgd.rs", cut);
    GameStores::loadRecordStore(key(u"gd"), saveData_);
    EXPECT_FALSE(saveRecord().cheatFlag.cheatUsed);
    EXPECT_TRUE(saveRecord().progress.newAdventure);

    fillPuzzleRecord();
    folder_.writeFile("vesksf.rs", storeFile(Bytes(50, 0x7F)));
    GameStores::loadRecordStore(key(u"sf"), saveData_);
    EXPECT_EQ(puzzleRecord().boardState.removedTotal, 17);  // the running puzzle is left alone
}

TEST_F(GameStoresTest, IndexesFromADamagedRecordStayInRange) {
    fillGameRecord();
    fillPuzzleRecord();
    GameStores::saveRecordStore(key(u"gd"), saveData_);
    GameStores::saveRecordStore(key(u"sf"), saveData_);
    Bytes game = folder_.readFile("veskgd.rs");
    for (int i = 0; i < 4; ++i)
        game[3 + 235 + i] = 0x7F;  // music index
    for (int i = 0; i < 4; ++i)
        game[3 + 129 + 33 + i] = 0x40;  // current location
    folder_.writeFile("veskgd.rs", game);
    Bytes puzzle = folder_.readFile("vesksf.rs");
    for (int i = 0; i < 4; ++i)
        puzzle[3 + 469 + 36 + i] = 0x7F;  // board width
    for (int i = 0; i < 4; ++i)
        puzzle[3 + 367 + i] = 0x7F;  // pending refill count
    puzzle[3 + 148] = 100;           // a chain cell
    folder_.writeFile("vesksf.rs", puzzle);

    GameStores::loadRecordStore(key(u"gd"), saveData_);
    GameStores::loadRecordStore(key(u"sf"), saveData_);
    EXPECT_EQ(GameStores::statics().levelMusicIndex, 0);
    EXPECT_EQ(saveRecord().progress.currentLocation, 0);
    EXPECT_EQ(puzzleRecord().board.width, BoardBlock::MAX_WIDTH);
    EXPECT_EQ(puzzleRecord().boardState.pendingRefillCount, 0);
    EXPECT_EQ(puzzleRecord().boardState.chainCells[0], -1);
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
