// Configuration text files inside the resource archive: one byte per character, lines split at LF,
// each line a key, an equals sign and a value, both trimmed. A line whose first character is '!'
// is a comment; lines without '=' are skipped. The escapes "\uXXXX", "{uXXXX}" and "{-}" are
// decoded before the text is split into lines. The pairs go into the ConfigTable; after 64 pairs
// further lines are ignored.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

// Why a configuration text was or was not read. Any text is read: lines it cannot use are skipped,
// so only a missing resource is refused.
enum class ConfigStatus {
    Read,     // the pairs of the text are in the table
    Missing,  // the resource does not exist
};

// One line naming the cause, for a message.
const char* describe(ConfigStatus status);

// Fills the ConfigTable from the named resource, read until it ends or the SharedByteBuffer is
// full. A missing resource leaves the table empty.
ConfigStatus loadConfigFile(StringRef name);

// Fills the ConfigTable from the first count bytes of the array (the table is created when
// absent, and emptied first). Returns the number of pairs stored.
int32_t parseConfigText(const CountedRef<ByteArray>& bytes, int32_t count);
