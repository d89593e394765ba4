/*
 * Finds the palette chunk of a PNG held in memory and overwrites its colours in place, then renews
 * the checksum so that the chunk stays valid. The chunk keeps its length, so nothing after it
 * moves.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/PaletteSwap.h"

#include "runtime/io/Crc32.h"

namespace {

int32_t bigEndian32(const Ref<ByteArray>& b, int32_t at) {
    // Bytes are signed, hence the masks; the top one is shifted as unsigned so that values from
    // 0x80 do not overflow.
    return static_cast<int32_t>(static_cast<uint32_t>((*b)[at] & 0xFF) << 24 | ((*b)[at + 1] & 0xFF) << 16 |
                                ((*b)[at + 2] & 0xFF) << 8 | ((*b)[at + 3] & 0xFF));
}

bool typeIs(const Ref<ByteArray>& b, int32_t at, const char* type) {
    for (int i = 0; i < 4; ++i) {
        if ((*b)[at + i] != type[i]) return false;
    }
    return true;
}

constexpr int32_t SIGNATURE_BYTES = 8;
constexpr int32_t CHUNK_OVERHEAD = 12;  // length, type, CRC

}  // namespace

uint32_t crc32Update(const Ref<ByteArray>& bytes, int32_t offset, int32_t length) {
    if (length <= 0 || !bytes || !bytes->containsRange(offset, length)) return 0;
    return crc32(0, reinterpret_cast<const uint8_t*>(bytes->data()) + offset, static_cast<size_t>(length));
}

PaletteChunk findPaletteChunk(const Ref<ByteArray>& png, int32_t pngLength) {
    if (!png || pngLength > png->elementCount()) return {};
    // Kept in 64 bits so that adding a huge length field cannot overflow. A 13-byte first chunk at
    // 8 puts the next at 33.
    int64_t at = SIGNATURE_BYTES;
    while (at + CHUNK_OVERHEAD <= pngLength) {
        const int32_t length = bigEndian32(png, static_cast<int32_t>(at));
        const int32_t typeAt = static_cast<int32_t>(at) + 4;
        if (length < 0 || at + CHUNK_OVERHEAD + length > pngLength) return {};
        if (typeIs(png, typeAt, "PLTE")) return {typeAt + 4, length};
        if (typeIs(png, typeAt, "IEND")) return {};
        at += CHUNK_OVERHEAD + int64_t{length};
    }
    return {};
}

bool writePalette(const Ref<ByteArray>& png, const PaletteChunk& chunk, const Ref<ByteArray>& palette) {
    // The range includes the four CRC bytes behind the data; a longer palette is accepted and cut.
    if (!png || !palette || chunk.dataAt < 4 || palette->elementCount() < chunk.length ||
        !png->containsRange(chunk.dataAt, int64_t{chunk.length} + 4)) {
        return false;
    }
    arraycopyBytes(palette, 0, png, chunk.dataAt, chunk.length);
    // A PNG chunk's CRC covers type and data but not the length, so it starts four bytes before
    // the data.
    const uint32_t crc = crc32Update(png, chunk.dataAt - 4, chunk.length + 4);
    const int32_t crcAt = chunk.dataAt + chunk.length;
    for (int i = 0; i < 4; ++i)
        (*png)[crcAt + i] = static_cast<int8_t>(crc >> (24 - 8 * i));
    return true;
}
