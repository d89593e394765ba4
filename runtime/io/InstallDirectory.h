// The install directory: the folder that holds the resource archive, the application descriptor
// and the record stores. The host sets it at start-up, before any file is opened.
#pragma once

#include "runtime/lang/String.h"

// A new counted reference to the install directory, null before the host has set it.
StringRef getInstallDirectory();
// Set by the host at start-up (tests point it at a folder of their own).
void setInstallDirectory(StringRef directory);
// Releases the install directory at exit.
void releaseInstallDirectory();
