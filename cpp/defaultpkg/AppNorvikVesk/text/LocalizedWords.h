// The built-in words that must be shown before any text pack is loaded: soft-key labels, prompts,
// the loading and pause notices and the ordinal suffixes, each a list of the word in the five
// languages in the order of the codes "en,de,es,fr,it".
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace LocalizedWords {

inline constexpr int32_t WORD_COUNT = 17;
inline constexpr char16_t STORE_NAME_PREFIX[] = u"vesk";

// LocalizedWordId.
enum WordId : int32_t {
    GAME_SUSPENDED = 0,
    ENABLE_SOUNDS = 1,
    LOADING = 2,
    SELECT = 3,
    EXIT = 4,
    CONTINUE = 5,
    YES = 6,
    NO = 7,
    MORE = 8,
    BACK = 9,
    ACCEPT = 10,
    START = 11,
    ROTATE_DISPLAY = 12,
    ORDINAL_FIRST = 13,
    ORDINAL_SECOND = 14,
    ORDINAL_THIRD = 15,
    ORDINAL_OTHER = 16,
};

struct Statics {
    bool initialized = false;  // the one-shot flag of initStatics
    StringRef languageCodes;
    StringRef languageNames;
    Ref<StringArray> wordLists;  // entry n: the list of word n
    StringRef storeNamePrefix;   // "vesk": the application's fixed name
    StringRef unicodeEscapeMarker;
};

Statics& statics();

// Sets the statics the first time it is called (later calls do nothing): the codes, the native
// names, the layout's initial screen size (800 high, 480 wide) and the word lists.
void initStatics();
// Releases them in the same order and clears the one-shot flag.
void releaseStatics();

// The list of word n (the five languages), or null outside 0 to 16 or before initStatics.
StringRef wordList(int32_t id);

}  // namespace LocalizedWords

// Word n in the current language (English while none is selected); null for ids outside 0 to 16
// and for a current language that is not one of the five.
StringRef getLocalizedWord(int32_t id);
