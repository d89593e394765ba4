// Byte input and output for the probe subcommands. Inputs are read whole into memory, so the probe
// reads at most kInputCap bytes of one: a larger file, and anything that is not a regular file
// (a FIFO, a device such as /dev/zero, a folder), is refused with a reason instead of being read
// without end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "runtime/lang/Array.h"

namespace ProbeIo {
// The most bytes the probe reads of one input: 256 MiB.
constexpr size_t kInputCap = size_t{256} << 20;

// Everything on standard input (a pipe or a file), or nothing with the reason in `error` when it
// cannot be read or holds more than kInputCap bytes.
std::optional<std::vector<uint8_t>> readStandardInput(std::string& error);
// The whole of a regular file, or nothing with the reason in `error` (a sentence part that follows
// the file's name).
std::optional<std::vector<uint8_t>> readFile(const std::string& path, std::string& error);
// A byte array holding a copy of the bytes.
CountedRef<ByteArray> toByteArray(const std::vector<uint8_t>& bytes);
// Writes count bytes of the array to standard output; false when that failed.
bool writeStandardOutput(const CountedRef<ByteArray>& bytes, int32_t count);
}  // namespace ProbeIo
