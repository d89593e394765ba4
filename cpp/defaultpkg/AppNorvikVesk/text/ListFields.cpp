/*
 * Splits comma lists by scanning from the start on each call, keeping no state, so fetching field
 * after field rescans the list.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"

namespace {

// Position of the first comma at or after start, or -1.
int32_t commaFrom(const String& list, int32_t start) {
    for (int32_t i = start < 0 ? 0 : start; i < list.length(); ++i) {
        if (list.charAt(i) == u',') return i;
    }
    return -1;
}

}  // namespace

StringRef listField(StringRef list, int32_t n) {
    if (!list) return nullptr;
    const int32_t length = list->length();
    int32_t start = 0;
    while (start <= length - 1) {
        const int32_t comma = commaFrom(*list, start);
        const int32_t end = comma < 0 ? length : comma;
        if (n != 0) {
            // For "a,b" and n = 1 the first comma ends field 0 at 1, start becomes 2, and the next
            // round returns "b".
            start = end + 1;
            --n;
        } else {
            return list->substringRange(start, end);
        }
    }
    return nullptr;
}

int32_t countListFields(StringRef list) {
    if (!list) return 0;
    int32_t count = 0;
    int32_t k = -1;
    do {
        k = commaFrom(*list, k + 1);
        // The final -1 is counted too, for the field after the last comma: "en,de" gives k = 2,
        // then -1, so 2.
        if (k != 0) ++count;
    } while (k != -1);
    return count;
}

int32_t indexOfField(StringRef list, StringRef field) {
    if (!field) return -1;
    const int32_t count = countListFields(list);
    for (int32_t i = 0; i < count; ++i) {
        StringRef candidate = listField(list, i);
        if (candidate && candidate->equalsString(field)) return i;
    }
    return -1;
}
