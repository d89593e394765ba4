// Resource archive lookups over arbitrary archive files: every lookup must end, with a stream
// that never reads past its entry or with null.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"

namespace {

// A folder of this process for the files under test, removed when the process ends.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesk-archive-fuzz-XXXXXX").string();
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

void readEntry(const char16_t* name) {
    InputStreamRef in = ResourceArchive::openEntry(makeRef<String>(name));
    if (!in) return;
    const int32_t size = in->available();
    auto block = makeRef<ByteArray>(256);
    int64_t total = in->skip(3);
    for (int32_t n = in->read(block, 0, 256); n > 0; n = in->read(block, 0, 256))
        total += n;
    while (in->read() >= 0)
        ++total;
    if (total > size) std::abort();  // read past the entry
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& folder = fuzzFolder();
    {
        std::ofstream out(folder / "vesk.res", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    setInstallDirectory(String::fromUtf8(folder.string()));
    for (const char16_t* name : {u"/a", u"/fnt", u"/dbmeta", u"//a", u"/\u00e9", u"/missing"})
        readEntry(name);
    releaseInstallDirectory();
    return 0;
}
