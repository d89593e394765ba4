/*
 * Composes texts in one shared StringBuffer: a setter replaces its content, then the fill
 * functions put arguments in place of numbered placeholders such as {0}. The same buffer is used
 * each time, so a result must be taken out before the next setter, escape decoding or hyphen
 * function overwrites it. initStatics must come first; without a buffer the setters and fill
 * functions answer null.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"

#include <string>
#include <utility>

#include "cpp/defaultpkg/AppNorvikVesk/core/TextEscapes.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "runtime/lang/Integer.h"

namespace TextBuffer {

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    statics().textBuffer = makeRef<StringBuffer>(TEXT_BUFFER_CAPACITY);
    statics().hexDigitBuffer = makeRef<StringBuffer>(HEX_DIGIT_BUFFER_CAPACITY);
}

void releaseStatics() {
    statics().textBuffer = nullptr;
    statics().hexDigitBuffer = nullptr;
}

}  // namespace TextBuffer

namespace {

// A placeholder holds at most two digits, so its closing brace is at most three places on.
constexpr int32_t MAX_CLOSING_OFFSET = 3;

bool isDecimalDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// When a placeholder starts at i, its number and the position of its closing brace.
bool placeholderAt(const StringBuffer& buffer, int32_t i, int32_t& number, int32_t& closing) {
    // "{12}" gives number 12 with the brace at i + 3, "{}" counts as number 0, and "{123}" is
    // rejected because its brace lies too far on. The outputs hold a result only when the answer
    // is true, and i must be below the length.
    const int32_t length = buffer.length();
    if (buffer.charAt(i) != u'{') return false;
    number = 0;
    int32_t j = i + 1;
    while (j < length && j <= i + MAX_CLOSING_OFFSET && isDecimalDigit(buffer.charAt(j))) {
        number = number * 10 + (buffer.charAt(j) - u'0');
        ++j;
    }
    if (j >= length || j > i + MAX_CLOSING_OFFSET || buffer.charAt(j) != u'}') return false;
    closing = j;
    return true;
}

// Replaces the characters from..to (both included) by the text.
void replaceRange(StringBuffer& buffer, int32_t from, int32_t to, const StringRef& text) {
    // The tail is copied first because cutting the buffer drops it. For "a{0}b", from 1 to 3, the
    // tail is "b". A null text simply removes the range.
    std::u16string tail(buffer.chars() + to + 1, static_cast<size_t>(buffer.length() - to - 1));
    buffer.setLength(from);
    if (text) buffer.appendChars(text->chars(), text->length());
    buffer.appendChars(tail.data(), static_cast<int32_t>(tail.size()));
}

// Puts a text produced elsewhere into the TextBuffer and answers it.
StringRef keepInTextBuffer(StringRef text) {
    // The text is answered even when there is no buffer to copy it into.
    textBufferSet(text);
    return text;
}

}  // namespace

Ref<StringBuffer> textBuffer() {
    return TextBuffer::statics().textBuffer;
}

Ref<StringBuffer> textBufferSet(StringRef text) {
    Ref<StringBuffer> buffer = textBuffer();
    if (!buffer) return nullptr;
    buffer->setLength(0);
    // A null text leaves the buffer empty.
    if (text) buffer->appendChars(text->chars(), text->length());
    return buffer;
}

Ref<StringBuffer> textBufferSetNumber(int32_t value) {
    Ref<StringBuffer> buffer = textBuffer();
    if (!buffer) return nullptr;
    buffer->setLength(0);
    buffer->appendInt(value);
    return buffer;
}

Ref<StringBuffer> textBufferSetText(int32_t id) {
    return textBufferSet(getText(id));
}

void substituteArgument(const Ref<StringBuffer>& buffer, int32_t n, StringRef text) {
    if (!buffer) return;
    const int32_t insertedLength = text ? text->length() : 0;
    int32_t i = 0;
    // The length is read again each round because replacements change it.
    while (i < buffer->length()) {
        int32_t number = 0;
        int32_t closing = 0;
        if (placeholderAt(*buffer, i, number, closing) && number == n) {
            replaceRange(*buffer, i, closing, text);
            // Skips the inserted text, so placeholders inside an argument are not expanded.
            // Without this, replacing {0} by a text that starts with "{0}" would never end.
            i += insertedLength;
        } else {
            ++i;
        }
    }
}

// Answers the buffer it was given so that calls can be chained for several arguments.
Ref<StringBuffer> substituteNumber(Ref<StringBuffer> buffer, int32_t n, int32_t value) {
    substituteArgument(buffer, n, Integer::toString(value));
    return buffer;
}

Ref<StringBuffer> textBufferFill(StringRef text) {
    // Works on what the last setter left in the buffer and fills every {0} in it.
    Ref<StringBuffer> buffer = textBuffer();
    substituteArgument(buffer, 0, std::move(text));
    return buffer;
}

Ref<StringBuffer> textBufferFillNumber(int32_t value) {
    Ref<StringBuffer> buffer = textBuffer();
    substituteArgument(buffer, 0, Integer::toString(value));
    return buffer;
}

StringRef decodeBraceEscapes(StringRef text) {
    return keepInTextBuffer(TextEscapes::decodeBraceEscapes(std::move(text)));
}

StringRef markSoftHyphens(StringRef text) {
    return keepInTextBuffer(TextEscapes::markSoftHyphens(std::move(text)));
}

StringRef stripSoftHyphens(StringRef text) {
    // Empties the buffer to collect the kept characters. A null text therefore gives an empty
    // string, and without a buffer the text comes back unchanged.
    Ref<StringBuffer> buffer = textBufferSet(nullptr);
    if (!buffer) return text;
    if (text) {
        for (int32_t i = 0; i < text->length(); ++i) {
            if (text->charAt(i) != TextEscapes::SOFT_HYPHEN) buffer->appendChar(text->charAt(i));
        }
    }
    return buffer->toString();
}
