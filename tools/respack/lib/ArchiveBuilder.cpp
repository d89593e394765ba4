/*
 * Builds an archive in memory as a header followed by named entries, then writes it out in one go.
 * Each entry is appended to one growing buffer, and its name and byte range are remembered.
 * addDigest turns those ranges into checksums and stores them as an entry of their own, so it
 * belongs after the last normal entry and before writeTo.
 */
#include "tools/respack/lib/ArchiveBuilder.h"

#include <zlib.h>

#include <fstream>

#include "runtime/io/ArchiveDigest.h"

namespace archive {

// Encodes each UTF-16 unit by itself, so a surrogate pair takes six bytes where standard UTF-8 has
// four: D83D DE00 becomes ED A0 BD ED B8 80.
std::vector<uint8_t> encodeUtf(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        if (unit <= 0x7F) {
            bytes.push_back(static_cast<uint8_t>(unit));
        } else if (unit <= 0x7FF) {
            bytes.push_back(static_cast<uint8_t>(0xC0 | (unit >> 6)));
            bytes.push_back(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            bytes.push_back(static_cast<uint8_t>(0xE0 | (unit >> 12)));
            bytes.push_back(static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            bytes.push_back(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
    }
    return bytes;
}

ArchiveBuilder::ArchiveBuilder(std::array<uint8_t, 5> header) : bytes_(header.begin(), header.end()) {}

// The length in front counts encoded bytes, not characters, and has 16 bits. addEntry refuses
// longer names; addRawEntry does not test them.
void ArchiveBuilder::appendName(std::u16string_view name) {
    std::vector<uint8_t> encoded = encodeUtf(name);
    bytes_.push_back(static_cast<uint8_t>(encoded.size() >> 8));
    bytes_.push_back(static_cast<uint8_t>(encoded.size()));
    bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
}

void ArchiveBuilder::appendInt(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes_.push_back(static_cast<uint8_t>(bits >> shift));
}

// Returns false before touching the buffer when the name or the data is too long for its length
// field, so a refused entry leaves the archive as it was.
bool ArchiveBuilder::addEntry(std::u16string_view name, const Bytes& data) {
    if (encodeUtf(name).size() > 0xFFFF || data.size() > 0x7FFFFFFF) return false;
    addRawEntry(name, static_cast<int32_t>(data.size()), data);
    return true;
}

// Widens each char to one unit, which is right for ASCII names but would garble multi-byte
// characters.
bool ArchiveBuilder::addEntry(std::string_view asciiName, std::string_view text) {
    std::u16string name(asciiName.begin(), asciiName.end());
    return addEntry(name, Bytes(text.begin(), text.end()));
}

// Writes declaredSize as given, without comparing it with the data; addEntry passes the true size.
// The remembered range runs from the name's length field to the end of the data, so the digest
// covers the entry's head as well.
void ArchiveBuilder::addRawEntry(std::u16string_view name, int32_t declaredSize, const Bytes& data) {
    const size_t begin = bytes_.size();
    appendName(name);
    appendInt(declaredSize);
    appendRaw(data);
    entries_.push_back({encodeUtf(name), begin, bytes_.size()});
}

namespace {

void appendNumber(std::vector<uint8_t>& out, uint32_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t zlibCrc(const uint8_t* bytes, size_t length) {
    return static_cast<uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(length)));
}

}  // namespace

// Holds a checksum of the header, the entry count, each entry's name and checksum, and last a
// checksum of the digest itself. The digest's own entry is added afterwards and is not listed in
// it; nor are entries added later.
void ArchiveBuilder::addDigest() {
    Bytes digest;
    appendNumber(digest, zlibCrc(bytes_.data(), kDefaultHeader.size()), 4);
    appendNumber(digest, static_cast<uint32_t>(entries_.size()), 2);
    for (const EntrySpan& entry : entries_) {
        appendNumber(digest, static_cast<uint32_t>(entry.name.size()), 2);
        digest.insert(digest.end(), entry.name.begin(), entry.name.end());
        appendNumber(digest, zlibCrc(bytes_.data() + entry.begin, entry.end - entry.begin), 4);
    }
    // The checksum is worked out before its four bytes are appended, so it covers everything in
    // front of it.
    appendNumber(digest, zlibCrc(digest.data(), digest.size()), 4);
    addEntry(ArchiveDigest::kEntryName, digest);
}

// Remembers no range, so bytes appended by a direct call are not covered by the digest.
void ArchiveBuilder::appendRaw(const Bytes& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// Closing first flushes the buffered bytes, so a write that fails at that point still makes the
// result false, as does a path that cannot be opened.
bool ArchiveBuilder::writeTo(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    out.close();
    return out.good();
}

}  // namespace archive
