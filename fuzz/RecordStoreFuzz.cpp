// The record-store reader over arbitrary store files: parsing must stay inside the bytes, a file
// that parses must write back to the same bytes, and a store opened on it must read and save
// without touching memory outside its arrays.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/io/InstallDirectory.h"
#include "runtime/rms/RecordStore.h"
#include "runtime/rms/RecordStoreFormat.h"

namespace {

// A folder of this process for the files under test, removed when the process ends.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-store-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& fuzzFolder() {
    static const FuzzFolder folder;
    return folder.path();
}

void checkFormat(const uint8_t* data, size_t size) {
    auto records = recordstore::parseStoreFile(data, size);
    if (!records) return;
    auto bytes = recordstore::formatStoreFile(*records);
    if (!bytes || bytes->size() > size || !std::equal(bytes->begin(), bytes->end(), data)) std::abort();
}

void checkStore(const uint8_t* data, size_t size) {
    const auto& folder = fuzzFolder();
    {
        std::ofstream out(folder / "fuzz.rs", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    setInstallDirectory(String::fromUtf8(folder.string()));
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
