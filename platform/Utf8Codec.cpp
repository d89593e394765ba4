#include "platform/Utf8Codec.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A host byte that is not part of well-formed UTF-8 travels as this plus the byte.
constexpr char32_t kEscapedByteBase = 0xDC00;

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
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

void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        out += static_cast<char16_t>(codePoint);
    }
}

// The code point of the UTF-16 unit at text[index], joined with the next unit when the two form a
// pair (index then moves onto the low half); nothing for an unpaired surrogate.
std::optional<char32_t> decodeUtf16(std::u16string_view text, size_t& index) {
    char32_t unit = text[index];
    if (isHighSurrogate(unit) && index + 1 < text.size() && isLowSurrogate(text[index + 1])) {
        char32_t low = text[++index];
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    if (isHighSurrogate(unit) || isLowSurrogate(unit)) return std::nullopt;
    return unit;
}

// Decodes one code point starting at text[position] and moves position past the bytes it used:
// the whole sequence when well-formed, otherwise up to the first byte that cannot continue it.
// Nothing for a malformed sequence (a stray continuation byte, a byte that cannot lead, a missing
// or bad continuation byte, an overlong form, a surrogate or a value above U+10FFFF).
std::optional<char32_t> decodeUtf8(std::string_view text, size_t& position) {
    auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (position >= text.size() || !isContinuation(static_cast<unsigned char>(text[position]))) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[position++]) & 0x3F);
    }
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return std::nullopt;
    return codePoint;
}

}  // namespace

std::optional<std::string> utf16ToUtf8Strict(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        std::optional<char32_t> codePoint = decodeUtf16(text, index);
        if (!codePoint) return std::nullopt;
        appendUtf8(out, *codePoint);
    }
    return out;
}

std::string utf16ToUtf8Lenient(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index)
        appendUtf8(out, decodeUtf16(text, index).value_or(kReplacement));
    return out;
}

std::optional<std::u16string> utf8ToUtf16Strict(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t position = 0; position < text.size();) {
        std::optional<char32_t> codePoint = decodeUtf8(text, position);
        if (!codePoint) return std::nullopt;
        appendUtf16(out, *codePoint);
    }
    return out;
}

std::u16string utf8ToUtf16Lenient(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t position = 0; position < text.size();)
        appendUtf16(out, decodeUtf8(text, position).value_or(kReplacement));
    return out;
}

std::u16string hostBytesToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t position = 0; position < bytes.size();) {
        const size_t start = position;
        if (std::optional<char32_t> codePoint = decodeUtf8(bytes, position)) {
            appendUtf16(out, *codePoint);
        } else {
            // Only the first byte of a malformed sequence is escaped; the next byte starts anew.
            out += static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(bytes[start]));
            position = start + 1;
        }
    }
    return out;
}

std::optional<std::string> utf16ToHostBytes(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        const char32_t unit = text[index];
        if (unit > kEscapedByteBase && unit <= kEscapedByteBase + 0xFF) {
            out += static_cast<char>(unit - kEscapedByteBase);
            continue;
        }
        std::optional<char32_t> codePoint = decodeUtf16(text, index);
        if (!codePoint) return std::nullopt;
        appendUtf8(out, *codePoint);
    }
    return out;
}

std::string escapedForMessage(std::string_view bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    auto escapeByte = [&](unsigned char byte) {
        out.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0x0F]);
    };
    for (size_t position = 0; position < bytes.size();) {
        const size_t start = position;
        const std::optional<char32_t> codePoint = decodeUtf8(bytes, position);
        if (!codePoint) {
            escapeByte(static_cast<unsigned char>(bytes[start]));
            position = start + 1;
        } else if (*codePoint == U'\\' || *codePoint == U'"') {
            out.append(1, '\\').append(1, static_cast<char>(*codePoint));
        } else if (*codePoint < 0x20 || (*codePoint >= 0x7F && *codePoint < 0xA0)) {
            for (size_t i = start; i < position; ++i)
                escapeByte(static_cast<unsigned char>(bytes[i]));
        } else {
            out.append(bytes.substr(start, position - start));
        }
    }
    return out;
}

}  // namespace platform
