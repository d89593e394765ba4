/*
 * Finds the three-character brace codes in a text and works out tab stops as tenths of the screen
 * width. scanAlignment leaves its result in the currentAlignment of TextLayout, where the line
 * drawing reads it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextMarkup.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"

namespace TextMarkup {

int32_t tabStep() {
    return layoutMetrics.screenWidth / 10;
}

int32_t nextTabStop(int32_t x) {
    const int32_t step = tabStep();
    if (step <= 0) return x;
    // A stop lies strictly to the right of x: with a step of 24, both 48 and 50 move to 72.
    return step * (x / step + 1);
}

}  // namespace TextMarkup

using namespace TextMarkup;

void scanAlignment(const StringRef& text, int32_t n) {
    char16_t& alignment = TextLayout::statics().currentAlignment;
    alignment = 0;
    if (!text) return;
    if (n >= text->length()) n = text->length() - 1;
    // Walking backwards finds the nearest alignment code before n within the same paragraph; a
    // negative n leaves 0.
    for (int32_t p = n; p >= 0; --p) {
        const char16_t c = text->charAt(p);
        if (c == PARAGRAPH_END) return;
        if (c != GROUP_CLOSE || p < 2 || text->charAt(p - 2) != GROUP_OPEN) continue;
        const char16_t letter = text->charAt(p - 1);
        if (letter == CENTRE || letter == INDENT || letter == LEFT) {
            alignment = letter;
            return;
        }
    }
}

int32_t findMarkup(const StringRef& text, char16_t letter, int32_t from, int32_t to) {
    if (!text) return -1;
    if (from < 0) from = 0;
    if (to > text->length()) to = text->length();
    const std::u16string_view chars = text->view();
    size_t found = chars.find(GROUP_OPEN, static_cast<size_t>(from));
    // The bound keeps both reads below inside the range, so a code cut off by the end is not
    // found.
    while (found != std::u16string_view::npos && static_cast<int32_t>(found) < to - 2) {
        const int32_t q = static_cast<int32_t>(found);
        if (chars[q + 1] == letter && chars[q + 2] == GROUP_CLOSE) return q;
        found = chars.find(GROUP_OPEN, found + 3);
    }
    return -1;
}

bool hasSoftBreaks(const StringRef& text) {
    if (!text) return false;
    for (char16_t c : text->view()) {
        if (isSoftBreak(c)) return true;
    }
    return false;
}
