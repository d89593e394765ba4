#include "runtime/rms/RecordStoreFormat.h"

namespace recordstore {

std::optional<std::vector<Record>> parseStoreFile(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return std::nullopt;
    const int32_t count = bytes[0];
    if (count > kMaxRecords) return std::nullopt;
    std::vector<Record> records;
    records.reserve(static_cast<size_t>(count));
    size_t position = 1;
    for (int32_t i = 0; i < count; ++i) {
        if (size - position < 2) return std::nullopt;
        const size_t recordSize = (size_t{bytes[position]} << 8) | bytes[position + 1];
        position += 2;
        if (recordSize > static_cast<size_t>(kMaxRecordSize) || size - position < recordSize)
            return std::nullopt;
        records.emplace_back(bytes + position, bytes + position + recordSize);
        position += recordSize;
    }
    return records;
}

std::optional<std::vector<uint8_t>> formatStoreFile(const std::vector<Record>& records) {
    if (records.size() > static_cast<size_t>(kMaxRecords)) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.push_back(static_cast<uint8_t>(records.size()));
    for (const Record& record : records) {
        if (record.size() > static_cast<size_t>(kMaxRecordSize)) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(record.size() >> 8));
        bytes.push_back(static_cast<uint8_t>(record.size()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace recordstore
