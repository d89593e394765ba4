// The install directory: the folder that holds the resource archive, the application descriptor
// and, unless the host names another folder for them, the record stores. The host sets it at
// start-up, before any file is opened.
#pragma once

#include "runtime/lang/String.h"

// A new counted reference to the install directory, null before the host has set it.
StringRef getInstallDirectory();
// Set by the host at start-up (tests point it at a folder of their own).
void setInstallDirectory(StringRef directory);
// Releases the install directory and the record-store directory at exit.
void releaseInstallDirectory();

// The folder of the record stores: the one the host set (an installed game keeps its saves in the
// user's data folder), else the install directory.
StringRef getRecordStoreDirectory();
void setRecordStoreDirectory(StringRef directory);
