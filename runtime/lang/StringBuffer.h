// Growable UTF-16 text. Appends and inserts return a new counted reference to the same buffer so
// that calls chain; a buffer must therefore be held by a counted reference while it is used.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class StringBuffer final : public Object {
public:
    // An empty buffer whose zero-filled block holds `capacity` code units (none when 0 or less).
    explicit StringBuffer(int32_t capacity = 16);
    ~StringBuffer() override;

    StringRef toString() override;

    Ref<StringBuffer> appendChar(char16_t unit);
    Ref<StringBuffer> appendChars(const char16_t* units, int32_t count);
    // The code units before the terminating 0; nothing for a null pointer.
    Ref<StringBuffer> appendLiteral(const char16_t* text);
    // The String's code units up to its first code unit 0; "null" for a null reference.
    Ref<StringBuffer> appendString(StringRef text);
    Ref<StringBuffer> appendStringBuffer(Ref<StringBuffer> other);
    Ref<StringBuffer> appendInt(int32_t value);
    Ref<StringBuffer> appendBoolean(bool value);

    // Inserts before position `index` (kept within 0 to length()); nothing when count <= 0.
    Ref<StringBuffer> insertChars(int32_t index, const char16_t* units, int32_t count);
    Ref<StringBuffer> insertChar(int32_t index, char16_t unit);
    Ref<StringBuffer> insertString(int32_t index, StringRef text);

    // Shortens the text, or lengthens it with zero code units; 0 keeps the block for reuse.
    void setLength(int32_t newLength);

    int32_t length() const { return count_; }
    int32_t capacity() const { return capacity_; }
    const char16_t* chars() const { return chars_; }
    char16_t charAt(int32_t index) const { return chars_[index]; }

private:
    // Makes room for `extra` more code units, doubling the block as needed.
    void reserveFor(int32_t extra);
    Ref<StringBuffer> self() { return Ref<StringBuffer>(this); }

    int32_t count_ = 0;
    int32_t capacity_ = 0;
    char16_t* chars_ = nullptr;
};
