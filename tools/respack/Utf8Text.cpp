/*
 * Decodes UTF-8 one character at a time, checking each completely before its units are added, and
 * gives up on the whole text at the first malformed one.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace Utf8Text {

std::optional<std::u16string> toUtf16(std::string_view text) {
    std::u16string units;
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        // A character needs extra + 1 bytes: a two-byte lead as the last byte leaves 1, which is
        // not more than 1, and fails before the loop could read past the end.
        if (extra < 0 || lead > 0xF4 || text.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
        // The shifted mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // further bytes.
        uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper part 0x3D gives D83D and whose lower ten bits
            // 0x200 give DE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return units;
}

}  // namespace Utf8Text
