/*
 * Turns escapes into single UTF-16 units in two ways. The marker decoder searches the unchanged
 * input and collects the stretches between escapes in a buffer, while the brace and soft-hyphen
 * functions shorten a working copy in place. In both, the search goes on after a decoded unit, so
 * a result never begins a further escape.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"

#include <utility>

#include "runtime/lang/Integer.h"
#include "runtime/lang/StringBuffer.h"

namespace TextEscapes {
namespace {

constexpr int32_t HEX_DIGITS = 4;
// A brace escape: '{', 'u', four digits, '}'.
constexpr int32_t BRACE_ESCAPE_LENGTH = 7;

// Position of the first occurrence of the marker at or after start, or -1.
int32_t findMarker(const String& text, const String& marker, int32_t start) {
    int32_t markerLength = marker.length();
    // The bound keeps the whole marker inside the text, so a marker cut off by the end is not
    // found.
    for (int32_t i = start; i + markerLength <= text.length(); ++i) {
        if (text.view().substr(static_cast<size_t>(i), static_cast<size_t>(markerLength)) == marker.view())
            return i;
    }
    return -1;
}

bool isBraceEscapeAt(const std::u16string& text, size_t i) {
    // The last unit read is at i + 6; this test keeps the reads below inside the text.
    if (i + BRACE_ESCAPE_LENGTH - 1 >= text.size()) return false;
    if (text[i] != u'{' || text[i + 1] != u'u' || text[i + 6] != u'}') return false;
    for (size_t k = 2; k < 2 + HEX_DIGITS; ++k) {
        if (!isHexDigit(text[i + k])) return false;
    }
    return true;
}

}  // namespace

bool isHexDigit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
}

StringRef charFromHex(StringRef digits) {
    StringRef trimmed = digits ? digits->trim() : nullptr;
    // One escape names one 16-bit unit, so a character beyond U+FFFF takes two escapes, one for
    // each surrogate.
    return String::valueOfChar(static_cast<char16_t>(static_cast<uint16_t>(Integer::parseIntHex(trimmed))));
}

StringRef decodeUnicodeEscapes(StringRef text, StringRef marker) {
    Ref<StringBuffer> out = makeRef<StringBuffer>(16);
    if (!text) return out->toString();
    // An empty marker would match at every position, so the text is returned unchanged.
    if (!marker || marker->length() == 0) return text;
    int32_t markerLength = marker->length();
    int32_t copiedUpTo = 0;
    for (int32_t c = findMarker(*text, *marker, 0); c >= 0; c = findMarker(*text, *marker, c + 1)) {
        if (c < copiedUpTo) continue;  // inside the escape just decoded
        int32_t digitsStart = c + markerLength;
        if (digitsStart + HEX_DIGITS > text->length()) break;  // cut off by the end: kept as it is
        out->appendChars(text->chars() + copiedUpTo, c - copiedUpTo);
        out->appendString(charFromHex(text->substringRange(digitsStart, digitsStart + HEX_DIGITS)));
        copiedUpTo = digitsStart + HEX_DIGITS;
    }
    out->appendChars(text->chars() + copiedUpTo, text->length() - copiedUpTo);
    return out->toString();
}

StringRef decodeBackslashEscapes(StringRef text) {
    return decodeUnicodeEscapes(std::move(text), String::fromUtf16(u"\\u"));
}

StringRef decodeBraceEscapes(StringRef text) {
    if (!text) return String::fromUtf16(u"");
    std::u16string units(text->view());
    for (size_t i = 0; i < units.size(); ++i) {
        if (!isBraceEscapeAt(units, i)) continue;
        StringRef digits = String::fromUtf16(std::u16string_view(units).substr(i + 2, HEX_DIGITS));
        auto code = static_cast<char16_t>(static_cast<uint16_t>(Integer::parseIntHex(digits)));
        // Seven units become one at the same index, and the loop then steps past it.
        units.replace(i, BRACE_ESCAPE_LENGTH, 1, code);
    }
    return String::fromUtf16(units);
}

StringRef markSoftHyphens(StringRef text) {
    if (!text) return String::fromUtf16(u"");
    std::u16string units(text->view());
    // Written as i + 2 < size because size() - 2 would wrap round for a text shorter than two
    // units.
    for (size_t i = 0; i + 2 < units.size(); ++i) {
        if (units[i] == u'{' && units[i + 1] == u'-' && units[i + 2] == u'}')
            units.replace(i, 3, 1, SOFT_HYPHEN);
    }
    return String::fromUtf16(units);
}

}  // namespace TextEscapes
