// The characters the game's bitmap fonts must have: every character of the five languages' texts
// (content/text/LANG.txt, with "{uXXXX}" markers read as the character they name), of the built-in
// localised words and language names (the string literals of the game's LocalizedWords.cpp), of
// content/fonts/characters.txt (extra characters wanted in every font), and the letters and digits
// of ASCII. The rest of printable ASCII is added while the fonts have room.
#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "ContentError.h"

struct FontCharacterSet {
    // Needed characters with the first place each is used.
    std::map<char16_t, SourceLocation> needed;
    // The characters that have glyph cells, in cell order (by code); the space has none.
    std::vector<char16_t> characters;
};

namespace FontCharacters {

// Glyph cells of a font's glyph sprite: map values 0..127.
inline constexpr size_t kMaxCells = 128;
// With an overlay sprite: 127 glyph cells, one blank cell under the overlays and 128 overlay cells.
inline constexpr size_t kMaxCellsWithOverlays = 127 + 128;

// Gathers the set. `wordsSource` is the game's LocalizedWords.cpp; a content folder compiled
// outside the source tree (a copy that a test breaks) has none and goes without it. A ContentError
// when the needed characters are more than `capacity` (kMaxCells, or kMaxCellsWithOverlays when
// every bitmap font has an overlay sprite).
FontCharacterSet gather(const std::filesystem::path& contentDir, const std::filesystem::path& wordsSource,
                        size_t capacity);

}  // namespace FontCharacters
