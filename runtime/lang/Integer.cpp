#include "runtime/lang/Integer.h"

namespace {

// The digit value of a code unit: '0'-'9', then letters of either case as 10 to 35, else 0.
uint32_t digitValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'z') return unit - u'a' + 10u;
    if (unit >= u'A' && unit <= u'Z') return unit - u'A' + 10u;
    return 0;
}

}  // namespace

namespace Integer {

int32_t parseInt(StringRef text, int32_t radix) {
    if (!text) return 0;
    const char16_t* units = text->chars();
    int32_t length = text->length();
    bool negative = length > 0 && units[0] == u'-';
    // Unsigned arithmetic: the value wraps the way 32-bit two's complement does.
    uint32_t value = 0;
    for (int32_t i = negative ? 1 : 0; i < length; ++i) {
        value = value * static_cast<uint32_t>(radix) + digitValue(units[i]);
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

int16_t parseIntHex(StringRef text) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(parseInt(std::move(text), 16))));
}

StringRef toString(int32_t value) {
    char16_t digits[12];
    int position = 12;
    // Work on the magnitude as unsigned so that the smallest value has one too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[--position] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[--position] = u'-';
    return makeRef<String>(digits + position, 12 - position);
}

}  // namespace Integer
