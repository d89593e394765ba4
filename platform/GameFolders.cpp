/*
 * Chooses a pair of folders for the program and creates the save folder on request. The choice
 * goes from the most explicit to the least: the install option, then VESK_INSTALL_DIR, then the
 * program's own folder, then the installed data folder paired with one under the user's data
 * folder. The first three use one folder for both places, and the flag is true only for the
 * installed pair. Choosing creates nothing on disk; createSaveFolder does that.
 */
#include "platform/GameFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/Utf8Codec.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr char kDataFileName[] = "vesk.res";
constexpr char kGameFolderName[] = "vesk";

// An absolute, normal form of a folder without a trailing '/'.
std::string normalFolder(const std::string& folder) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(folder, ignored);
    std::string text = (ignored ? fs::path(folder) : absolute.lexically_normal()).string();
    // Stops at one character so the root stays "/".
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string executableFolder() {
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    // readlink writes no terminating zero; the size passed above leaves room for it.
    buffer[length] = 0;
    return fs::path(buffer).parent_path().string();
}

bool isFolder(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool exists(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

// A variable set to nothing counts as unset.
const char* environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? value : nullptr;
}

// The user's data folder: an absolute $XDG_DATA_HOME (a relative one is ignored, as the XDG base
// directory rules ask), else ~/.local/share; empty without a home folder.
std::string userDataFolder() {
    if (const char* dataHome = environmentValue("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
        return dataHome;
    const char* home = environmentValue("HOME");
    if (home == nullptr) {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
            home = user->pw_dir;
    }
    return home != nullptr && *home != 0 ? std::string(home) + "/.local/share" : std::string();
}

}  // namespace

GameFolders gameFoldersFor(const PlatformOptions& options) {
    std::string chosen = options.installDir;
    if (chosen.empty()) {
        if (const char* fromEnvironment = std::getenv("VESK_INSTALL_DIR")) chosen = fromEnvironment;
    }
    if (!chosen.empty()) {
        const std::string folder = normalFolder(chosen);
        return {folder, folder, false};
    }
    const std::string program = executableFolder();
    const std::string installedData = normalFolder(program + "/" + VESK_DATA_FROM_PROGRAM);
    // The data file beside the program wins over an installed folder; with neither, the program's
    // folder is still the answer.
    if (exists(program + "/" + kDataFileName) || !isFolder(installedData)) {
        const std::string folder = normalFolder(program);
        return {folder, folder, false};
    }
    const std::string dataHome = userDataFolder();
    return {installedData, dataHome.empty() ? std::string() : normalFolder(dataHome + "/" + kGameFolderName),
            true};
}

GameFolders gameFolders() {
    return gameFoldersFor(platformOptions());
}

bool createSaveFolder(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder for the saves: neither XDG_DATA_HOME nor HOME names one";
        return false;
    }
    // Each missing folder on the way, from the top down.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        // The search starts at 1 to skip the leading slash: "/home/u/x" gives "/home", "/home/u"
        // and, once find answers npos, the whole path.
        const std::string part = folder.substr(0, slash);
        // An existing part is passed over with its permissions as they are; 0700 is for parts made
        // here.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create the save folder " + escapedForMessage(part) + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    // EEXIST is also the answer for a plain file of that name, so the finished path is tested once
    // more.
    if (!isFolder(folder)) {
        error = "the save folder " + escapedForMessage(folder) + " is not a folder";
        return false;
    }
    return true;
}

}  // namespace platform
