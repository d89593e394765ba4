/*
 * Lets the game's own readers, which look in the install folder, work on an archive given by path.
 * Constructing an ArchiveFolder changes the game's global install directory and destroying it
 * releases that again, so the object has to be alive and ready() while readLevelData() runs.
 * prepareGame() comes before readLevelData() and before the game's generator is seeded.
 */
#include "LevelArchive.h"

#include <stdlib.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"

namespace LevelArchive {

namespace {

constexpr int32_t kLevelTables[] = {10, 11, 13, 14, 15};
// The group whose load brings the tables every screen needs.
constexpr int32_t kFirstGroup = 1;

Ref<Random> probeRandom() {
    return GameClock::gameRandom();
}

}  // namespace

ArchiveFolder::ArchiveFolder(const std::filesystem::path& archive) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-probe-level-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in pattern, so the name
    // is usable only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) return;
    folder_ = pattern;
    std::error_code error;
    // The target is made absolute because a relative link would be resolved from the temporary
    // folder instead of the working directory.
    std::filesystem::create_symlink(std::filesystem::absolute(archive), folder_ / "vesk.res", error);
    if (error) return;
    setInstallDirectory(String::fromUtf8(folder_.string()));
    ready_ = true;
}

ArchiveFolder::~ArchiveFolder() {
    releaseInstallDirectory();
    std::error_code ignored;
    // remove_all deletes the link without following it, so the user's archive stays. folder_ is
    // empty when mkdtemp failed.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void prepareGame() {
    initAllStatics();
    setGameRandomSource(&probeRandom);
}

std::optional<std::string> readLevelData() {
    if (!ResourceArchive::openEntry(String::fromUtf16(u"/dbmeta"))) return "no game database in the archive";
    if (const GameData::Status read = GameData::loadDefinitions(); read != GameData::Status::Loaded)
        return std::string("the game database's definitions were refused: ") + GameData::describe(read);
    if (const GameData::Status read = GameData::loadGroupTables(ResourceGroups::maskOf(kFirstGroup));
        read != GameData::Status::Loaded)
        return std::string("the game database's tables were refused: ") + GameData::describe(read);
    for (int32_t table : kLevelTables)
        if (!GameData::isLoaded(table)) return "table " + std::to_string(table) + " is not loaded";
    if (!LevelLayouts::loadLayouts()) return LevelLayouts::statusText(LevelLayouts::statics().status);
    return std::nullopt;
}

}  // namespace LevelArchive
