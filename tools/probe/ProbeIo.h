// Byte input and output for the probe subcommands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "runtime/lang/Array.h"

namespace ProbeIo {
// Everything on standard input, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readStandardInput();
// The whole of a file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path);
// A byte array holding a copy of the bytes.
CountedRef<ByteArray> toByteArray(const std::vector<uint8_t>& bytes);
// Writes count bytes of the array to standard output; false when that failed.
bool writeStandardOutput(const CountedRef<ByteArray>& bytes, int32_t count);
}  // namespace ProbeIo
