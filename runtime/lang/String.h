// Immutable UTF-16 text with a cached hash. Every String holds a block of length() + 1 code units
// whose last unit is 0, the empty String included; searches that walk the text stop at the first
// code unit 0, as the rest of the program expects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"

class String final : public Object {
public:
    // The code units before the terminating 0 (a null pointer gives the empty String).
    explicit String(const char16_t* text);
    // Exactly `length` code units from `units` (embedded zeros included).
    String(const char16_t* units, int32_t length);
    ~String() override;

    // The text of every code unit of the array (none for a null array).
    static StringRef fromCharArray(CharArrayRef chars);
    // The first `count` bytes of a byte array, each sign-extended to a code unit (0x80-0xFF give
    // 0xFF80-0xFFFF). The count is kept inside the array.
    static StringRef fromByteArray(ArrayRef bytes, int32_t count);
    static StringRef valueOfChar(char16_t unit);

    // A String with room for `capacity` code units whose owner rewrites its text in place: the
    // numbers and times that the painters show every frame change this way without allocating.
    // It starts empty. Every holder sees a rewrite, so only its owner keeps it.
    static StringRef withRoom(int32_t capacity);
    // Replaces the text of a String made by withRoom. False, changing nothing, when the text is
    // longer than its room or the String was made otherwise.
    bool rewrite(std::u16string_view text);

    // Conveniences for our own code and tests: text from UTF-8 (ASCII included) or UTF-16, and
    // back. Malformed UTF-8 sequences become U+FFFD.
    static StringRef fromUtf8(std::string_view text);
    static StringRef fromUtf16(std::u16string_view text);
    std::u16string toU16String() const;
    std::string toUtf8() const;

    bool equals(ObjectRef other) override;
    bool instanceOf(TypeId id) override;
    int32_t hashCode() override;
    void* castTo(TypeId id) override;

    bool equalsLiteral(const char16_t* text);
    bool equalsString(StringRef other);

    int32_t indexOfChar(char16_t unit);
    int32_t indexOf(StringRef needle);
    int32_t indexOfFrom(StringRef needle, int32_t start);
    // Position of the heading markup "{h}", or -1.
    int32_t indexOfHMarkup();
    bool startsWith(StringRef prefix);

    StringRef substring(int32_t begin);
    StringRef substringRange(int32_t begin, int32_t end);
    StringRef trim();

    int32_t length() const { return length_; }
    // The code units, followed by a terminating 0.
    const char16_t* chars() const { return chars_; }
    char16_t charAt(int32_t index) const { return chars_[index]; }
    std::u16string_view view() const { return {chars_, static_cast<size_t>(length_)}; }

private:
    int32_t length_ = 0;
    char16_t* chars_ = nullptr;
    int32_t hash_ = 0;
    int32_t room_ = -1;  // code units a rewrite may hold; -1 for a String that never changes
};

// UTF-8 text of a possibly null reference ("" for null); handy in tests and messages.
std::string toUtf8(const StringRef& text);
