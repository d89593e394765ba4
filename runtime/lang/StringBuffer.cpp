/*
 * Keeps UTF-16 text in one calloc block whose first count_ units are the text. Appends lead to
 * appendChars and inserts to insertChars; both have reserveFor make room before they write, and
 * raise count_ last. Growth moves the text to a new block and frees the old one, so a pointer
 * taken from chars() goes stale when a later call grows the buffer. The text has no terminating 0
 * of its own.
 */
#include "runtime/lang/StringBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "runtime/lang/Integer.h"

namespace {

char16_t* newZeroBlock(int32_t capacity) {
    if (capacity <= 0) return nullptr;
    void* block = std::calloc(static_cast<size_t>(capacity), sizeof(char16_t));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<char16_t*>(block);
}

int32_t terminatedLength(const char16_t* text) {
    int32_t length = 0;
    while (text[length] != 0)
        ++length;
    return length;
}

}  // namespace

StringBuffer::StringBuffer(int32_t capacity) {
    capacity_ = capacity > 0 ? capacity : 0;
    chars_ = newZeroBlock(capacity_);
}

StringBuffer::~StringBuffer() {
    std::free(chars_);
}

StringRef StringBuffer::toString() {
    return makeRef<String>(chars_, count_);
}

void StringBuffer::reserveFor(int32_t extra) {
    int64_t need = int64_t{count_} + extra;
    if (need <= capacity_) return;
    // Doubling, plus the extra units when doubling alone is not enough.
    int64_t grown = int64_t{capacity_} * 2;
    // With 10 of 16 units used, 10 more need 20 and the block grows to 32; 30 more need 40, so it
    // grows to 32 + 30 = 62. A capacity of 0 doubles to 0 and gets its size from this line alone.
    if (grown <= need) grown += extra;
    if (grown > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
    auto newCapacity = static_cast<int32_t>(grown);
    // The new block is obtained before the old one is freed, so a failed allocation throws with
    // the text still intact.
    char16_t* block = newZeroBlock(newCapacity);
    if (count_ > 0) std::memcpy(block, chars_, static_cast<size_t>(count_) * sizeof(char16_t));
    std::free(chars_);
    chars_ = block;
    capacity_ = newCapacity;
}

Ref<StringBuffer> StringBuffer::appendChar(char16_t unit) {
    return appendChars(&unit, 1);
}

Ref<StringBuffer> StringBuffer::appendChars(const char16_t* units, int32_t count) {
    if (count <= 0 || units == nullptr) return self();
    if (int64_t{count_} + count > capacity_ && units >= chars_ && units < chars_ + capacity_) {
        // Growing frees the block these units lie in; copy them out first.
        std::u16string copy(units, static_cast<size_t>(count));
        // The copy lies outside the block, so this second call skips the branch and goes no
        // deeper.
        return appendChars(copy.data(), count);
    }
    reserveFor(count);
    // The units may lie in this block and overlap the target when no growth was needed, which
    // memcpy does not allow.
    std::memmove(chars_ + count_, units, static_cast<size_t>(count) * sizeof(char16_t));
    count_ += count;
    return self();
}

Ref<StringBuffer> StringBuffer::appendLiteral(const char16_t* text) {
    if (text == nullptr) return self();
    return appendChars(text, terminatedLength(text));
}

Ref<StringBuffer> StringBuffer::appendString(StringRef text) {
    if (!text) return appendLiteral(u"null");
    return appendChars(text->chars(), terminatedLength(text->chars()));
}

Ref<StringBuffer> StringBuffer::appendStringBuffer(Ref<StringBuffer> other) {
    if (!other) return appendLiteral(u"null");
    if (other.get() == this) {
        // Growing would free the block being read; copy the text out first.
        std::u16string copy(chars_, static_cast<size_t>(count_));
        return appendChars(copy.data(), static_cast<int32_t>(copy.size()));
    }
    return appendChars(other->chars(), other->length());
}

Ref<StringBuffer> StringBuffer::appendInt(int32_t value) {
    return appendString(Integer::toString(value));
}

Ref<StringBuffer> StringBuffer::appendBoolean(bool value) {
    return appendLiteral(value ? u"true" : u"false");
}

Ref<StringBuffer> StringBuffer::insertChars(int32_t index, const char16_t* units, int32_t count) {
    if (count <= 0 || units == nullptr) return self();
    // Callers keep 0 <= index <= length(); the position is kept inside the text all the same.
    index = std::clamp(index, 0, count_);
    std::u16string inserted(units, static_cast<size_t>(count));  // the units may lie in this block
    reserveFor(count);
    // Inserting 2 units at index 1 of a 4-unit text moves 3 units from position 1 to 3 and leaves
    // 1 and 2 free.
    std::memmove(chars_ + index + count, chars_ + index,
                 static_cast<size_t>(count_ - index) * sizeof(char16_t));
    std::memcpy(chars_ + index, inserted.data(), static_cast<size_t>(count) * sizeof(char16_t));
    count_ += count;
    return self();
}

Ref<StringBuffer> StringBuffer::insertChar(int32_t index, char16_t unit) {
    return insertChars(index, &unit, 1);
}

Ref<StringBuffer> StringBuffer::insertString(int32_t index, StringRef text) {
    if (!text) return insertChars(index, u"null", 4);
    return insertChars(index, text->chars(), text->length());
}

void StringBuffer::setLength(int32_t newLength) {
    if (newLength < 0) return;
    if (newLength > count_) {
        reserveFor(newLength - count_);
        // Units past count_ can be left over from a longer text: "abcd" cut to 2 and lengthened to
        // 4 must end in two zeros, not in "cd".
        std::fill(chars_ + count_, chars_ + newLength, u'\0');
    }
    count_ = newLength;
}
