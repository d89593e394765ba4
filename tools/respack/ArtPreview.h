// The art preview: a folder where the compiler leaves every picture it draws as a PNG file, for
// people to look at without the game: the whole images, each sprite's sheets and each bitmap font's
// glyph sheet in the font's own colour. The build passes build/art-preview; without a folder
// nothing is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ArtPreview {

// Empties the folder (creating it) and writes the previews there from now on.
void useFolder(const std::filesystem::path& folder);

// Writes one preview when a folder is in use; a file that cannot be written is an error.
void write(const std::string& fileName, const std::vector<uint8_t>& png);

// Whether a folder is in use (work done only for the previews can be left out otherwise).
bool enabled();

}  // namespace ArtPreview
