// Palette swaps of PNG files in memory: the palette chunk's data is overwritten with another
// palette and its CRC computed anew, so one stored PNG gives several coloured images.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320) of bytes [offset, offset + length);
// 0 for a length of 0 or a range outside the array.
uint32_t crc32Update(const Ref<ByteArray>& bytes, int32_t offset, int32_t length);

// Position of the palette chunk's data in the PNG held in the first pngLength bytes, and its length;
// position -1 when the chunk walk meets "IEND", the end of the PNG or a chunk that overruns it first.
struct PaletteChunk {
    int32_t dataAt = -1;
    int32_t length = 0;
};
PaletteChunk findPaletteChunk(const Ref<ByteArray>& png, int32_t pngLength);

// Writes the first chunk.length bytes of the palette over the chunk's data and stores the CRC of the
// chunk's type and new data after it. False, changing nothing, when the palette is shorter.
bool writePalette(const Ref<ByteArray>& png, const PaletteChunk& chunk, const Ref<ByteArray>& palette);
