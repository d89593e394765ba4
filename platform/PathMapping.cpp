#include "platform/PathMapping.h"

#include "platform/Utf8Codec.h"

#include <algorithm>

namespace platform {
namespace {

// A backslash that belongs to a host name, not a handset separator: the escape of its byte.
constexpr char16_t kEscapedBackslash = 0xDC00 + u'\\';

}  // namespace

size_t wideLength(LPCWSTR text) {
    size_t length = 0;
    if (text == nullptr) return 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::optional<std::string> toHostPath(LPCWSTR handsetPath) {
    if (handsetPath == nullptr || handsetPath[0] == 0) return std::nullopt;
    std::u16string text(handsetPath, wideLength(handsetPath));
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return utf16ToHostBytes(text);
}

std::u16string handsetPathOf(std::string_view hostPath) {
    std::u16string text = hostBytesToUtf16(hostPath);
    std::replace(text.begin(), text.end(), u'\\', kEscapedBackslash);
    return text;
}

}  // namespace platform
