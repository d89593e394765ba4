// What the level subcommands of vesk-probe share: the game reads its resource archive from an
// install folder, so the archive given on the command line is put into a folder of its own, and
// the level tables and board layouts are read from it through the game's own readers.
#pragma once

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace LevelArchive {

// A number written whole in decimal within low..high, or nothing.
template <class T>
std::optional<T> numberOf(std::string_view text, T low, T high) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// A folder of its own in which the archive is the install folder's "vesk.res", so that the game's
// archive reader opens it. The folder goes when the object does.
class ArchiveFolder {
public:
    explicit ArchiveFolder(const std::filesystem::path& archive);
    ~ArchiveFolder();
    ArchiveFolder(const ArchiveFolder&) = delete;
    ArchiveFolder& operator=(const ArchiveFolder&) = delete;

    bool ready() const { return ready_; }

private:
    std::filesystem::path folder_;
    bool ready_ = false;
};

// Creates the game's statics and makes the game's generator the one the rules draw from.
void prepareGame();
// Reads the game database's tables and the board layouts from the archive of the install folder.
// The reason it failed, or nothing.
std::optional<std::string> readLevelData();

}  // namespace LevelArchive
