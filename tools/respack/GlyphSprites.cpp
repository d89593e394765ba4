#include "GlyphSprites.h"

#include <algorithm>

namespace GlyphSprites {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kNoPalette = 0x7FFF;

void put16(Bytes& out, int value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// A sprite section: palette, anchor, frame duration, offset x and y, cell width and height, no
// frames, then the image sequence.
void putSprite(Bytes& out, int palette, int cellWidth, int cellHeight, const std::vector<int>& sequence) {
    for (int element : {palette, 0, 0, 0, 0, cellWidth, cellHeight})
        put16(out, element);
    put16(out, 0);
    put16(out, static_cast<int>(sequence.size()));
    for (int image : sequence)
        put16(out, image);
}

}  // namespace

Bytes outfits(const std::vector<GlyphSprite>& sprites) {
    Bytes out = {'V', 'O', 'F'};
    // Image i belongs to sprites[i]; images of one run carry the same run key.
    put16(out, static_cast<int>(sprites.size()));
    for (const GlyphSprite& sprite : sprites) {
        out.push_back(0);
        put16(out, sprite.run + 1);
    }
    int spriteCount = 0;
    for (const GlyphSprite& sprite : sprites)
        spriteCount = std::max(spriteCount, sprite.spriteId + 1);
    put16(out, spriteCount);
    out.push_back(0);
    for (int id = 0; id < spriteCount; ++id) {
        auto found = std::find_if(sprites.begin(), sprites.end(),
                                  [id](const GlyphSprite& s) { return s.spriteId == id; });
        if (found == sprites.end()) {
            putSprite(out, kNoPalette, 0, 0, {});
            continue;
        }
        const int image = static_cast<int>(found - sprites.begin());
        putSprite(out, image, found->cellWidth, found->cellHeight, {image});
    }
    // Palette i is image i's: index 0 (transparent in the PNG) and the ink.
    put16(out, static_cast<int>(sprites.size()));
    for (const GlyphSprite& sprite : sprites) {
        put16(out, 2);
        out.insert(out.end(),
                   {0, 0, 0, static_cast<uint8_t>(sprite.colour >> 16),
                    static_cast<uint8_t>(sprite.colour >> 8), static_cast<uint8_t>(sprite.colour)});
        put16(out, 0);
    }
    return out;
}

Bytes images(const std::vector<Bytes>& runPngs) {
    Bytes out = {'V', 'I', 'M', 'G', 1};
    for (const Bytes& png : runPngs) {
        put16(out, static_cast<int>(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

}  // namespace GlyphSprites
