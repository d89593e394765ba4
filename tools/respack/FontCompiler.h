// The game's 14 fonts: content/fonts/NN-name.font recipes (FontRecipe.h) become the font table
// "/fnt", and the bitmap fonts' glyphs, rendered from DejaVu with FreeType, become the glyph sprites
// in "/outfits" and "/images" (GlyphSprites.h).
//
// "/fnt": "VFN", the number of character maps (1), the map: its number (16 bits), the glyph page
// table (map A: per character its glyph cell, 254 missing, 255 blank), the overlay page table (map
// B: per character its overlay cell, 255 none; empty without overlay sprites) and one empty block of
// glyph overrides per offered language; then the number of fonts (14) and per font its number (16
// bits), its record's size (16 bits), the record, and for a proportional bitmap font its page table
// of advance widths. A page table is a 16-bit page count, then per 64-character page one byte n (0:
// no page), the first position f and n values.
//
// All bitmap fonts share the one map. Without overlay sprites a font holds 128 characters, one per
// glyph cell. When every bitmap font names an overlay sprite it holds 255: the first 127 in glyph
// cells, the others in overlay cells drawn over the glyph sprite's last cell, which is blank.
//
// Checked: fonts 0-13 each once; fonts 4 and 11 are derived fonts naming a font that is not derived,
// and no other font is derived; font 10 is a bitmap font (the game reads its spacing); sprites are
// distinct; overlay sprites for every bitmap font or none; every character the texts and built-in
// words use has a glyph in the faces; the characters fit the fonts' cells; every record value fits
// its byte.
#pragma once

#include <filesystem>

#include "ContentPack.h"
#include "GlyphSprites.h"

namespace FontCompiler {

inline constexpr int kFontCount = 14;

// Adds "/fnt" and answers the glyph sprites its bitmap fonts draw with. `wordsSource` is the game's
// LocalizedWords.cpp, whose built-in words the fonts must be able to show.
GlyphSpriteSet compileFontTable(const std::filesystem::path& contentDir,
                                const std::filesystem::path& wordsSource, ContentPack& pack);

// "/fnt" with the LocalizedWords.cpp of the source tree that holds the content folder, and
// "/outfits" and "/images" holding the glyph sprites alone. Once the sprite compiler writes those
// two resources, it takes the glyph sprites from compileFontTable and places them among its own.
void compile(const std::filesystem::path& contentDir, ContentPack& pack);

}  // namespace FontCompiler
