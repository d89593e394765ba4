// Writes resource archives: a 5-byte header, then entries, each a name (16-bit big-endian byte
// count and the DataOutput UTF form of its UTF-16 units), a signed 32-bit big-endian size and the
// data. A plain writer of the format with no other dependencies, so tests and the content compiler
// can share it. Damaged archives for tests are made with the raw forms.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace archive {

// The DataOutput UTF form of the text, without its byte count: each UTF-16 unit alone in one
// (0x0000-0x007F), two (0x0080-0x07FF) or three bytes (0x0800-0xFFFF).
std::vector<uint8_t> encodeUtf(std::u16string_view text);

class ArchiveBuilder {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr std::array<uint8_t, 5> kDefaultHeader = {'V', 'E', 'S', 'K', 1};

    explicit ArchiveBuilder(std::array<uint8_t, 5> header = kDefaultHeader);

    // An entry with its name (without the leading "/") and data. Answers false, adding nothing,
    // when the name encodes to more than 65535 bytes or the data to more than 2^31 - 1.
    bool addEntry(std::u16string_view name, const Bytes& data);
    // The same for an ASCII name and text data (tests).
    bool addEntry(std::string_view asciiName, std::string_view text);
    // An entry whose declared size need not match its data (damaged archives).
    void addRawEntry(std::u16string_view name, int32_t declaredSize, const Bytes& data);
    // Bytes appended as they are (a cut-off entry, trailing garbage).
    void appendRaw(const Bytes& bytes);
    // The digest entry over the header and every entry added so far, which the game compares with
    // the pack at its start (runtime/io/ArchiveDigest.h gives the layout). Its CRCs are zlib's.
    void addDigest();

    const Bytes& bytes() const { return bytes_; }
    // Writes the archive to a file; false when it could not be written completely.
    bool writeTo(const std::filesystem::path& path) const;

private:
    void appendName(std::u16string_view name);
    void appendInt(int32_t value);

    // Where each entry lies in the bytes, and its name as stored.
    struct EntrySpan {
        Bytes name;
        size_t begin;
        size_t end;
    };

    Bytes bytes_;
    std::vector<EntrySpan> entries_;
};

}  // namespace archive
