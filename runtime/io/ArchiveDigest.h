// The digest of a resource archive: one more entry, "$digest", the last of the archive, which the
// archive readers pass over like any entry nothing asks for (the archive's format is unchanged).
// It lets the start-up tell a pack as the content compiler wrote it from one with any byte
// changed, cut or missing, and name the entry at fault. Numbers big-endian:
//
//   4      the CRC-32 of the archive's 5-byte header
//   2      N, the count of the entries before the digest
//   N times:
//     2+L  the entry's name as the archive stores it (its byte count and its UTF form)
//     4    the CRC-32 of the whole entry as stored: its name's byte count and bytes, its size, its data
//   4      the CRC-32 of the digest's bytes before these four
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ArchiveDigest {

inline constexpr char16_t kEntryName[] = u"$digest";

enum class Fault {
    None,
    NoDigest,       // the archive's last entry is no digest
    DigestDamaged,  // the digest's own CRC does not match its bytes
    HeaderChanged,  // the header's bytes differ from those digested
    EntryChanged,   // an entry's bytes differ from those digested
    EntryMissing,   // an entry digested is not in the archive
    EntryAdded,     // an entry of the archive is not in the digest
};

struct Check {
    Fault fault = Fault::None;
    std::string entry;  // the entry at fault, its name as stored (the digest's own for its faults)
};

// Compares the archive's bytes with the digest they end with. The archive must lie whole (every
// entry inside the bytes); an archive that does not has no digest that can be found.
Check verify(const std::vector<uint8_t>& archive);
// A short text for a fault, as a sentence part ("the entry's bytes differ from the pack as built").
const char* describe(Fault fault);

// The bytes of the archive file in the install directory, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> readArchiveFile();

}  // namespace ArchiveDigest
