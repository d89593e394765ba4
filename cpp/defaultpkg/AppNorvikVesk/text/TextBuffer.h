// The shared TextBuffer in which painters compose texts, and the text operations over it:
// setting it from a String, a number or a text id, filling numbered placeholders "{n}", and the
// escape and soft-hyphen passes that leave their result in it.
//
// decodeBraceEscapes, markSoftHyphens and stripSoftHyphens overwrite the TextBuffer: a caller that
// is composing a text in it takes its String out first.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

namespace TextBuffer {

inline constexpr int32_t TEXT_BUFFER_CAPACITY = 1000;
inline constexpr int32_t HEX_DIGIT_BUFFER_CAPACITY = 32;

struct Statics {
    Ref<StringBuffer> textBuffer;
    Ref<StringBuffer> hexDigitBuffer;
};

Statics& statics();

// Creates the two buffers.
void initStatics();
void releaseStatics();

}  // namespace TextBuffer

// The shared TextBuffer (null before initStatics).
Ref<StringBuffer> textBuffer();

// Empties the TextBuffer and appends the String unless it is null.
Ref<StringBuffer> textBufferSet(StringRef text);
// Empties the TextBuffer and appends the decimal text of the number.
Ref<StringBuffer> textBufferSetNumber(int32_t value);
// textBufferSet(getText(id)).
Ref<StringBuffer> textBufferSetText(int32_t id);

// Replaces every placeholder of number n in the buffer by the String. A placeholder is '{', at
// most two decimal digits (none reads as 0) and '}'. Inserted text is not scanned again. A null
// String counts as empty.
void substituteArgument(const Ref<StringBuffer>& buffer, int32_t n, StringRef text);
// substituteArgument with the decimal text of the number; answers the buffer.
Ref<StringBuffer> substituteNumber(Ref<StringBuffer> buffer, int32_t n, int32_t value);
// Placeholder 0 of the TextBuffer.
Ref<StringBuffer> textBufferFill(StringRef text);
Ref<StringBuffer> textBufferFillNumber(int32_t value);

// The text with each "{uXXXX}" decoded; the TextBuffer holds the result.
StringRef decodeBraceEscapes(StringRef text);
// The text with each "{-}" replaced by a soft hyphen; the TextBuffer holds the result.
StringRef markSoftHyphens(StringRef text);
// The text without any soft hyphen; the TextBuffer holds the result.
StringRef stripSoftHyphens(StringRef text);
