// Reading and the safe rewriting of one record-store file in the record-store directory (the
// install directory unless the host names another).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/lang/String.h"

namespace recordstore {

// The largest file the format allows: the count byte and 127 records of 32767 bytes.
constexpr int32_t kMaxStoreFileSize = 1 + 127 * (2 + 32767);

// The bytes of the store file named fileName (at most kMaxStoreFileSize of them), or nothing when
// it does not exist or cannot be read.
std::optional<std::vector<uint8_t>> readStoreFile(StringRef fileName);

// The path of a store file in the record-store directory.
StringRef storePathOf(StringRef fileName);

// Replaces the store file with the given bytes: they are written to a temporary file of this
// process beside it (fileName, ".", the process number, ".tmp"), each write checked, flushed, and
// the temporary file renamed over the old one. False when any step failed; the old file is then
// unchanged and the temporary file removed. The platform removes what a killed writer left behind
// when the next copy of the game takes the save folder.
bool replaceStoreFile(StringRef fileName, const std::vector<uint8_t>& bytes);

// How many damaged store files of one name are kept: NAME.damaged, NAME.damaged.1, ...
constexpr int32_t kKeptDamagedFiles = 3;

// Moves the store file named fileName aside, so that its bytes outlive the next write: it becomes
// fileName plus ".damaged" in the same folder, after the earlier ones moved one place down
// (".damaged" to ".damaged.1" and so on, the oldest of kKeptDamagedFiles dropped). False when it
// could not be moved (it then stays where it was).
bool setAsideStoreFile(StringRef fileName);

}  // namespace recordstore
