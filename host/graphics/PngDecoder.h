// The PNG decoder: walks the chunks of a stream, inflates the joined image data with the runtime's
// own inflate stream, reconstructs the rows and converts the pixels into the layout the display's
// depth draws fastest. Handles 8-bit truecolour, truecolour with alpha and palette images (with
// "tRNS"), non-interlaced, and the "CgBI" variant (raw deflate data, blue and red swapped).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "host/graphics/PngRaster.h"
#include "runtime/io/InputStream.h"

class Image;

// The inflate step: decodes the joined image data straight into the row buffer.
size_t inflatePngData(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out);

// A chunk source over an input stream.
class PngStreamSource final : public PngByteSource {
public:
    explicit PngStreamSource(InputStreamRef stream);
    int32_t readBytes(uint8_t* into, int32_t count) override;

private:
    InputStreamRef stream_;
    CountedRef<ByteArray> buffer_;
};

// The 0xAARRGGBB pixels of the PNG data in `source` (standing after the signature), or nothing when
// the file is truncated or cannot be shown (see decodePngRaster).
std::optional<PngRaster> decodePngPixels(PngByteSource& source);

// The reconstructed rows of the PNG data in `source`, or nothing (as decodePngPixels).
std::optional<PngRows> decodePngRowsFrom(PngByteSource& source);

// The rows as an image of the given depth, expanded and converted row by row straight into the
// image's layout.
Ref<Image> imageFromRows(const PngRows& rows, int32_t depth);

// The depth decoded images are made in: the display's, or 24 while the display reports none that
// images can be drawn in.
int32_t pngDisplayDepth();

// Decodes the stream (standing after the signature) into an image in the given depth (12, 16, 18, 24
// or 32). Null when the file is truncated or cannot be shown.
Ref<Image> decodePng(InputStreamRef stream, int32_t depth);
// The same in the display's depth.
Ref<Image> decodePng(InputStreamRef stream);

// True when the 8 bytes are the PNG signature.
bool isPngSignature(std::span<const uint8_t> bytes);
