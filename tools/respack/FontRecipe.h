// The recipe of one game font, read from content/fonts/NN-name.font: line based, words split at
// blanks, '#' starts a comment.
//
//     font 0                 # the FontId, 0-13
//     kind bitmap            # system, bitmap or derived
//     face DejaVuSans.ttf    # bitmap: the DejaVu face the glyphs are rendered from
//     size 18                # bitmap: the pixel size the face is rendered at
//     colour 0x1E2B3C        # system and bitmap: the ink colour 0xRRGGBB
//     margins 1 2            # bitmap: empty rows above and below the glyph cells in a line
//     spacing 0              # system: extra pixels between characters; bitmap: pixels taken away
//     glyph-sprite 4         # bitmap: the SpriteId that holds the glyph cells
//     overlay-sprite 14      # bitmap, optional: the SpriteId of the overlay cells, which hold the
//                            # characters beyond the glyph sprite's 128 cells
//     outline 2 1 -1         # bitmap, optional: the glyphs thickened by 2 px on every side and
//                            # moved by (1, -1) px inside their cells (a shadow layer that rims the
//                            # letters it lies under, so they read on light and dark ground alike)
//     face-style-size 0      # system: the platform font's face | style | size bits
//     baseline 0             # system: pixels added to y when drawing
//     alias 3                # derived: the font whose metrics it has (drawn by the game's hooks)
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "ContentError.h"

enum class FontKind { System = 0, Bitmap = 1, Derived = 2 };

struct FontRecipe {
    SourceLocation where;  // the recipe file; the line of its "font" entry
    int id = -1;
    FontKind kind = FontKind::Bitmap;
    std::string face;
    SourceLocation faceWhere;
    int pixelSize = 0;
    uint32_t colour = 0;
    int marginTop = 0;
    int marginBottom = 0;
    int spacing = 0;
    int glyphSprite = -1;
    int overlaySprite = -1;  // none
    int outlineRadius = 0;   // none
    int outlineShiftX = 0;
    int outlineShiftY = 0;
    int faceStyleSize = 0;
    int baseline = 0;
    int alias = -1;
    SourceLocation aliasWhere;
};

// The key of the glyph sheet a bitmap font draws from: fonts of one face, size and outline share it.
std::string glyphSheetKey(const FontRecipe& recipe);

namespace FontRecipeReader {

// Reads one recipe; a ContentError names the line of an unknown entry, a value out of its range, an
// entry given twice or (line 0) an entry the kind needs that is missing.
FontRecipe read(const std::filesystem::path& path);

}  // namespace FontRecipeReader
