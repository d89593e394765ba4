// Bitmap glyphs rendered at build time with FreeType: every character of a set drawn in one face at
// one pixel size, monochrome (a pixel is ink or not, decided by FreeType's own fixed threshold), so
// the same sources always give the same pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// One rendered glyph: its advance and its ink inside a cell, rows from the cell's top.
struct RenderedGlyph {
    int advance = 0;
    std::vector<uint8_t> ink;  // cellWidth x cellHeight, 1 = ink
};

// The glyphs of a set in one face and size, all in cells of one size with a common baseline.
struct GlyphSheet {
    int cellWidth = 0;
    int cellHeight = 0;
    int ascent = 0;   // rows above the baseline in a cell
    int descent = 0;  // rows below it
    int spaceAdvance = 0;
    std::map<char16_t, RenderedGlyph> glyphs;  // every character of the set but the space
};

namespace GlyphRenderer {

// A character the face has no glyph for.
struct MissingGlyph : std::runtime_error {
    MissingGlyph(char16_t c, const std::string& message) : std::runtime_error(message), character(c) {}
    char16_t character;
};

// Renders the characters (the space only measured). Throws MissingGlyph when the face lacks one of
// them, std::runtime_error when the face cannot be read or rendered.
GlyphSheet render(const std::filesystem::path& face, int pixelSize, const std::vector<char16_t>& characters);

}  // namespace GlyphRenderer
