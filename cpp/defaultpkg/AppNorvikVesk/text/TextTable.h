// The texts of the current language, numbered by TextId 0 to 243, read from the language's text
// pack ("/vesk" plus the language code) inside the resource archive. The pack's index is built
// once per language; texts are then loaded one at a time by resource group while a loading screen
// runs, and dropped again when no requested group needs them.
//
// Text pack: 3 header bytes, an unsigned 16-bit entry count, then the entries in ascending id
// order, each an unsigned 16-bit id, an unsigned 16-bit length n and n bytes holding the text in
// the data-stream UTF form (a 16-bit byte count L, then L bytes, so n = 2 + L). Everything is
// big-endian.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

using ByteArrayRef = CountedRef<ByteArray>;

namespace TextTable {

inline constexpr int32_t TEXT_COUNT = 244;
// Game database table whose column 0 gives each text's resource group.
inline constexpr int32_t TEXT_GROUP_TABLE = 5;
// User-interface ids 0 to 42 are the texts from 14 on; ids from 43 on are localised words from 3 on.
inline constexpr int32_t UI_TEXT_FIRST_ID = 14;
inline constexpr int32_t UI_LOCALIZED_FIRST_ID = 43;
inline constexpr int32_t UI_LOCALIZED_WORD_SHIFT = 40;
// The first entry of a pack starts after the header and the count.
inline constexpr int32_t FIRST_ENTRY_POSITION = 5;

struct Statics {
    Ref<StringArray> texts;  // entry n: the text of id n, null while not loaded
    // entry n: position in the pack of the length field of id n's entry; 0: no entry.
    Ref<IntArray> offsets;
};

Statics& statics();

// Creates the two arrays of 244 entries, empty.
void initStatics();
void releaseStatics();

// The resource name of the current language's pack, "/vesk" plus its code; null while no
// language is selected.
StringRef textPackName();

// Whether the text's resource group is needed by the mask.
bool isTextNeeded(int32_t id, const ByteArrayRef& mask);

// Releases all 244 loaded texts.
void releaseAllTexts();

// Number of texts loaded now.
int32_t loadedTextCount();

}  // namespace TextTable

// Indexes the current language's pack: every offset is cleared first, then each entry of the pack
// records its position. Ids above 243, entries out of ascending order and entries that the pack
// cuts off are left out. A missing pack leaves the index empty. Answers the number of entries
// indexed, -1 when the pack is missing.
int32_t buildTextIndex();

// Releases every loaded text that the mask does not need and answers how many needed texts with a
// pack entry are still missing.
int32_t dropUnneededTexts(const ByteArrayRef& activeGroupMask);

// Opens the current language's pack into the SharedResourceStream (when no stream is open there)
// and moves to the first needed text. The argument is not used.
void openTextPack(int32_t unused, const ByteArrayRef& activeGroupMask);

// Advances the item index to the next needed text that has a pack entry, or to 244.
void findNextNeededText(const ByteArrayRef& activeGroupMask);

// Reads at most one missing text from the open pack, passing over texts already loaded; adds 1 to
// loadProgress[1] (when given) for each text read. Answers true once every needed text has been
// read: the stream is then closed. A pack that ends early, or a pack that is not open, also ends the
// loading (true).
bool loadNextTexts(const ByteArrayRef& activeGroupMask, const Ref<IntArray>& loadProgress);

// The loaded text of the id; null for an id outside 0 to 243 or a text not loaded.
StringRef getText(int32_t id);

// User-interface text: ids 0 to 42 give the texts 14 to 56, ids from 43 on the localised words 3
// to 16 of the current language; null for negative ids and ids past word 16.
StringRef getUiText(int32_t id);

// The layout box of a box id as one 64-bit value (PackedSize low, PackedPoint high); -1 for an id
// without one.
int64_t boxSize(int32_t boxId);
