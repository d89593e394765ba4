// The game's sprite resources in memory and as bytes: "/outfits" (image headers, sprite records,
// palettes) and "/images" (one PNG per run of images), with the checks the game's reader relies on.
//
// "/outfits": "VOF", image count N, per image one unused byte and a 16-bit run key, sprite count S,
// one unused byte, S sprite sections (palette, anchor, frame duration code, offset x and y, cell
// width and height, frame count k, k frames of cell, transform, dx, dy, sequence length m, m image
// indices), palette count P, P palettes (colour count c, 3c RGB bytes, a 16-bit count t and t bytes).
// "/images": "VIMG" and a version byte, then per run a 16-bit length and one PNG. Numbers are 16-bit
// big-endian.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ContentError.h"

namespace SpriteOutfits {

using Bytes = std::vector<uint8_t>;

inline constexpr int kSpriteCount = 107;
inline constexpr int kNoPalette = 0x7FFF;
inline constexpr int kMaxPngBytes = 0xFFFF;  // a run's length is one 16-bit number

struct Sprite {
    int palette = kNoPalette;
    int anchor = 0;
    int durationCode = 0;
    int offsetX = 0;
    int offsetY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<std::array<int, 4>> frames;  // cell, transform, dx, dy
    std::vector<int> sequence;               // image indices
};

struct ImageHeader {
    int unused = 0;
    int runKey = 0;
};

struct Outfits {
    std::vector<ImageHeader> images;
    std::vector<Sprite> sprites;  // by SpriteId
    std::vector<Bytes> palettes;  // RGB bytes
};

Bytes writeOutfits(const Outfits& outfits);
// Reads an "/outfits"; a ContentError (at `where`) when it is cut short or malformed.
Outfits readOutfits(const Bytes& bytes, const SourceLocation& where);

Bytes writeImages(const std::vector<Bytes>& runPngs);
std::vector<Bytes> readImages(const Bytes& bytes, const SourceLocation& where);

// The number of runs the images form (consecutive images with one key form a run).
int runCount(const Outfits& outfits);

// Every rule the game's reader needs: at most 107 sprites, image indices inside the images, palette
// ids that name a palette (or none), a palette at least as long as the palette chunk of every PNG
// shown in it, animated sprites with a frame duration, one PNG per run that fits a 16-bit length and
// the game's read buffer.
void validate(const Outfits& outfits, const std::vector<Bytes>& runPngs, const SourceLocation& where);

}  // namespace SpriteOutfits
