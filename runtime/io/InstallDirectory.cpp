/*
 * Keeps two process-wide directory references, set and released by the host.
 */
#include "runtime/io/InstallDirectory.h"

#include <utility>

namespace {
StringRef installDirectory;
StringRef recordStoreDirectory;
}  // namespace

StringRef getInstallDirectory() {
    return installDirectory;
}

void setInstallDirectory(StringRef directory) {
    installDirectory = std::move(directory);
}

void releaseInstallDirectory() {
    installDirectory.clear();
    recordStoreDirectory.clear();
}

StringRef getRecordStoreDirectory() {
    // Chosen at each call, so a later change of the install directory shows here while the
    // record-store directory is null.
    return recordStoreDirectory ? recordStoreDirectory : installDirectory;
}

void setRecordStoreDirectory(StringRef directory) {
    recordStoreDirectory = std::move(directory);
}
