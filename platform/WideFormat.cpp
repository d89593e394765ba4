// wsprintfW: the small formatter of the handset's window library, for UTF-16 text.
#include <cstdarg>
#include <string>

#include "platform/Windows.h"

namespace {

// The handset's formatter never writes more than this many characters, terminator included.
constexpr size_t kMaxOutput = 1024;

// Takes the magnitude in `value` and the sign apart from it. With 42, negative and width 6, the
// result is "-42   " left-aligned, "-00042" zero-padded and "   -42" otherwise. A number longer
// than the width is written whole.
void appendNumber(std::u16string& out, unsigned long long value, unsigned base, bool upper, bool negative,
                  size_t width, bool zeroPad, bool leftAlign) {
    std::u16string digits;
    // The loop runs at least once, so zero comes out as "0" and not as empty text.
    do {
        unsigned digit = static_cast<unsigned>(value % base);
        // Division yields the lowest digit first, so each new digit goes in front of the ones
        // already found.
        digits.insert(digits.begin(),
                      static_cast<char16_t>(digit < 10 ? u'0' + digit : (upper ? u'A' : u'a') + digit - 10));
        value /= base;
    } while (value != 0);
    // The sign counts toward the width.
    size_t length = digits.size() + (negative ? 1 : 0);
    size_t padding = width > length ? width - length : 0;
    // Tested before zero padding, so '-' wins when both flags are given; zeros after the digits
    // would change the number.
    if (leftAlign) {
        if (negative) out += u'-';
        out += digits;
        out.append(padding, u' ');
    } else if (zeroPad) {
        if (negative) out += u'-';
        out.append(padding, u'0');
        out += digits;
    } else {
        out.append(padding, u' ');
        if (negative) out += u'-';
        out += digits;
    }
}

// Pads with spaces only: the zero flag has no effect on %s and %c.
void appendText(std::u16string& out, const std::u16string& text, size_t width, bool leftAlign) {
    size_t padding = width > text.size() ? width - text.size() : 0;
    if (!leftAlign) out.append(padding, u' ');
    out += text;
    if (leftAlign) out.append(padding, u' ');
}

}  // namespace

// The whole text is built in `out` first and copied at the end. No buffer size is passed, so the
// caller must have room for the text and its terminator, up to kMaxOutput units. A null argument
// answers 0 and leaves the buffer untouched.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    if (buffer == nullptr || format == nullptr) return 0;
    std::u16string out;
    va_list arguments;
    va_start(arguments, format);
    for (const char16_t* cursor = format; *cursor != 0; ++cursor) {
        if (*cursor != u'%') {
            out += *cursor;
            continue;
        }
        ++cursor;
        bool leftAlign = false, zeroPad = false, isLong = false;
        // Takes the flags in any order. It also swallows leading zeros, so in "%08d" the 0 is a
        // flag and the width is 8.
        for (; *cursor == u'-' || *cursor == u'0'; ++cursor) {
            if (*cursor == u'-') leftAlign = true;
            if (*cursor == u'0') zeroPad = true;
        }
        size_t width = 0;
        for (; *cursor >= u'0' && *cursor <= u'9'; ++cursor)
            width = width * 10 + static_cast<size_t>(*cursor - u'0');
        if (*cursor == u'l') {
            isLong = true;
            ++cursor;
        }
        (void)isLong;  // long and int are both 32 bits on the handset
        switch (*cursor) {
            case u's': {
                const char16_t* text = va_arg(arguments, const char16_t*);
                appendText(out, text != nullptr ? std::u16string(text) : std::u16string(u"(null)"), width,
                           leftAlign);
                break;
            }
            case u'c':
                appendText(out, std::u16string(1, static_cast<char16_t>(va_arg(arguments, int))), width,
                           leftAlign);
                break;
            case u'd':
            case u'i': {
                // Widened before the negation below, because -2147483648 has no positive
                // counterpart in 32 bits.
                long long value = va_arg(arguments, int);
                appendNumber(out, static_cast<unsigned long long>(value < 0 ? -value : value), 10, false,
                             value < 0, width, zeroPad, leftAlign);
                break;
            }
            case u'u':
                appendNumber(out, va_arg(arguments, unsigned), 10, false, false, width, zeroPad, leftAlign);
                break;
            case u'x':
            case u'X':
                appendNumber(out, va_arg(arguments, unsigned), 16, *cursor == u'X', false, width, zeroPad,
                             leftAlign);
                break;
            case u'%':
                out += u'%';
                break;
            case 0:
                // Steps back so that the loop's own increment lands on the terminator; without
                // this the scan would run past the end of the format. Nothing is written for that
                // '%'.
                --cursor;  // a lone '%' at the end
                break;
            default:
                // An unknown conversion is echoed without its flags and width, and takes no
                // argument: "%5q" gives "%q".
                out += u'%';
                out += *cursor;
                break;
        }
    }
    va_end(arguments);
    // Cuts the finished text to 1023 units, which leaves room for the terminator; copy() does not
    // write one.
    if (out.size() > kMaxOutput - 1) out.resize(kMaxOutput - 1);
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}
