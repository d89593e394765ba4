/*
 * Marking does nothing by default, and a whole-array read becomes a ranged read.
 */
#include "runtime/io/InputStream.h"

#include <utility>

void InputStream::mark(int32_t) {}

bool InputStream::markSupported() {
    return false;
}

int32_t InputStream::read(ByteArrayRef b) {
    // A null array gives length 0; b is moved away below.
    int32_t length = b ? b->length() : 0;
    return read(std::move(b), 0, length);
}

void InputStream::reset() {}
