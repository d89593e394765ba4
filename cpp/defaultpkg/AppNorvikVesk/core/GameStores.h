// The game's record stores: one record per store, named "vesk" followed by a store key — "gd" the
// game record, "la" the language choice, "sf", "af" and "rf" the puzzle of game modes 0, 1 and 2.
// A store is loaded or saved whole through the shared byte buffer; the application's SaveData
// part builds and parses the record by key (its bodies are the record functions below). A store
// that is missing or empty gives that key's defaults without a word. A store that is there but
// cannot be read whole (its file's framing, a record of the wrong length, a value the game never
// stores, or a puzzle that does not fit together) is damaged: its file is moved aside so that no
// save writes over it, one line on standard error names it and what is wrong, and the key's
// defaults apply. A store that cannot be written, a damaged game record, or a puzzle record that a
// saved game needs and cannot be read, marks the store error, so that the player is told.
//
// Also here: the new-game reset, the load-job bodies that save and load records, and the small
// flags and hooks of the same module.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/interfaces/SaveData.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace GameStores {

inline constexpr char16_t STORE_NAME_PREFIX[] = u"vesk";
inline constexpr char16_t GAME_KEY[] = u"gd";
inline constexpr char16_t LANGUAGE_KEY[] = u"la";
inline constexpr char16_t MODE_KEYS[3][3] = {u"sf", u"af", u"rf"};
inline constexpr int32_t LANGUAGE_RECORD_SIZE = 1;

struct Statics {
    int32_t levelMusicIndex = 0;        // which of the three play-screen tunes the level music uses
    bool soundSettingsChanged = false;  // cleared when the game record is written
    bool boardRestored = false;         // a puzzle record was loaded; the level keeps its tune
    bool storeErrorFlag = false;        // the next completed load posts LOAD_FAILED_KEY
    bool initFailed = false;            // the InitializationFailed screen has its text
};

Statics& statics();
// Back to the start values (the game's static set-up and tests).
void resetStatics();

// The layout length of a key's record; 0 for keys that name no record.
int32_t recordSize(StringRef key);
// The store name of a key: the prefix "vesk" (from the localised words when set) and the key.
StringRef storeName(StringRef key);

// What a load found in the key's store.
enum class LoadResult { Loaded, Missing, Damaged };

// Opens the key's store without creating it. Missing or empty: saveData.setDefaults. Damaged (see
// above; a puzzle record is held to fit together only when continuing its mode plays on it): the
// file is kept aside, the line is written and saveData.setDefaults. Otherwise record 1 is read into
// the shared byte buffer and parsed from offset 0. Answers which of these it was; the caller
// decides whether its player must be told.
LoadResult loadRecordStore(StringRef key, SaveData& saveData);
// Serialises the key's record into the shared byte buffer and stores its bytes as record 1 of the
// key's store, which is created when absent; an earlier store that is damaged is kept aside first.
// A store that cannot be opened, created or written marks the store error
// (saveData.markStoreError), so the load that saves ends with LOAD_FAILED_KEY and the player is
// told; the old store file stays as it was.
void saveRecordStore(StringRef key, SaveData& saveData);

// The bodies of the application's SaveData part, keys compared by content.
int32_t writeRecord(StringRef key, ByteArray& buffer, int32_t offset);
int32_t readRecord(StringRef key, const ByteArray& buffer, int32_t offset);
void setRecordDefaults(StringRef key);
void markStoreError();

// A SaveData that runs the record functions above; the application's part does the same.
class RecordDispatch final : public SaveData {
public:
    int32_t write(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) override;
    int32_t read(StringRef key, CountedRef<ByteArray> buffer, int32_t offset) override;
    void setDefaults(StringRef key) override;
    void markStoreError() override;
};

// The puzzle store key of a game mode ("sf", "af", "rf" for 0, 1, 2); null for the tutorial.
StringRef modeStoreKey(int32_t gameMode);
// Load job 1: loads the game record of the store key. A damaged one marks the store error, so that
// the start-up tells the player the saved game could not be loaded before a new game starts.
void runLoadGameRecordJob(StringRef key, SaveData& saveData);
// Load jobs 2 and 6: saves the mode's puzzle record.
void runSavePuzzleJob(int32_t gameMode, SaveData& saveData);
// Load job 3: marks the puzzle as resumed and loads the mode's puzzle record. A saved game whose
// puzzle record is missing or damaged cannot be restored: the store error is marked, so the load
// ends with LOAD_FAILED_KEY instead of resuming whatever board was there. The tutorial keeps no
// puzzle record, so it has nothing to miss.
void runLoadPuzzleJob(int32_t gameMode, SaveData& saveData);
// Load job 7: a new game, then the game record and the three puzzle stores saved.
void resetAndSaveAll(SaveData& saveData);
// The new-game reset, also the defaults of the game record.
void resetNewGame();
// The part of the new-game reset kept outside the game record: the tutorial forgets a pending
// hint. Optional (null does nothing) until the tutorial installs it.
struct NewGameHooks {
    void (*forgetPendingHints)() = nullptr;
};
NewGameHooks& newGameHooks();

// The play, cheat, list and effect modules' parts of the one-time game-data set-up; each is
// optional (null does nothing) until its module installs it.
struct GameDataSetUpHooks {
    void (*layoutPlayScreen)() = nullptr;
    void (*readCheatSetting)() = nullptr;
    void (*resetMessageBoxFont)() = nullptr;
    void (*buildListStyles)() = nullptr;
    void (*resetHudValues)() = nullptr;
    void (*initEffectPool)() = nullptr;
    void (*unblockHudLayout)() = nullptr;
};
GameDataSetUpHooks& gameDataSetUpHooks();
// Action 9, the one-time set-up of the game data: the play-screen layout, the cheat setting, the
// default high scores, fresh progress with the three game slots reset, the message-box font, the
// list styles, the head-up display values and the effect pool, in this order; last, the head-up
// display may be laid out from now on.
void initGameData();
// Action 10: the game is exiting (read by the splash and timeout hooks).
void setExiting();

// Condition 48: whether the store of the bare key "gd" can be opened or created.
bool canOpenSaveStore();
// Keeps the text for the InitializationFailed screen, sets the failed flag and posts
// INIT_FAILED_KEY. The platform notes the failed start, so the program ends with
// INIT_FAILED_EXIT_CODE however it is left (a key, the window closed, a termination signal).
void failInitialization(StringRef text);
// The program's exit code when the game quits after its initialisation failed.
inline constexpr int INIT_FAILED_EXIT_CODE = 1;

}  // namespace GameStores
