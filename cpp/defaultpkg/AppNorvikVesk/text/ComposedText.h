// A text that a painter composes again in every frame (a number, a time, a count with its label)
// without allocating: the pieces are appended to a fixed buffer, and publish rewrites one String,
// made once, with the result (String::withRoom). The String is the one to hand to drawString and
// the measuring operations; it changes with the next publish, so nobody else keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/lang/String.h"

class ComposedText {
public:
    // The most code units one text holds; what is appended beyond is dropped.
    static constexpr int32_t ROOM = 48;

    // Makes the String once (empty).
    ComposedText();

    ComposedText& clear();
    // Appends the units of a text; a null text appends nothing.
    ComposedText& append(const StringRef& text);
    ComposedText& append(std::u16string_view units);
    ComposedText& appendChar(char16_t unit);
    // The decimal text of the value, with a minus sign when negative.
    ComposedText& appendNumber(int32_t value);
    // The text with each placeholder of number n ('{', at most two digits, '}'; none reads as 0)
    // replaced by the decimal text of the value, as substituteNumber fills the TextBuffer.
    ComposedText& appendFilled(const StringRef& text, int32_t n, int32_t value);

    // Rewrites the String with what was appended since the last clear and answers it.
    const StringRef& publish();
    // The String as last published.
    const StringRef& text() const { return shown_; }
    // What was appended since the last clear.
    std::u16string_view units() const { return {units_.data(), static_cast<size_t>(length_)}; }

private:
    std::array<char16_t, ROOM> units_{};
    int32_t length_ = 0;
    StringRef shown_;
};
