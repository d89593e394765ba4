// The game's sprites, numbered by SpriteId 0 to 106, read from "/outfits" together with the image
// headers and the palettes. A sprite names one or more images, an anchor, an offset, a cell size
// and optionally an animation of frames; drawSprite draws it at a position and a time.
//
// SpriteRecord (signed 16-bit elements, kept in a CharArray): 0 palette id (0x7FFF none), 1 anchor,
// 2 frame duration code, 3-4 offset, 5-6 cell size, 7 frame count k, then k frames of (cell,
// transform, dx, dy), then the sequence length m and m image indices.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "host/graphics/Image.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace SpriteTable {

inline constexpr int32_t SPRITE_COUNT = 107;
inline constexpr int32_t NO_PALETTE = 0x7FFF;
inline constexpr int32_t IMAGE_HEADER_BYTES = 5;

// Element positions of a SpriteRecord.
namespace Element {
inline constexpr int32_t PALETTE = 0, ANCHOR = 1, DURATION = 2, OFFSET_X = 3, OFFSET_Y = 4, CELL_WIDTH = 5,
                         CELL_HEIGHT = 6, FRAME_COUNT = 7, FIRST_FRAME = 8, FRAME_ELEMENTS = 4;
}

using SpriteRecords = ReferenceArray<CharArray>;
using ByteArrays = ReferenceArray<ByteArray>;
using Images = ReferenceArray<Image>;

struct Statics {
    StringRef outfitsName;       // "/outfits"
    StringRef imagesName;        // "/images"
    Ref<SpriteRecords> sprites;  // 107 once loaded; null entries for sprites the file lacks
    Ref<ByteArrays> imageHeaders;
    Ref<Images> images;  // null while not loaded or not decoded yet
    // The PNG of each loaded image that was not drawn yet, in its palette; decoded and dropped at
    // the image's first use (PackedImages.h).
    Ref<ByteArrays> imagePngs;
    Ref<ByteArray> imageMarks;
    Ref<ByteArrays> palettes;  // RGB bytes, red first
    // The load pass over "/images" (PackedImages.h).
    int8_t entryPending = 0;
    int8_t runInBuffer = 0;
    Ref<ByteArray> savedPalette;  // the file's palette chunk data and CRC of the PNG in the buffer
    int32_t savedPaletteAt = 0;   // where that chunk's data starts in the buffer
    int32_t pngLength = 0;
};

Statics& statics();

// The resource names; no tables until loadOutfits.
void initStatics();
void releaseStatics();

int32_t imageCount();
int32_t paletteCount();

}  // namespace SpriteTable

// Reads "/outfits". False, leaving the tables as they were, when it is missing or malformed: a
// sprite count above 107, an image index outside the images, a palette id that names no palette
// (other than 0x7FFF), or a record or palette cut short.
bool loadOutfits();

// The record of the sprite; null when the id is out of range or the sprite is absent.
Ref<CharArray> spriteRecord(int32_t id);
// Element n of a record as a signed or unsigned 16-bit number.
int32_t spriteElement(const Ref<CharArray>& record, int32_t n);
int32_t spriteUnsignedElement(const Ref<CharArray>& record, int32_t n);
int32_t spriteFrameCount(const Ref<CharArray>& record);
int32_t spriteSequenceLength(const Ref<CharArray>& record);
// The cell size of a sprite (unsigned), 0 for a missing sprite.
int32_t spriteCellWidth(int32_t id);
int32_t spriteCellHeight(int32_t id);

// Frame duration in ms from element 2: code & 0x7F, times 10 when bit 0x80 is set.
int32_t frameDuration(const Ref<CharArray>& record);
// The image index at sequence position n mod m; -1 when the sequence is empty.
int32_t spriteSequenceEntry(const Ref<CharArray>& record, int32_t n);
// The loaded image at sequence position 0, or null.
Ref<Image> spriteFirstImage(int32_t id);

// Draws the sprite at (x, y) as it looks at the time in ms (for a frameless sprite the time picks the
// cell or sequence image). Draws nothing for a missing sprite or image, a negative time, an
// animated sprite with a zero frame duration, an empty sequence or a cell outside its image.
void drawSprite(const Ref<Graphics>& g, int32_t id, int32_t x, int32_t y, int32_t time);
void drawSpriteStill(const Ref<Graphics>& g, int32_t id, int32_t x, int32_t y);
