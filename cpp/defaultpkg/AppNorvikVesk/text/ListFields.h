// Comma-separated lists: per-language values are kept as one String of five fields in the order
// of the language codes "en,de,es,fr,it".
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

// Field n of the list as a new String (an empty field gives the empty String); null when the list
// has no field n (a trailing comma adds no field, the empty list has none, a negative n finds
// none) or the list is null.
StringRef listField(StringRef list, int32_t n);

// The number of fields: one more than the commas, except that a comma at position 0 does not
// count; the empty list counts 1, a null list 0.
int32_t countListFields(StringRef list);

// The number of the first field equal to the String, -1 when none is (a null String matches none).
int32_t indexOfField(StringRef list, StringRef field);
