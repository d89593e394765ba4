#include "runtime/io/InstallDirectory.h"

#include <utility>

namespace {
StringRef installDirectory;
}  // namespace

StringRef getInstallDirectory() {
    return installDirectory;
}

void setInstallDirectory(StringRef directory) {
    installDirectory = std::move(directory);
}

void releaseInstallDirectory() {
    installDirectory.clear();
}
