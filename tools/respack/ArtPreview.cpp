/*
 * Keeps one folder path for the whole program, where an empty path means previews are off.
 * Choosing a folder deletes its old contents, so it must come before the first write.
 */
#include "ArtPreview.h"

#include <fstream>
#include <stdexcept>

namespace ArtPreview {
namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

void useFolder(const std::filesystem::path& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    folder() = path;
}

bool enabled() {
    return !folder().empty();
}

void write(const std::string& fileName, const std::vector<uint8_t>& png) {
    if (!enabled()) return;
    const std::filesystem::path path = folder() / fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open ends here too, since the write leaves the stream failed.
    if (!out) throw std::runtime_error("cannot write the preview " + path.string());
}

}  // namespace ArtPreview
