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

}  // namespace ResourceArchive
