#include "platform/PathMapping.h"

#include "platform/Utf8Codec.h"

namespace platform {

size_t wideLength(LPCWSTR text) {
    size_t length = 0;
    if (text == nullptr) return 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::optional<std::string> toHostPath(LPCWSTR handsetPath) {
    if (handsetPath == nullptr || handsetPath[0] == 0) return std::nullopt;
    std::optional<std::string> path =
        utf16ToUtf8Strict(std::u16string_view(handsetPath, wideLength(handsetPath)));
    if (!path) return std::nullopt;
    for (char& byte : *path) {
        if (byte == '\\') byte = '/';
    }
    return path;
}

}  // namespace platform
