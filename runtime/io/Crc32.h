// The CRC-32 of PNG chunks and zip files (reflected polynomial 0xEDB88320): crc32(0, bytes, n) is
// the CRC of n bytes, and a CRC continues over more bytes by passing the CRC so far.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t crc32(uint32_t crc, const uint8_t* bytes, size_t length);
