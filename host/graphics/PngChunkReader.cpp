/*
 * Reads length, type, data and CRC from a forward-only byte source, chunk after chunk, and gathers
 * the useful parts in one PngChunks. The loop in readPngChunks hands each chunk to readChunkData,
 * whose branches must consume exactly the chunk's length, since the next four bytes are taken as
 * the CRC. A short read travels up as false and becomes an empty result, so a half-filled
 * PngChunks is not returned.
 */
#include "host/graphics/PngChunkReader.h"

#include <algorithm>
#include <cstring>

int32_t PngMemorySource::readBytes(uint8_t* into, int32_t count) {
    // position_ grows by at most what is left, so it stays within size_ and this subtraction
    // cannot wrap.
    size_t left = size_ - position_;
    // A negative count is treated as 0 before the cast, which would otherwise turn it into a huge
    // size.
    size_t taken = std::min(left, static_cast<size_t>(count > 0 ? count : 0));
    if (taken > 0) std::memcpy(into, data_ + position_, taken);
    position_ += taken;
    return static_cast<int32_t>(taken);
}

namespace {

// Packs the name in the byte order bigEndian32 uses, so the two compare directly: "IHDR" gives
// 0x49484452.
constexpr uint32_t chunkType(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 | static_cast<uint8_t>(name[3]);
}

constexpr uint32_t kHeaderChunk = chunkType("IHDR");
constexpr uint32_t kCgbiChunk = chunkType("CgBI");
constexpr uint32_t kDataChunk = chunkType("IDAT");
constexpr uint32_t kPaletteChunk = chunkType("PLTE");
constexpr uint32_t kTransparencyChunk = chunkType("tRNS");
constexpr uint32_t kEndChunk = chunkType("IEND");
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Image data is read in blocks of this size, so a chunk that claims more bytes than the file holds
// never makes the buffer larger than the data actually present (plus one block).
constexpr uint32_t kReadBlock = 1 << 16;

// Reads exactly `count` bytes; false when the data ends first.
bool readFully(PngByteSource& source, uint8_t* into, uint32_t count) {
    while (count > 0) {
        // The cap keeps the request within int32_t, and the loop makes up for sources that deliver
        // less than asked.
        int32_t asked = static_cast<int32_t>(std::min<uint32_t>(count, kReadBlock));
        int32_t got = source.readBytes(into, asked);
        if (got <= 0) return false;
        into += got;
        count -= static_cast<uint32_t>(got);
    }
    return true;
}

// Reads up to 4 bytes; gives how many were read.
int32_t readUpTo4(PngByteSource& source, uint8_t* into) {
    // The count lets the caller tell a clean end (0) from a cut word (1 to 3).
    int32_t total = 0;
    while (total < 4) {
        int32_t got = source.readBytes(into + total, 4 - total);
        if (got <= 0) break;
        total += got;
    }
    return total;
}

uint32_t bigEndian32(const uint8_t* bytes) {
    // Each byte is widened to unsigned before the shift, as a value of 0x80 or more would reach
    // the sign bit of an int. Bytes 00 00 01 00 give 256.
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

bool skipBytes(PngByteSource& source, uint32_t count) {
    uint8_t scratch[4096];
    while (count > 0) {
        uint32_t block = std::min<uint32_t>(count, sizeof scratch);
        if (!readFully(source, scratch, block)) return false;
        count -= block;
    }
    return true;
}

bool appendBytes(PngByteSource& source, std::vector<uint8_t>& buffer, uint32_t count) {
    while (count > 0) {
        uint32_t block = std::min(count, kReadBlock);
        size_t oldSize = buffer.size();
        buffer.resize(oldSize + block);  // grows geometrically: joining n chunks stays linear
        if (!readFully(source, buffer.data() + oldSize, block)) return false;
        count -= block;
    }
    return true;
}

// Reads a chunk's data into a table of at most `limit` bytes, skipping the rest.
bool readTable(PngByteSource& source, std::vector<uint8_t>& table, uint32_t length, uint32_t limit) {
    // A palette chunk of 800 bytes keeps 768 and skips 32, leaving the source at the CRC. assign
    // discards the table of an earlier chunk of the same type.
    uint32_t kept = std::min(length, limit);
    table.assign(kept, 0);
    return readFully(source, table.data(), kept) && skipBytes(source, length - kept);
}

bool readHeader(PngByteSource& source, PngChunks& chunks, uint32_t length) {
    constexpr uint32_t kHeaderLength = 13;
    // A longer header is accepted and its excess skipped; bytes 10 and 11, the compression and
    // filter methods, are not kept.
    if (length < kHeaderLength) return false;
    uint8_t header[kHeaderLength];
    if (!readFully(source, header, kHeaderLength)) return false;
    chunks.hasHeader = true;
    chunks.width = bigEndian32(header);
    chunks.height = bigEndian32(header + 4);
    chunks.bitDepth = header[8];
    chunks.colourType = header[9];
    chunks.interlaceMethod = header[12];
    return skipBytes(source, length - kHeaderLength);
}

bool readChunkData(PngByteSource& source, PngChunks& chunks, uint32_t type, uint32_t length) {
    switch (type) {
        case kHeaderChunk:
            return readHeader(source, chunks, length);
        case kCgbiChunk:
            chunks.cgbi = true;
            return skipBytes(source, length);
        case kDataChunk:
            // Every append passes this test first, so the joined size never exceeds the limit and
            // the subtraction cannot wrap.
            if (length > kPngMaxImageDataBytes - chunks.imageData.size()) return false;
            return appendBytes(source, chunks.imageData, length);
        case kPaletteChunk:
            chunks.hasPalette = true;
            return readTable(source, chunks.palette, length, kPngMaxPaletteBytes);
        case kTransparencyChunk:
            return readTable(source, chunks.transparency, length, kPngMaxTransparencyBytes);
        default:
            return skipBytes(source, length);
    }
}

}  // namespace

std::optional<PngChunks> readPngChunks(PngByteSource& source) {
    PngChunks chunks;
    for (;;) {
        uint8_t word[4];
        int32_t got = readUpTo4(source, word);
        if (got == 0) break;  // the data ends between two chunks
        if (got < 4) return std::nullopt;
        uint32_t length = bigEndian32(word);
        if (length > kMaxChunkLength) return std::nullopt;
        if (readUpTo4(source, word) < 4) {
            if (length == 0) break;  // a bare zero length ends the chunks, as "IEND" does
            return std::nullopt;
        }
        uint32_t type = bigEndian32(word);
        // An end chunk with a nonzero length does not stop the loop; it is skipped like an unknown
        // type.
        if (length == 0 && type == kEndChunk) break;
        if (!readChunkData(source, chunks, type, length)) return std::nullopt;
        if (!skipBytes(source, 4)) return std::nullopt;  // the CRC, not checked
    }
    return chunks;
}
