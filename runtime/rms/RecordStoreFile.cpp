/*
 * Reads, replaces and sets aside store files, working on raw bytes without knowing the record
 * format. Names are resolved through storePathOf, and the temporary and damaged names are built by
 * adding to that path, so they stay in the same folder and a move is a plain rename. A replacement
 * becomes visible under the final name only after its temporary file was written, flushed and
 * closed without failure.
 */
#include "runtime/rms/RecordStoreFile.h"

#include <algorithm>
#include <string>

#include "platform/Files.h"
#include "platform/Threads.h"
#include "runtime/io/FileOutputStream.h"
#include "runtime/io/FilePath.h"
#include "runtime/io/InstallDirectory.h"

namespace recordstore {
namespace {

// The process's own temporary file for a store: no other writer uses its name, so none can cut it
// off or rename it half written. One process writes its stores one after the other.
StringRef temporaryPathOf(const StringRef& finalPath) {
    // For process 1234 the file "a.rs" gets the temporary name "a.rs.1234.tmp".
    std::u16string path(finalPath->view());
    path += u'.';
    for (char digit : std::to_string(GetCurrentProcessId()))
        path += static_cast<char16_t>(digit);
    path += u".tmp";
    return String::fromUtf16(path);
}

}  // namespace

StringRef storePathOf(StringRef fileName) {
    return pathInFolder(getRecordStoreDirectory(), std::move(fileName));
}

std::optional<std::vector<uint8_t>> readStoreFile(StringRef fileName) {
    InputStreamRef in = openPlainFile(storePathOf(std::move(fileName)));
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    auto chunk = makeRef<ByteArray>(4096);
    while (static_cast<int32_t>(bytes.size()) < kMaxStoreFileSize) {
        // The limit is 4161664 bytes, which is 1016 full chunks and 128 bytes more, so the last
        // request for a file of that size is cut to 128. A short read does not end the loop; a
        // result of 0 or less does.
        int32_t wanted =
            std::min<int32_t>(chunk->length(), kMaxStoreFileSize - static_cast<int32_t>(bytes.size()));
        int32_t got = in->read(chunk, 0, wanted);
        if (got <= 0) break;
        const uint8_t* data = reinterpret_cast<const uint8_t*>(chunk->data());
        bytes.insert(bytes.end(), data, data + got);
    }
    in->close();
    return bytes;
}

bool replaceStoreFile(StringRef fileName, const std::vector<uint8_t>& bytes) {
    if (!fileName) return false;
    StringRef finalPath = storePathOf(fileName);
    StringRef temporaryPath = temporaryPathOf(finalPath);

    auto out = makeRef<FileOutputStream>(temporaryPath);
    auto block = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(block->data()));
    out->write(block, 0, block->length());
    out->sync();
    out->close();
    // Asked after close, so that a failure in the write, the flush or the close can still stop the
    // rename.
    bool written = !out->failed();
    if (written) {
        written = MoveFileExW(temporaryPath->chars(), finalPath->chars(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    // The temporary file may never have been created, so its presence is tested before it is
    // deleted.
    if (!written && GetFileAttributesW(temporaryPath->chars()) != INVALID_FILE_ATTRIBUTES) {
        DeleteFileW(temporaryPath->chars());
    }
    return written;
}

namespace {

bool fileExists(const StringRef& path) {
    return GetFileAttributesW(path->chars()) != INVALID_FILE_ATTRIBUTES;
}

StringRef damagedPath(const StringRef& finalPath, int32_t generation) {
    std::u16string path(finalPath->view());
    path += u".damaged";
    if (generation > 0) {
        path += u'.';
        // Adds a single digit, so generation must stay below 10; kKeptDamagedFiles bounds it.
        path += static_cast<char16_t>(u'0' + generation);
    }
    return String::fromUtf16(path);
}

}  // namespace

bool setAsideStoreFile(StringRef fileName) {
    if (!fileName) return false;
    StringRef finalPath = storePathOf(fileName);
    // Without this test a call for a missing file would still shift the older copies and drop the
    // oldest.
    if (!fileExists(finalPath)) return false;
    StringRef oldest = damagedPath(finalPath, kKeptDamagedFiles - 1);
    if (fileExists(oldest)) DeleteFileW(oldest->chars());
    // Runs from old to new so that each target is vacated first: with 3 kept, ".damaged.2" is
    // deleted, ".damaged.1" becomes ".damaged.2", then ".damaged" becomes ".damaged.1". The other
    // direction would overwrite copies not yet moved.
    for (int32_t generation = kKeptDamagedFiles - 2; generation >= 0; --generation) {
        StringRef from = damagedPath(finalPath, generation);
        if (fileExists(from))
            MoveFileExW(from->chars(), damagedPath(finalPath, generation + 1)->chars(),
                        MOVEFILE_REPLACE_EXISTING);
    }
    return MoveFileExW(finalPath->chars(), damagedPath(finalPath, 0)->chars(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace recordstore
