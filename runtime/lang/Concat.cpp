/*
 * Measures the operands first, then moves them into a buffer in reading order. The length has to
 * be taken before the move, which may leave the reference null.
 */
#include "runtime/lang/Concat.h"

#include "runtime/lang/StringBuffer.h"

namespace {

// Null counts as 0 units for the capacity only; what it adds to the text is up to appendString.
int32_t lengthOf(const StringRef& text) {
    return text ? text->length() : 0;
}

}  // namespace

StringRef concatStrings(StringRef first, StringRef second) {
    auto buffer = makeRef<StringBuffer>(lengthOf(first) + lengthOf(second));
    buffer->appendString(std::move(first));
    buffer->appendString(std::move(second));
    return buffer->toString();
}

StringRef concatStringChar(StringRef text, char16_t unit) {
    auto buffer = makeRef<StringBuffer>(lengthOf(text) + 1);
    buffer->appendString(std::move(text));
    buffer->appendChar(unit);
    return buffer->toString();
}

StringRef concatSlashString(StringRef text) {
    auto buffer = makeRef<StringBuffer>(lengthOf(text) + 1);
    buffer->appendChar(u'/');
    buffer->appendString(std::move(text));
    return buffer->toString();
}

StringRef concatStringBoolean(StringRef text, bool value) {
    // Five units fit the longer word: "ab" with false needs 2 + 5 = 7.
    auto buffer = makeRef<StringBuffer>(lengthOf(text) + 5);
    buffer->appendString(std::move(text));
    buffer->appendBoolean(value);
    return buffer->toString();
}
