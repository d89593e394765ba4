/*
 * Measures text with the shared system font: the width methods check their range where they take
 * one, then meet in unitsWidth.
 */
#include "host/graphics/Font.h"

#include "host/graphics/SystemFont.h"

Font::Font(int32_t face, int32_t style, int32_t size)
    : face_(face), style_(style), size_(size), fontHandle_(sharedSystemFont()) {}

Ref<Font> Font::getFont(int32_t face, int32_t style, int32_t size) {
    return makeRef<Font>(face, style, size);
}

Ref<Font> Font::getDefaultFont() {
    return getFont(0, 0, 0);
}

int32_t Font::unitsWidth(const char16_t* characters, int32_t length) {
    return measureSystemText(characters, length);
}

// The parameter's own address serves as a text of one code unit.
int32_t Font::charWidth(char16_t character) {
    return unitsWidth(&character, 1);
}

int32_t Font::charsWidth(CharArrayRef characters, int32_t offset, int32_t length) {
    if (!characters || !characters->containsRange(offset, length)) return 0;
    return unitsWidth(characters->data() + offset, length);
}

int32_t Font::substringWidth(StringRef text, int32_t offset, int32_t length) {
    // The sum is made in 64 bits, because offset 0x7FFFFFFF plus length 1 would overflow 32 bits.
    if (!text || offset < 0 || length < 0 || int64_t{offset} + length > text->length()) return 0;
    return unitsWidth(text->chars() + offset, length);
}
