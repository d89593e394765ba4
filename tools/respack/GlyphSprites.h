// The sprites that hold the bitmap fonts' glyph cells, in the game's sprite resources: "/outfits"
// (image headers, sprite records, palettes) and "/images" (one PNG per run of images).
//
// Fonts rendered from the same face at the same size share one PNG (a run); each font's sprite has
// its own image of that run in its own two-colour palette, which the game writes over the PNG's
// palette when it decodes the image. The other sprite ids are written as empty records.
#pragma once

#include <cstdint>
#include <vector>

struct GlyphSprite {
    int spriteId = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int run = 0;  // index of the PNG in the runs
    uint32_t colour = 0;
};

// The glyph sprites of all bitmap fonts with the PNGs of their runs.
struct GlyphSpriteSet {
    std::vector<GlyphSprite> sprites;  // ordered by run
    std::vector<std::vector<uint8_t>> runPngs;
};

namespace GlyphSprites {

// "/outfits" of the sprites. The sprites must be given ordered by run.
std::vector<uint8_t> outfits(const std::vector<GlyphSprite>& sprites);
// "/images" of the runs' PNGs.
std::vector<uint8_t> images(const std::vector<std::vector<uint8_t>>& runPngs);

}  // namespace GlyphSprites
