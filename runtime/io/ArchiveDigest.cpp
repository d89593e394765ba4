/*
 * Checks an archive held whole in memory against the CRCs recorded in its last entry. verify walks
 * the bytes into a list of entry ranges, takes the last one as the digest and tests that digest's
 * own CRC before using anything it says. It then compares the header, each recorded entry and
 * finally the entries no record named; the first difference ends the check. readArchiveFile
 * supplies the bytes and describe words the outcome, and no state is kept between calls.
 */
#include "runtime/io/ArchiveDigest.h"

#include <algorithm>

#include "runtime/io/Crc32.h"
#include "runtime/io/FileInputStream.h"
#include "runtime/io/FilePath.h"
#include "runtime/io/ModifiedUtf8.h"
#include "runtime/io/ResourceArchive.h"

namespace ArchiveDigest {

namespace {

// An entry as it lies in the archive's bytes: from its name's byte count to the end of its data.
struct StoredEntry {
    std::string name;  // the stored UTF form
    // All three are offsets from the archive's start; end is one past the last data byte, so it is
    // also where the next entry begins.
    size_t begin = 0;
    size_t data = 0;
    size_t end = 0;
};

// Reads width bytes, at most 4, most significant first: 01 02 gives 1 << 8 | 2 = 258. There is no
// bounds test here, so callers make sure the bytes exist.
uint32_t bigEndian(const std::vector<uint8_t>& bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

uint32_t crcOf(const std::vector<uint8_t>& bytes, size_t begin, size_t end) {
    return crc32(0, bytes.data() + begin, end - begin);
}

// The entries that lie whole in the bytes, in order; the walk stops at one that does not.
std::vector<StoredEntry> storedEntries(const std::vector<uint8_t>& bytes) {
    std::vector<StoredEntry> entries;
    size_t at = ResourceArchive::kHeaderSize;
    while (at < bytes.size()) {
        // Each test subtracts from the bytes left instead of adding to at, and relies on the test
        // before it, so the unsigned differences cannot wrap.
        if (bytes.size() - at < 2) break;
        const size_t nameLength = bigEndian(bytes, at, 2);
        if (bytes.size() - at - 2 < nameLength + 4) break;
        // The size is read as signed, so one with its top bit set comes out negative and ends the
        // walk.
        const auto size = static_cast<int32_t>(bigEndian(bytes, at + 2 + nameLength, 4));
        // With an entry at 5, a 1-byte name and a size of 3, data is 5 + 2 + 1 + 4 = 12 and end is
        // 15.
        const size_t data = at + 2 + nameLength + 4;
        if (size < 0 || bytes.size() - data < static_cast<size_t>(size)) break;
        StoredEntry entry;
        entry.name.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 2),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + 2 + nameLength));
        entry.begin = at;
        entry.data = data;
        entry.end = data + static_cast<size_t>(size);
        entries.push_back(std::move(entry));
        // Taken from the list because entry has been moved from. Each round advances by at least 6
        // bytes, so the walk comes to an end.
        at = entries.back().end;
    }
    return entries;
}

// Encodes the name unit by unit into the form the archive stores, so that it can be compared with
// StoredEntry names byte for byte.
std::string digestName() {
    std::string name;
    for (const char16_t* unit = kEntryName; *unit != 0; ++unit) {
        uint8_t bytes[3];
        const int count = ModifiedUtf8::encode(*unit, bytes);
        name.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    }
    return name;
}

