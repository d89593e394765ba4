// Walks the chunks of a PNG file (after its signature) and keeps what the decoder needs: the header,
// the joined image data, the palette, the transparency table and the "CgBI" mark. CRCs are skipped
// without being checked.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Where the chunk reader takes its bytes from.
class PngByteSource {
public:
    virtual ~PngByteSource() = default;
    // Reads up to `count` bytes into `into`; gives the number read, 0 (or less) at the end of the data.
    // Fewer than asked may come back before the end; the reader asks again.
    virtual int32_t readBytes(uint8_t* into, int32_t count) = 0;
};

// A source over bytes in memory.
class PngMemorySource final : public PngByteSource {
public:
    PngMemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    int32_t readBytes(uint8_t* into, int32_t count) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

struct PngChunks {
    bool hasHeader = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colourType = 0;
    uint8_t interlaceMethod = 0;
    // Set by a "CgBI" chunk: raw deflate data and blue stored before red.
    bool cgbi = false;
    bool hasPalette = false;
    // The data of every "IDAT" chunk, joined in file order.
    std::vector<uint8_t> imageData;
    // The last "PLTE" chunk (at most 768 bytes kept) and the last "tRNS" chunk (at most 256 kept).
    std::vector<uint8_t> palette;
    std::vector<uint8_t> transparency;
};

// The largest palette and transparency table a PNG can use: 256 entries.
constexpr int32_t kPngMaxPaletteBytes = 768;
constexpr int32_t kPngMaxTransparencyBytes = 256;

// The most image data the reader joins (far more than the largest image it accepts needs, even
// stored without compression); a file with more is refused.
constexpr size_t kPngMaxImageDataBytes = size_t{1} << 27;

// Reads chunks until a zero-length chunk that is "IEND" (or whose type cannot be read), or until the
// data ends between two chunks. Gives nothing when the data ends inside a chunk or a chunk length
// exceeds 2^31 - 1 or the image data exceeds kPngMaxImageDataBytes: the file is truncated or corrupt.
std::optional<PngChunks> readPngChunks(PngByteSource& source);
