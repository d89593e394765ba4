/*
 * Composes text in a fixed array and copies it into one reused String on publish. Each append ends
 * in appendChar, which alone enforces the size limit, and clear resets just the length, so the
 * String keeps its last published text meanwhile.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/ComposedText.h"

ComposedText::ComposedText() : shown_(String::withRoom(ROOM)) {}

ComposedText& ComposedText::clear() {
    length_ = 0;
    return *this;
}

ComposedText& ComposedText::append(const StringRef& text) {
    if (text) append(text->view());
    return *this;
}

ComposedText& ComposedText::append(std::u16string_view units) {
    for (char16_t unit : units)
        appendChar(unit);
    return *this;
}

ComposedText& ComposedText::appendChar(char16_t unit) {
    if (length_ < ROOM) units_[static_cast<size_t>(length_++)] = unit;
    return *this;
}

ComposedText& ComposedText::appendNumber(int32_t value) {
    // Digits of the magnitude, taken as unsigned so that the most negative int has one too.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // Ten places hold the largest magnitude, 2147483648. Digits arrive lowest first and are
    // appended backwards; the do loop gives 0 its one digit.
    std::array<char16_t, 10> digits{};
    size_t count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) appendChar(u'-');
    while (count > 0)
        appendChar(digits[--count]);
    return *this;
}

ComposedText& ComposedText::appendFilled(const StringRef& text, int32_t n, int32_t value) {
    if (!text) return *this;
    const std::u16string_view units = text->view();
    for (size_t i = 0; i < units.size(); ++i) {
        size_t j = i + 1;
        int32_t number = 0;
        if (units[i] == u'{') {
            // At most two digits are read, so {123} finds no closing brace in time and is copied
            // as it stands, one unit at a time.
            while (j < units.size() && j <= i + 2 && units[j] >= u'0' && units[j] <= u'9')
                number = number * 10 + (units[j++] - u'0');
        }
        if (units[i] == u'{' && j < units.size() && units[j] == u'}' && number == n) {
            appendNumber(value);
            i = j;
        } else {
            appendChar(units[i]);
        }
    }
    return *this;
}

const StringRef& ComposedText::publish() {
    shown_->rewrite(units());
    return shown_;
}
