// Fuzz target of the game's save records. The first input byte picks the store key ("la", "gd",
// "sf", "af", "rf"); the rest is written as that store's file and loaded. Any file must load as a
// record or as the key's defaults, with the indexes read back inside their ranges, and the state
// must save again.
#include <cstdint>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "fuzz/support/FuzzFolder.h"
#include "runtime/io/InstallDirectory.h"

namespace {

// The fuzz folder, made the install folder with the game statics the stores need set up.
class SaveFolder {
public:
    SaveFolder() : folder_("vesk-saves-fuzz") {
        setInstallDirectory(String::fromUtf8(folder_.path().string()));
        SharedByteBuffer::initStatics();
        SoundManager::initStatics();
        Languages::initStatics();
    }
    const FuzzFolder& folder() const { return folder_; }

private:
    FuzzFolder folder_;
};

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const SaveFolder saves;
    static const char16_t* const keys[] = {u"la", u"gd", u"sf", u"af", u"rf"};
    if (size == 0) return 0;
    const char16_t* key = keys[data[0] % 5];
    StringRef keyString = String::fromUtf16(key);
    saves.folder().writeFile(toUtf8(GameStores::storeName(keyString)) + ".rs", data + 1, size - 1);
    GameStores::RecordDispatch saveData;
    GameStores::loadRecordStore(keyString, saveData);
    check(GameStores::statics().levelMusicIndex >= 0 && GameStores::statics().levelMusicIndex < 3);
    const ProgressBlock& progress = saveRecord().progress;
    check(progress.currentLocation >= 0 && progress.currentLocation < 3);
    const PuzzleRecord& puzzle = puzzleRecord();
    check(puzzle.board.width >= 4 && puzzle.board.width <= 6 && puzzle.board.rows >= 0 &&
          puzzle.board.rows <= 6);
    check(puzzle.boardState.pendingRefillCount >= 0 && puzzle.boardState.pendingRefillCount <= 18);
    check(puzzle.boardState.chainLength >= 0 && puzzle.boardState.chainLength <= 36);
    check(puzzle.boardState.cursorCell >= 0 && puzzle.boardState.cursorCell < 36);
    GameStores::saveRecordStore(keyString, saveData);
    return 0;
}
