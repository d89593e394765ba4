/*
 * Loads, checks and saves the language choice, the game record and one puzzle per game mode. A
 * text key picks the kind of record; each store keeps its data in record 1, which travels through
 * the shared byte buffer. A load first reads the bytes into scratch blocks and lets SaveData
 * change live values only if they hold up; a damaged file is moved aside and defaults are asked
 * for instead. A save checks the earlier store in the same way before replacing it. RecordDispatch
 * leads back to the read, write and default functions here, and the rest resets a new game and
 * reports a failed start.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordFaults.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRecordCheck.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "platform/ProgramEnd.h"
#include "runtime/io/FilePath.h"
#include "runtime/rms/RecordStore.h"
#include "runtime/rms/RecordStoreFile.h"

namespace GameStores {

namespace {

// Language indices run from 0 to 4 and -1 stands for no choice, so both the check and the real
// read accept -1 to 4, and a stored 5 falls outside.
constexpr int32_t MAX_LANGUAGES = 5;

enum class RecordKind { None, Language, Game, Puzzle };

// Matches by text, so a freshly made key String works as well as a stored one. An empty or unknown
// key gives None, which callers turn into a size or offset of 0, or no action. The null test must
// stay first because the comparisons dereference the key.
RecordKind kindOf(const StringRef& key) {
    if (!key) return RecordKind::None;
    if (key->equalsLiteral(LANGUAGE_KEY)) return RecordKind::Language;
    if (key->equalsLiteral(GAME_KEY)) return RecordKind::Game;
    for (const char16_t* modeKey : MODE_KEYS)
        if (key->equalsLiteral(modeKey)) return RecordKind::Puzzle;
    return RecordKind::None;
}

// The faults of a record's values, read into scratch blocks so that nothing the game runs on
// changes; for a puzzle, also whether its blocks fit together when a level is to be played on.
std::optional<std::string> findValueFault(RecordKind kind, const ByteArray& buffer, bool levelNeeded) {
    // The readers note faults in shared state rather than returning them, so an entry left by an
    // earlier read would be blamed on this record.
    RecordFaults::clear();
    std::optional<std::string> inconsistency;
    switch (kind) {
        case RecordKind::Language: {
            RecordReader in(buffer, 0);
            in.getByteIndex(-1, MAX_LANGUAGES - 1, -1);
            break;
        }
        case RecordKind::Game: {
            SaveRecord scratch;
            // Each read returns where the next block begins, so the order here has to be the
            // record's own layout; swapping two blocks would check each against the other's bytes.
            int32_t offset = scratch.cheatFlag.read(buffer, 0);
            offset = scratch.locationUnlocks.read(buffer, offset);
            offset = scratch.highScores.read(buffer, offset);
            offset = scratch.progress.read(buffer, offset);
            AudioSettingsBlock::readValues(buffer, offset);
            // readValues is not used for an offset, so the block's size is added by hand before
            // the tutorial is read.
            offset += AudioSettingsBlock::SIZE;
            offset = scratch.tutorial.read(buffer, offset);
            scratch.statistics.read(buffer, offset);
            break;
        }
        case RecordKind::Puzzle: {
            PuzzleRecord scratch;
            int32_t offset = scratch.boardState.read(buffer, 0);
            offset = scratch.board.read(buffer, offset);
            offset = scratch.goal.read(buffer, offset);
            offset = scratch.timing.read(buffer, offset);
            scratch.levelScore.read(buffer, offset);
            // Blocks are compared with one another only when no value was faulty; otherwise a bad
            // value could show up as a misleading mismatch.
            if (!RecordFaults::first())
                inconsistency = PuzzleRecordCheck::findInconsistency(scratch, levelNeeded);
            break;
        }
        case RecordKind::None:
            break;
    }
    if (std::optional<RecordFault> fault = RecordFaults::first()) return RecordFaults::describe(*fault);
    return inconsistency;
}

// Why the store cannot be read whole, or nothing when it can (or holds no record). A store with a
// record leaves it in the buffer.
std::optional<std::string> findDamage(RecordStore& store, const StringRef& key, const ByteArrayRef& buffer,
                                      bool levelNeeded) {
    // Goes from the file inwards: store fault, record count, record length, then values. A store
    // without a record is no damage; loadRecordStore tells that case apart by asking for the
    // record count again.
    if (store.fault() != recordstore::StoreFault::None)
        return std::string(recordstore::describeStoreFault(store.fault()));
    if (store.getNumRecords() == 0) return std::nullopt;
    const int32_t length = store.getRecord(1, buffer);
    const int32_t expected = recordSize(key);
    // Lengths must match exactly, so a record one byte too long is refused like one a byte short.
    // An unknown key expects 0 bytes.
    if (length != expected) {
        return "its record holds " + std::to_string(length) + " bytes where " + std::to_string(expected) +
               " belong";
    }
    if (std::optional<std::string> fault = findValueFault(kindOf(key), *buffer, levelNeeded))
        return "its record is damaged: " + *fault;
    return std::nullopt;
}

// Whether loading the key's store resumes a level from it (see PuzzleRecordCheck::resumesLevel).
bool levelNeeded(const StringRef& key) {
    // The index in MODE_KEYS is the game mode, so the matching entry decides which mode is asked
    // about. A language, game or empty key gives false.
    for (int32_t mode = 0; mode < 3; ++mode)
        if (key && key->equalsLiteral(MODE_KEYS[mode])) return PuzzleRecordCheck::resumesLevel(mode);
    return false;
}

// Moves a damaged store file aside, so that the next save does not write over it, and says so on
// standard error: the file, what is wrong with it and where its bytes are kept.
void keepDamagedStore(const RecordStore& store, const std::string& damage) {
    const StringRef storePath = recordstore::storePathOf(store.fileName());
    const std::string path = messagePathOf(storePath);
    // The name in the message is put together here, while setAsideStoreFile is given only the file
    // name and picks the target itself; the ".damaged" ending must stay the same in both.
    const std::string kept = recordstore::setAsideStoreFile(store.fileName())
                                 ? "its bytes are kept in " + messagePathOf(String::fromUtf16(
                                                                  std::u16string(storePath->view()) + u".damaged"))
                                 : std::string("it could not be moved aside");
    std::fprintf(stderr, "vesk: %s: %s; %s, and the game goes on without it\n", path.c_str(), damage.c_str(),
                 kept.c_str());
}

StringRef concat(const StringRef& head, const StringRef& tail) {
    std::u16string text(head->view());
    text.append(tail->view());
    return String::fromUtf16(text);
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

int32_t recordSize(StringRef key) {
    switch (kindOf(key)) {
        case RecordKind::Language:
            return LANGUAGE_RECORD_SIZE;
        case RecordKind::Game:
            return SaveRecord::SIZE;
        case RecordKind::Puzzle:
            return PuzzleRecord::SIZE;
        case RecordKind::None:
            break;
    }
    return 0;
}

// The key must not be an empty reference, since concat dereferences it. A prefix of "ab" and the
// key "gd" would give "abgd"; the built-in prefix steps in while LocalizedWords has none.
StringRef storeName(StringRef key) {
    StringRef prefix = LocalizedWords::statics().storeNamePrefix;
    if (!prefix) prefix = String::fromUtf16(STORE_NAME_PREFIX);
    return concat(prefix, key);
}

// Every outcome but Loaded asks saveData for defaults, which for a puzzle key sent through
// RecordDispatch changes nothing. Having no buffer counts as Missing, just like having no store.
LoadResult loadRecordStore(StringRef key, SaveData& saveData) {
    Ref<RecordStore> store = RecordStore::openRecordStore(storeName(key), 0);
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (!store || !buffer) {
        saveData.setDefaults(key);
        return LoadResult::Missing;
    }
    if (std::optional<std::string> damage = findDamage(*store, key, buffer, levelNeeded(key))) {
        keepDamagedStore(*store, *damage);
        saveData.setDefaults(key);
        return LoadResult::Damaged;
    }
    if (store->getNumRecords() == 0) {
        saveData.setDefaults(key);
        return LoadResult::Missing;
    }
    // findDamage left the record in the buffer, read whole and checked.
    saveData.read(key, buffer, 0);
    return LoadResult::Loaded;
}

void saveRecordStore(StringRef key, SaveData& saveData) {
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (!buffer) {
        saveData.markStoreError();
        return;
    }
    // A store is never replaced unseen: one that cannot be read whole is kept aside first.
    if (Ref<RecordStore> earlier = RecordStore::openRecordStore(storeName(key), 0)) {
        // Passes false because a save resumes no level, so the earlier puzzle need not be fit to
        // play on.
        if (std::optional<std::string> damage = findDamage(*earlier, key, buffer, false))
            keepDamagedStore(*earlier, *damage);
    }
    // Has to follow the check above: findDamage reads the old record into this same shared buffer
    // and would overwrite a record written earlier.
    const int32_t length = saveData.write(key, buffer, 0);
    Ref<RecordStore> store = RecordStore::openRecordStore(storeName(key), 1);
    // Overwriting record 1 keeps the store at a single record, the one findDamage reads back.
    // addRecord returns the new record's number, and numbers start at 1, so 0 or less is a
    // failure.
    const bool written = store && (store->getNumRecords() != 0 ? store->setRecord(1, buffer, 0, length)
                                                               : store->addRecord(buffer, 0, length) > 0);
    if (!written) saveData.markStoreError();
}

int32_t writeRecord(StringRef key, ByteArray& buffer, int32_t offset) {
    switch (kindOf(key)) {
        case RecordKind::Language:
            return putByteAt(buffer, offset, Languages::statics().languageChoice);
        case RecordKind::Game:
            return saveGameRecord(buffer, offset);
        case RecordKind::Puzzle:
            return writePuzzleRecord(buffer, offset);
        case RecordKind::None:
            break;
    }
    return 0;
}

int32_t readRecord(StringRef key, const ByteArray& buffer, int32_t offset) {
    switch (kindOf(key)) {
        case RecordKind::Language:
            // At most five languages are offered; any other stored index means no choice yet.
            Languages::statics().languageChoice =
                clampedIndex(getByteAt(buffer, offset), -1, MAX_LANGUAGES - 1, -1);
            return offset + LANGUAGE_RECORD_SIZE;
        case RecordKind::Game:
            return loadGameRecord(buffer, offset);
        case RecordKind::Puzzle:
            return readPuzzleRecord(buffer, offset);
        case RecordKind::None:
            break;
    }
    return 0;
}

void setRecordDefaults(StringRef key) {
    switch (kindOf(key)) {
        case RecordKind::Language:
            Languages::statics().languageChoice = -1;
            break;
        case RecordKind::Game:
            resetNewGame();
            break;
        case RecordKind::Puzzle:
        case RecordKind::None:
            break;  // the current puzzle is left as it is
    }
}

void markStoreError() {
    statics().storeErrorFlag = true;
}

int32_t RecordDispatch::write(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) {
    return buffer ? writeRecord(std::move(key), *buffer, offset) : 0;
}

int32_t RecordDispatch::read(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) {
    return buffer ? readRecord(std::move(key), *buffer, offset) : 0;
}

void RecordDispatch::setDefaults(StringRef key) {
    setRecordDefaults(std::move(key));
}

// The qualification matters: a plain markStoreError() in here would find this member and call
// itself without end.
void RecordDispatch::markStoreError() {
    GameStores::markStoreError();
}

// Gives an empty reference outside 0 to 2, so mode 3 has no store; the puzzle jobs test the key
// and then leave the stores alone.
StringRef modeStoreKey(int32_t gameMode) {
    if (gameMode < 0 || gameMode > 2) return nullptr;
    return String::fromUtf16(MODE_KEYS[gameMode]);
}

void runSavePuzzleJob(int32_t gameMode, SaveData& saveData) {
    if (StringRef key = modeStoreKey(gameMode)) saveRecordStore(key, saveData);
}

void runLoadGameRecordJob(StringRef key, SaveData& saveData) {
    // A missing store is the normal case before the first save, so only damage raises the error
    // here; runLoadPuzzleJob raises it for Missing as well.
    if (loadRecordStore(std::move(key), saveData) == LoadResult::Damaged) saveData.markStoreError();
}

void runLoadPuzzleJob(int32_t gameMode, SaveData& saveData) {
    statics().boardRestored = true;
    StringRef key = modeStoreKey(gameMode);
    if (key && loadRecordStore(key, saveData) != LoadResult::Loaded) saveData.markStoreError();
}

void resetAndSaveAll(SaveData& saveData) {
    resetNewGame();
    saveRecordStore(String::fromUtf16(GAME_KEY), saveData);
    for (const char16_t* modeKey : MODE_KEYS)
        saveRecordStore(String::fromUtf16(modeKey), saveData);
}

void resetNewGame() {
    SaveRecord& record = saveRecord();
    record.cheatFlag.cheatUsed = false;
    // Cleared before the mode slots are reset, since resetModeSlot is handed these unlocks.
    record.locationUnlocks.mask = 0;
    record.highScores.resetHighScores();
    record.progress.freshProgress = true;
    for (int32_t slot = 2; slot >= 0; --slot)
        record.progress.resetModeSlot(slot, record.locationUnlocks);
    record.tutorial.seenGoalHelp = 0;
    record.tutorial.seenHintScreens = 0;
    if (newGameHooks().forgetPendingHints) newGameHooks().forgetPendingHints();
    record.statistics.resetCounters();
}

NewGameHooks& newGameHooks() {
    static NewGameHooks hooks;
    return hooks;
}

GameDataSetUpHooks& gameDataSetUpHooks() {
    static GameDataSetUpHooks hooks;
    return hooks;
}

// Resets scores and mode slots as resetNewGame does, but does not itself touch the cheat flag,
// unlocks, tutorial or statistics. The hooks run in this fixed order, layout first and
// unblockHudLayout last; an unset one is skipped.
void initGameData() {
    const GameDataSetUpHooks& hooks = gameDataSetUpHooks();
    SaveRecord& record = saveRecord();
    if (hooks.layoutPlayScreen) hooks.layoutPlayScreen();
    if (hooks.readCheatSetting) hooks.readCheatSetting();
    record.highScores.resetHighScores();
    record.progress.freshProgress = true;
    for (int32_t slot = 2; slot >= 0; --slot)
        record.progress.resetModeSlot(slot, record.locationUnlocks);
    if (hooks.resetMessageBoxFont) hooks.resetMessageBoxFont();
    if (hooks.buildListStyles) hooks.buildListStyles();
    if (hooks.resetHudValues) hooks.resetHudValues();
    if (hooks.initEffectPool) hooks.initEffectPool();
    if (hooks.unblockHudLayout) hooks.unblockHudLayout();
}

void setExiting() {
    mainStatics().exitingFlag = 1;
}

bool canOpenSaveStore() {
    return static_cast<bool>(RecordStore::openRecordStore(String::fromUtf16(GAME_KEY), 1));
}

// Call it after initMainStatics: set-up empties initErrorText, resets the GameStores statics with
// initFailed and puts -1 in postedCommand, which would wipe out what is stored here.
void failInitialization(StringRef text) {
    MainStatics& s = mainStatics();
    s.initErrorText = std::move(text);
    statics().initFailed = true;
    s.postedCommand = ScreenFlow::INIT_FAILED_KEY;
    // However the failure screen is then left, the program ends with a failure code.
    platform::markStartFailed();
}

}  // namespace GameStores
