// vesk-probe archive FILE: lists the entries of a resource archive, one "size  /name" line each in
// archive order, then their count and total size. Exits with 1 when the file cannot be read or an
// entry runs past its end or declares a negative size.
#include <cstdint>
#include <cstdio>
#include <string>

#include "ProbeCommand.h"
#include "ProbeIo.h"
#include "platform/Utf8Codec.h"

namespace {

constexpr size_t kHeaderSize = 5;

// A cursor over the file's bytes. The reading methods and skip() check nothing themselves, so the
// caller asks has() first. It keeps a reference, so the bytes must outlive it.
class EntryReader {
public:
    explicit EntryReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ == bytes_.size(); }
    // Subtracts instead of adding count to the position, so a huge count cannot overflow. This
    // relies on the position never passing the end.
    bool has(size_t count) const { return bytes_.size() - position_ >= count; }
    size_t position() const { return position_; }
    void skip(size_t count) { position_ += count; }
    // Takes the highest byte first: 01 02 gives 0x0102 = 258. At most 4 bytes fit the result.
    uint32_t bigEndian(int byteCount) {
        uint32_t value = 0;
        for (int i = 0; i < byteCount; ++i)
            value = value << 8 | bytes_[position_++];
        return value;
    }
    std::string text(size_t count) {
        std::string out(bytes_.begin() + static_cast<std::ptrdiff_t>(position_),
                        bytes_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
        position_ += count;
        return out;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t position_ = 0;
};

int runArchive(ProbeArguments arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: vesk-probe archive FILE\n");
        return ProbeExit::kUsage;
    }
    std::string path(arguments[0]);
    std::string error;
    auto bytes = ProbeIo::readFile(path, error);
    if (!bytes) {
        std::fprintf(stderr, "vesk-probe archive: %s %s\n", platform::escapedForMessage(path).c_str(),
                     error.c_str());
        return ProbeExit::kFailure;
    }
    EntryReader reader(*bytes);
    if (!reader.has(kHeaderSize)) {
        std::fprintf(stderr, "vesk-probe archive: %s is shorter than the archive header\n", path.c_str());
        return ProbeExit::kFailure;
    }
    // The header's content is not looked at; only its length matters here.
    reader.skip(kHeaderSize);
    int64_t total = 0;
    int count = 0;
    size_t entryStart = reader.position();
    // Ends either exactly at the end of the data or by a break with bytes left over. The check
    // after the loop tells the two apart.
    while (!reader.atEnd()) {
        entryStart = reader.position();
        if (!reader.has(2)) break;
        size_t nameLength = reader.bigEndian(2);
        // Covers the name and the 4-byte size behind it in one check. The name length is at most
        // 65535, so the sum cannot overflow.
        if (!reader.has(nameLength + 4)) break;
        std::string name = reader.text(nameLength);
        int32_t size = static_cast<int32_t>(reader.bigEndian(4));
        // The size is read as signed, so FF FF FF FF is -1 and is refused before the cast could
        // turn it into a huge count.
        if (size < 0 || !reader.has(static_cast<size_t>(size))) {
            std::fprintf(stderr,
                         "vesk-probe archive: entry '/%s' at byte %zu declares %d bytes; %zu are left\n",
                         name.c_str(), entryStart, size, bytes->size() - reader.position());
            // Lines of earlier entries are already printed by now, so a failed run can still leave
            // a partial listing.
            return ProbeExit::kFailure;
        }
        reader.skip(static_cast<size_t>(size));
        std::printf("%10d  /%s\n", size, name.c_str());
        // 64 bits wide, as the sizes of several entries can add up to more than an int32_t holds.
        total += size;
        ++count;
    }
    if (!reader.atEnd()) {
        std::fprintf(stderr, "vesk-probe archive: the entry at byte %zu is cut short\n", entryStart);
        return ProbeExit::kFailure;
    }
    std::printf("%d entries, %lld bytes of data\n", count, static_cast<long long>(total));
    return ProbeExit::kSuccess;
}

const ProbeCommand command{"archive", "FILE  list the entries of a resource archive with their sizes",
                           runArchive};

}  // namespace
