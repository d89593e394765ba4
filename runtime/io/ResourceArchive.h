// The resource archive: the one file "vesk.res" in the install directory that holds every asset.
// After a 5-byte header that is not interpreted come entries to the end of the file, each a name
// (16-bit big-endian byte count and the DataOutput UTF form, without the leading "/"), a signed
// 32-bit big-endian size and that many bytes. The first entry of a name wins.
#pragma once

#include <cstdint>

#include "runtime/io/InputStream.h"
#include "runtime/lang/String.h"

namespace ResourceArchive {

constexpr char16_t kFileName[] = u"vesk.res";
constexpr int32_t kHeaderSize = 5;

// A data stream standing at the first byte of the named entry and capped at its size, so it reads
// as a file of its own. One leading "/" of the name is dropped. Null when the archive cannot be
// opened, holds no such entry, or is damaged before the entry is reached (a name, size or data
// that runs past the end of the file, or a negative size).
InputStreamRef openEntry(StringRef name);

// What a scan of the whole archive found.
enum class ArchiveStatus {
    Intact,        // every entry lies whole inside the file
    Missing,       // no file to open
    NotRegular,    // a folder, FIFO, socket or device, which is never opened
    Unreadable,    // a file that cannot be opened (no permission, say)
    Empty,         // a file of no bytes
    HeaderCut,     // shorter than its header
    EntryHeadCut,  // an entry's name or size runs past the end of the file
    NegativeSize,  // an entry declares a size below 0
    EntryDataCut,  // an entry's data runs past the end of the file
};

struct ArchiveCheck {
    ArchiveStatus status = ArchiveStatus::Intact;
    int32_t entryCount = 0;  // entries read whole before the fault (all of them when intact)
    StringRef faultyEntry;   // the name of the entry whose data or size is at fault, when read
};

// Walks every entry of the archive in the install directory, as openEntry does on its way to an
// entry, and says whether the file holds them all whole.
ArchiveCheck checkArchive();

// A short text for a status, as a sentence part ("the file is missing").
const char* describeArchiveStatus(ArchiveStatus status);

}  // namespace ResourceArchive
