/*
 * Gives numbered access to byte records without keeping them in memory. Opening validates the file
 * and notes its record count and fault; later reads and writes load the file again through
 * recordsOf. A write changes the loaded list, formats it and replaces the whole file, and
 * recordCount_ follows once that has succeeded. A faulty file loads as no records, so a write then
 * leaves just the new record in it.
 */
#include "runtime/rms/RecordStore.h"

#include <algorithm>
#include <utility>

#include "runtime/rms/RecordStoreFile.h"
#include "runtime/rms/RecordStoreFormat.h"

namespace {

// The records of the store file; none when it is missing or damaged in any way.
std::vector<recordstore::Record> recordsOf(StringRef fileName) {
    auto bytes = recordstore::readStoreFile(std::move(fileName));
    if (!bytes) return {};
    // This test is stricter than the parser, which accepts a file with bytes after its last
    // record.
    if (recordstore::findStoreFault(bytes->data(), bytes->size()) != recordstore::StoreFault::None) return {};
    auto records = recordstore::parseStoreFile(bytes->data(), bytes->size());
    return records ? std::move(*records) : std::vector<recordstore::Record>{};
}

}  // namespace

RecordStore::RecordStore(StringRef storeName, StringRef fileName, int32_t recordCount,
                         recordstore::StoreFault fault)
    : storeName_(std::move(storeName)),
      fileName_(std::move(fileName)),
      recordCount_(recordCount),
      fault_(fault) {}

Ref<RecordStore> RecordStore::openRecordStore(StringRef name, int32_t create) {
    if (!name) return nullptr;
    StringRef fileName = String::fromUtf16(std::u16string(name->view()) + u".rs");
    int32_t count = 0;
    auto fault = recordstore::StoreFault::None;
    if (auto bytes = recordstore::readStoreFile(fileName)) {
        fault = recordstore::findStoreFault(bytes->data(), bytes->size());
        auto records = recordstore::parseStoreFile(bytes->data(), bytes->size());
        // The same rule as in recordsOf: the bytes 1, 0, 1, 65, 9 parse as one record, but the
        // trailing 9 is a fault and the count stays 0.
        count = records && fault == recordstore::StoreFault::None ? static_cast<int32_t>(records->size()) : 0;
    } else {
        if (create == 0) return nullptr;
        // A new store's file is the single byte 0.
        if (!recordstore::replaceStoreFile(fileName, std::vector<uint8_t>{0})) return nullptr;
    }
    return Ref<RecordStore>(new RecordStore(std::move(name), std::move(fileName), count, fault));
}

bool RecordStore::setRecord(int32_t id, ArrayRef data, int32_t /*offset*/, int32_t length) {
    auto* bytes = dynamic_cast<ByteArray*>(data.get());
    // The cast gives null for a null reference as well as for an array of another type.
    if (bytes == nullptr || id < 1 || length < 0 || length > bytes->elementCount()) return false;
    if (length > recordstore::kMaxRecordSize) return false;

    std::vector<recordstore::Record> records = recordsOf(fileName_);
    const uint8_t* first = reinterpret_cast<const uint8_t*>(bytes->data());
    recordstore::Record record(first, first + length);
    // An id past the end is not kept: with 3 records, id 9 is appended as record 4. The test
    // against the loaded list guards the index below if the file now holds fewer records than at
    // opening.
    if (id > recordCount_ || id > static_cast<int32_t>(records.size())) {
        records.push_back(std::move(record));
    } else {
        records[static_cast<size_t>(id - 1)] = std::move(record);
    }

    auto file = recordstore::formatStoreFile(records);
    // A 128th record is refused by the formatter, before the file is touched.
    if (!file || !recordstore::replaceStoreFile(fileName_, *file)) return false;
    recordCount_ = static_cast<int32_t>(records.size());
    return true;
}

int32_t RecordStore::addRecord(ArrayRef data, int32_t offset, int32_t length) {
    // An id one above the count makes setRecord append; afterwards recordCount_ is the position of
    // the new last record, and so its id.
    if (!setRecord(recordCount_ + 1, std::move(data), offset, length)) return -1;
    return recordCount_;
}

int32_t RecordStore::getRecord(int32_t id, ArrayRef buffer) {
    auto* target = dynamic_cast<ByteArray*>(buffer.get());
    if (target == nullptr) return -1;
    std::vector<recordstore::Record> records = recordsOf(fileName_);
    if (id < 1 || id > static_cast<int32_t>(records.size())) return -1;
    const recordstore::Record& record = records[static_cast<size_t>(id - 1)];
    // A 10-byte record read into a 4-byte buffer copies 4 bytes and answers 4; an empty record
    // answers 0, not -1.
    int32_t count = std::min(static_cast<int32_t>(record.size()), target->elementCount());
    std::copy_n(record.begin(), count, reinterpret_cast<uint8_t*>(target->data()));
    return count;
}
