// The record-store file format, numbers big-endian: a count byte C (0 to 127), then C records,
// each a 16-bit size S (0 to 32767) and S bytes. Record ids are 1 to C, by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace recordstore {

constexpr int32_t kMaxRecords = 127;
constexpr int32_t kMaxRecordSize = 32767;

using Record = std::vector<uint8_t>;

// The records of a store file, or nothing when the bytes are not a store: an empty file, a count
// byte of 0x80 or more, or a record that runs past the end. Bytes after the last record are
// ignored.
std::optional<std::vector<Record>> parseStoreFile(const uint8_t* bytes, size_t size);

// What keeps the bytes of a store file from being read whole. A file of no bytes holds nothing to
// lose and is no fault; bytes after the last record are one, since no store is ever written so.
enum class StoreFault {
    None,
    CountOutOfRange,  // the count byte is 0x80 or more
    RecordHeadCut,    // the file ends inside a record's size
    RecordCut,        // a record runs past the end of the file
    TrailingBytes,    // bytes follow the last record
};
StoreFault findStoreFault(const uint8_t* bytes, size_t size);
// A short text for a fault, as a sentence part ("the file ends inside a record").
const char* describeStoreFault(StoreFault fault);

// The bytes of a store file holding the records, or nothing when they are outside the format
// (more than 127 records, or a record longer than 32767 bytes).
std::optional<std::vector<uint8_t>> formatStoreFile(const std::vector<Record>& records);

}  // namespace recordstore
