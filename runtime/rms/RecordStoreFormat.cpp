/*
 * Translates between store-file bytes and a list of records. Parsing and fault finding share
 * walkRecords, so they agree on where a record ends; the parser collects what the walk hands out,
 * while the fault finder looks at the end position. Formatting applies the same limits in the
 * other direction.
 */
#include "runtime/rms/RecordStoreFormat.h"

namespace recordstore {

namespace {

// Walks the records of a store file, handing each to `take`; answers the fault that stopped the
// walk and, in `end`, the position behind the last record read.
template <typename Take>
StoreFault walkRecords(const uint8_t* bytes, size_t size, size_t& end, Take take) {
    // Stays 0 when the walk stops at a fault; the real end is stored after the last record.
    end = 0;
    if (bytes == nullptr || size == 0) return StoreFault::None;
    const int32_t count = bytes[0];
    if (count > kMaxRecords) return StoreFault::CountOutOfRange;
    size_t position = 1;
    for (int32_t i = 0; i < count; ++i) {
        // position never passes size, so this unsigned subtraction cannot wrap around.
        if (size - position < 2) return StoreFault::RecordHeadCut;
        // The high byte comes first: 1, 2 means 1 * 256 + 2 = 258 bytes.
        const size_t recordSize = (size_t{bytes[position]} << 8) | bytes[position + 1];
        position += 2;
        // A size of 0x8000 or more is past any record the format holds, and past this file too.
        if (recordSize > static_cast<size_t>(kMaxRecordSize) || size - position < recordSize)
            return StoreFault::RecordCut;
        take(bytes + position, recordSize);
        position += recordSize;
    }
    end = position;
    return StoreFault::None;
}

}  // namespace

std::optional<std::vector<Record>> parseStoreFile(const uint8_t* bytes, size_t size) {
    // The walk reports no fault for an empty file, which would otherwise come out as a valid store
    // without records.
    if (bytes == nullptr || size == 0) return std::nullopt;
    std::vector<Record> records;
    // A count byte out of range reserves nothing, as the walk is about to refuse it.
    records.reserve(bytes[0] <= kMaxRecords ? bytes[0] : 0);
    size_t end = 0;
    const StoreFault fault = walkRecords(bytes, size, end, [&records](const uint8_t* first, size_t length) {
        records.emplace_back(first, first + length);
    });
    if (fault != StoreFault::None) return std::nullopt;
    return records;
}

StoreFault findStoreFault(const uint8_t* bytes, size_t size) {
    size_t end = 0;
    const StoreFault fault = walkRecords(bytes, size, end, [](const uint8_t*, size_t) {});
    if (fault != StoreFault::None) return fault;
    // For the bytes 1, 0, 1, 65, 9 the walk ends at 4 while the size is 5, so one byte trails.
    return size > 0 && end != size ? StoreFault::TrailingBytes : StoreFault::None;
}

const char* describeStoreFault(StoreFault fault) {
    switch (fault) {
        case StoreFault::None:
            return "the file is whole";
        case StoreFault::CountOutOfRange:
            return "its record count is out of range";
        case StoreFault::RecordHeadCut:
            return "the file ends inside the size of a record";
        case StoreFault::RecordCut:
            return "a record runs past the end of the file";
        case StoreFault::TrailingBytes:
            return "bytes follow its last record";
    }
    // Reached for a value outside the enumeration; the switch has no default, so a compiler can
    // warn about a new fault without a text.
    return "the file is damaged";
}

std::optional<std::vector<uint8_t>> formatStoreFile(const std::vector<Record>& records) {
    if (records.size() > static_cast<size_t>(kMaxRecords)) return std::nullopt;
    std::vector<uint8_t> bytes;
    // An empty list gives the single byte 0, the same contents as a newly created store.
    bytes.push_back(static_cast<uint8_t>(records.size()));
    for (const Record& record : records) {
        if (record.size() > static_cast<size_t>(kMaxRecordSize)) return std::nullopt;
        // A size of 258 is written as 1, 2; the limit above keeps the top bit clear.
        bytes.push_back(static_cast<uint8_t>(record.size() >> 8));
        bytes.push_back(static_cast<uint8_t>(record.size()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace recordstore
