// A small PNG encoder for the frames of the headless backend: 8-bit RGB, no filtering, and the
// image data in stored (uncompressed) deflate blocks, so it needs no compression library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

// The frame as PNG bytes (RGB565 and XRGB8888 frames become 8-bit RGB); empty for a frame without
// pixels or with another bit count.
std::vector<uint8_t> encodePng(const FrameView& frame);
// Writes encodePng to a file; false when the frame cannot be encoded or the file not written.
bool writePng(const std::string& path, const FrameView& frame);

// The checksums PNG and its zlib stream use (exposed for tests).
uint32_t crc32Of(const uint8_t* data, size_t length, uint32_t crc = 0);
uint32_t adler32Of(const uint8_t* data, size_t length, uint32_t adler = 1);

}  // namespace platform
