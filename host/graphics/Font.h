// A font of the handset profile: face, style and size over the one system font of the run. Every
// Font measures and draws with the same shared platform font, whatever its face, style and size.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class Font final : public Object {
public:
    Font(int32_t face, int32_t style, int32_t size);

    // A new Font every call; the first call creates the shared system font.
    static Ref<Font> getFont(int32_t face, int32_t style, int32_t size);
    static Ref<Font> getDefaultFont();

    // Widths in pixels. Offsets and lengths outside the text, and null texts, measure 0.
    int32_t charWidth(char16_t character);
    int32_t charsWidth(CharArrayRef characters, int32_t offset, int32_t length);
    int32_t substringWidth(StringRef text, int32_t offset, int32_t length);
    // Width of `length` code units at `characters` (none when length <= 0).
    int32_t unitsWidth(const char16_t* characters, int32_t length);

    int32_t face() const { return face_; }
    int32_t style() const { return style_; }
    int32_t size() const { return size_; }
    // The shared system font (null when the platform could not create one).
    HFONT fontHandle() const { return fontHandle_; }

private:
    int32_t face_;
    int32_t style_;
    int32_t size_;
    HFONT fontHandle_;
};