// A cursor over the digest's data; every read is checked against its end.
class DigestReader {
public:
    DigestReader(const std::vector<uint8_t>& bytes, size_t begin, size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}
    // number and text move the cursor without a test of their own, so a caller asks here first, or
    // knows the length already.
    bool has(size_t count) const { return end_ - at_ >= count; }
    uint32_t number(int width) {
        const uint32_t value = bigEndian(bytes_, at_, width);
        at_ += static_cast<size_t>(width);
        return value;
    }
    std::string text(size_t length) {
        std::string value(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return value;
    }
    size_t at() const { return at_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_;
    size_t end_;
};

}  // namespace

Check verify(const std::vector<uint8_t>& archive) {
    const std::string ownName = digestName();
    const std::vector<StoredEntry> entries = storedEntries(archive);
    // Bytes left over after the last whole entry also count as no digest: the walk stopped early,
    // so the last entry found need not be the archive's last.
    if (entries.empty() || entries.back().name != ownName || entries.back().end != archive.size())
        return {Fault::NoDigest, ownName};
    const StoredEntry& digest = entries.back();
    // The digest's own CRC first: a damaged digest is named as such, not as the entry it misreads.
    if (digest.end - digest.data < 4 + 2 + 4 ||
        crcOf(archive, digest.data, digest.end - 4) != bigEndian(archive, digest.end - 4, 4))
        return {Fault::DigestDamaged, ownName};
    // The reader stops before the closing CRC. The minimum of 10 bytes tested above covers the two
    // fixed reads that follow, of 4 and 2 bytes.
    DigestReader in(archive, digest.data, digest.end - 4);
    if (in.number(4) != crcOf(archive, 0, ResourceArchive::kHeaderSize)) return {Fault::HeaderChanged, ""};
    const size_t count = in.number(2);
    // One flag for each entry before the digest, at the same index as in entries. The list is not
    // empty here, so the subtraction cannot wrap.
    std::vector<bool> listed(entries.size() - 1, false);
    for (size_t i = 0; i < count; ++i) {
        if (!in.has(2)) return {Fault::DigestDamaged, ownName};
        const size_t nameLength = in.number(2);
        // Covers the name and its CRC together, so both reads below stay inside the digest.
        if (!in.has(nameLength + 4)) return {Fault::DigestDamaged, ownName};
        const std::string name = in.text(nameLength);
        const uint32_t crc = in.number(4);
        // The first entry of a name is the one the readers find.
        const auto found = std::find_if(entries.begin(), entries.end() - 1,
                                        [&name](const StoredEntry& entry) { return entry.name == name; });
        if (found == entries.end() - 1) return {Fault::EntryMissing, name};
        listed[static_cast<size_t>(found - entries.begin())] = true;
        if (crcOf(archive, found->begin, found->end) != crc) return {Fault::EntryChanged, name};
    }
    // The N records must use up the digest exactly; bytes left between them and the closing CRC
    // mean the count and the contents disagree.
    if (in.at() != digest.end - 4) return {Fault::DigestDamaged, ownName};
    // A second entry with an already used name is caught here too: the search stops at the first,
    // so the later one's flag stays false.
    for (size_t i = 0; i < listed.size(); ++i)
        if (!listed[i]) return {Fault::EntryAdded, entries[i].name};
    return {};
}

const char* describe(Fault fault) {
    switch (fault) {
        case Fault::None:
            return "the pack is as it was built";
        case Fault::NoDigest:
            return "the pack does not end with its digest";
        case Fault::DigestDamaged:
            return "the pack's digest is damaged";
        case Fault::HeaderChanged:
            return "the file's header differs from the pack as built";
        case Fault::EntryChanged:
            return "an entry's bytes differ from the pack as built";
        case Fault::EntryMissing:
            return "an entry of the pack as built is missing";
        case Fault::EntryAdded:
            return "an entry is not part of the pack as built";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // function's end.
    return "the pack differs from the pack as built";
}

std::optional<std::vector<uint8_t>> readArchiveFile() {
    auto file = makeRef<FileInputStream>(installPathOf(makeRef<String>(ResourceArchive::kFileName)));
    // The remaining count sizes the buffer below, so a stream that reports no limit is turned away
    // like one that did not open.
    if (!file->isOpen() || file->remaining() == FileInputStream::kNoLimit) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(file->remaining()));
    auto chunk = makeRef<ByteArray>(65536);
    for (;;) {
        const int32_t got = file->read(chunk, 0, chunk->length());
        // Stops on 0 as well as on a negative count, so a read that makes no progress cannot loop
        // forever.
        if (got <= 0) break;
        const auto* data = reinterpret_cast<const uint8_t*>(chunk->data());
        bytes.insert(bytes.end(), data, data + got);
    }
    file->close();
    return bytes;
}

}  // namespace ArchiveDigest
