// Resource archive lookups over arbitrary archive files: every lookup must end, with a stream
// that never reads past its entry or with null; the whole-archive check must end with a status.
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/FuzzFolder.h"
#include "runtime/io/InstallDirectory.h"
#include "runtime/io/ResourceArchive.h"

namespace {

const FuzzFolder& fuzzFolder() {
    static const FuzzFolder folder("vesk-archive-fuzz");
    return folder;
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
    const FuzzFolder& folder = fuzzFolder();
    folder.writeFile("vesk.res", data, size);
    setInstallDirectory(String::fromUtf8(folder.path().string()));
    for (const char16_t* name : {u"/a", u"/fnt", u"/dbmeta", u"//a", u"/\u00e9", u"/missing"})
        readEntry(name);
    const ResourceArchive::ArchiveCheck check = ResourceArchive::checkArchive();
    if (check.status == ResourceArchive::ArchiveStatus::Intact && check.faultyEntry) std::abort();
    releaseInstallDirectory();
    return 0;
}
