#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCursor.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "platform/ProgramEnd.h"
#include "runtime/rms/RecordStore.h"

namespace GameStores {

namespace {

constexpr int32_t MAX_LANGUAGES = 5;

enum class RecordKind { None, Language, Game, Puzzle };

RecordKind kindOf(const StringRef& key) {
    if (!key) return RecordKind::None;
    if (key->equalsLiteral(LANGUAGE_KEY)) return RecordKind::Language;
    if (key->equalsLiteral(GAME_KEY)) return RecordKind::Game;
    for (const char16_t* modeKey : MODE_KEYS)
        if (key->equalsLiteral(modeKey)) return RecordKind::Puzzle;
    return RecordKind::None;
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

StringRef storeName(StringRef key) {
    StringRef prefix = LocalizedWords::statics().storeNamePrefix;
    if (!prefix) prefix = String::fromUtf16(STORE_NAME_PREFIX);
    return concat(prefix, key);
}

LoadResult loadRecordStore(StringRef key, SaveData& saveData) {
    Ref<RecordStore> store = RecordStore::openRecordStore(storeName(key), 0);
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (!store || !buffer) {
        saveData.setDefaults(key);
        return LoadResult::Missing;
    }
    // A store without a record is one whose file could not be parsed (or an empty one).
    const int32_t length = store->getNumRecords() == 0 ? -1 : store->getRecord(1, buffer);
    store.clear();
    // A record shorter than its layout (a cut or damaged file) would be parsed partly from bytes
    // an earlier read left in the shared buffer; such a record counts as no record.
    if (length < recordSize(key)) {
        saveData.setDefaults(key);
        return LoadResult::Damaged;
    }
    saveData.read(key, buffer, 0);
    return LoadResult::Loaded;
}

void saveRecordStore(StringRef key, SaveData& saveData) {
    ByteArrayRef buffer = SharedByteBuffer::get();
    if (!buffer) {
        saveData.markStoreError();
        return;
    }
    const int32_t length = saveData.write(key, buffer, 0);
    Ref<RecordStore> store = RecordStore::openRecordStore(storeName(key), 1);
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

void RecordDispatch::markStoreError() {
    GameStores::markStoreError();
}

StringRef modeStoreKey(int32_t gameMode) {
    if (gameMode < 0 || gameMode > 2) return nullptr;
    return String::fromUtf16(MODE_KEYS[gameMode]);
}

void runSavePuzzleJob(int32_t gameMode, SaveData& saveData) {
    if (StringRef key = modeStoreKey(gameMode)) saveRecordStore(key, saveData);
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

void failInitialization(StringRef text) {
    MainStatics& s = mainStatics();
    s.initErrorText = std::move(text);
    statics().initFailed = true;
    s.postedCommand = ScreenFlow::INIT_FAILED_KEY;
    // However the failure screen is then left, the program ends with a failure code.
    platform::markStartFailed();
}

}  // namespace GameStores
