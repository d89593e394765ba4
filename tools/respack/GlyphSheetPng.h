// A glyph sheet as the game's sprites want it: one PNG whose cells, 16 to a row, hold the glyphs in
// cell order. A two-colour palette image of 8 bits per pixel (the depth the game decodes): index 0
// transparent, index 1 the ink. The palette chunk comes right after the header chunk, where the game
// writes a font's own colours over it.
#pragma once

#include <cstdint>
#include <vector>

namespace GlyphSheetPng {

inline constexpr int kColumns = 16;

// Rows of cells a sheet of this many cells has: at least two, so that the game cuts the image into
// cells even for a short set.
int rowsFor(int cellCount);

// The PNG of the cells (each cellWidth x cellHeight bytes, 1 = ink) with the given ink colour.
std::vector<uint8_t> encode(const std::vector<const std::vector<uint8_t>*>& cells, int cellWidth,
                            int cellHeight, uint32_t inkRgb);

}  // namespace GlyphSheetPng
