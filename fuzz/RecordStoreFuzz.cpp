// The record-store reader over arbitrary store files: parsing must stay inside the bytes, a file
// that parses must write back to the same bytes, and a store opened on it must read and save
// without touching memory outside its arrays.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/FuzzFolder.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/rms/RecordStore.h"
#include "runtime/rms/RecordStoreFormat.h"

namespace {

const FuzzFolder& fuzzFolder() {
    static const FuzzFolder folder("vesk-store-fuzz");
    return folder;
}

void checkFormat(const uint8_t* data, size_t size) {
    auto records = recordstore::parseStoreFile(data, size);
    if (!records) return;
    auto bytes = recordstore::formatStoreFile(*records);
    if (!bytes || bytes->size() > size || !std::equal(bytes->begin(), bytes->end(), data)) std::abort();
}

void checkStore(const uint8_t* data, size_t size) {
    const FuzzFolder& folder = fuzzFolder();
    folder.writeFile("fuzz.rs", data, size);
    setInstallDirectory(String::fromUtf8(folder.path().string()));
    Ref<RecordStore> store = RecordStore::openRecordStore(String::fromUtf8("fuzz"), 0);
    if (!store) std::abort();  // the file exists
    auto buffer = makeRef<ByteArray>(64);
    for (int32_t id = 0; id <= store->recordCount() + 1 && id < 8; ++id) {
        int32_t got = store->getRecord(id, buffer);
        if (got > buffer->length()) std::abort();
    }
    int32_t before = store->recordCount();
    int32_t id = store->addRecord(buffer, 0, 5);
    if (id != -1 && (id != before + 1 || store->recordCount() != before + 1)) std::abort();
    releaseInstallDirectory();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkFormat(data, size);
    if (size <= 4096) checkStore(data, size);
    return 0;
}
