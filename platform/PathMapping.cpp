#include "platform/PathMapping.h"

namespace platform {
namespace {

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Number of continuation bytes after a lead byte and the smallest code point that length may carry
// (longer forms of smaller code points are rejected); -1 for a byte that cannot lead.
int continuationCount(unsigned char lead, char32_t& codePoint, char32_t& smallest) {
    if (lead < 0x80) {
        codePoint = lead;
        smallest = 0;
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        codePoint = lead & 0x1F;
        smallest = 0x80;
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        codePoint = lead & 0x0F;
        smallest = 0x800;
        return 2;
    }
    if ((lead & 0xF8) == 0xF0) {
        codePoint = lead & 0x07;
        smallest = 0x10000;
        return 3;
    }
    return -1;
}

}  // namespace

std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (isLowSurrogate(unit)) return std::nullopt;
        if (isHighSurrogate(unit)) {
            if (i + 1 >= text.size() || !isLowSurrogate(text[i + 1])) return std::nullopt;
            char32_t low = text[++i];
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        char32_t smallest = 0;
        int more = continuationCount(static_cast<unsigned char>(text[i]), codePoint, smallest);
        if (more < 0 || i + static_cast<size_t>(more) >= text.size()) return std::nullopt;
        for (int k = 1; k <= more; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return std::nullopt;
        }
        i += static_cast<size_t>(more) + 1;
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
            out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            out += static_cast<char16_t>(codePoint);
        }
    }
    return out;
}

size_t wideLength(LPCWSTR text) {
    size_t length = 0;
    if (text == nullptr) return 0;
    while (text[length] != 0)
        ++length;
    return length;
}

std::optional<std::string> toHostPath(LPCWSTR handsetPath) {
    if (handsetPath == nullptr || handsetPath[0] == 0) return std::nullopt;
    std::optional<std::string> path = utf16ToUtf8(std::u16string_view(handsetPath, wideLength(handsetPath)));
    if (!path) return std::nullopt;
    for (char& byte : *path) {
        if (byte == '\\') byte = '/';
    }
    return path;
}

}  // namespace platform
