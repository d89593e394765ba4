// Fuzz target of the game's save records. The first input byte picks the store key ("la", "gd",
// "sf", "af", "rf"); the rest is written as that store's file and loaded. Any file must load as a
// record or as the key's defaults, with the indexes read back inside their ranges, and the state
// must save again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "runtime/io/InstallDirectory.h"

namespace {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-saves-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        setInstallDirectory(String::fromUtf8(path_.string()));
        SharedByteBuffer::initStatics();
        SoundManager::initStatics();
        Languages::initStatics();
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    static const char16_t* const keys[] = {u"la", u"gd", u"sf", u"af", u"rf"};
    if (size == 0) return 0;
    const char16_t* key = keys[data[0] % 5];
    StringRef keyString = String::fromUtf16(key);
    {
        std::ofstream out(folder.path() / (toUtf8(GameStores::storeName(keyString)) + ".rs"),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    GameStores::RecordDispatch saveData;
    GameStores::loadRecordStore(keyString, saveData);
    check(GameStores::statics().playMusicIndex >= 0 && GameStores::statics().playMusicIndex < 3);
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
