// String concatenation: each helper fills a temporary StringBuffer sized to the final length, so
// that no growth happens, and returns the buffer's text.
#pragma once

#include "runtime/lang/String.h"

StringRef concatStrings(StringRef first, StringRef second);
StringRef concatStringChar(StringRef text, char16_t unit);
// "/" followed by the text: the name of a resource.
StringRef concatSlashString(StringRef text);
// The text followed by "true" or "false".
StringRef concatStringBoolean(StringRef text, bool value);
