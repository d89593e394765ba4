// Decodes deflate data (zlib-wrapped or raw) that is held whole in memory straight into the
// caller's output, when the caller knows how many bytes it wants (the image data of a PNG file
// into its row buffer). It needs no window of its own: matches copy from the output itself.
//
// It gives exactly the bytes and the end that InflaterInputStream gives for the same data read
// into the same output: bytes decoded up to a fault are delivered, nothing after it; a match
// reaching before the first byte copies zeros; the zlib trailer is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/io/InflateStatus.h"

struct BufferInflateResult {
    // Bytes written to the front of the output.
    size_t produced = 0;
    // Decoding while the output filled up before the data ended.
    InflateStatus status = InflateStatus::Decoding;
};

// Decodes compressed (without a zlib header when raw) into out. Bytes of out past the produced
// count may be overwritten: the decoder copies matches in whole words.
BufferInflateResult inflateBuffer(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out);
