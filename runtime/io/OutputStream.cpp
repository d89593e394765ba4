/*
 * Flushing does nothing by default; whole-array writes become ranged writes, of length 0 for null.
 */
#include "runtime/io/OutputStream.h"

#include <utility>

void OutputStream::flush() {}

void OutputStream::write(ByteArrayRef b) {
    int32_t length = b ? b->length() : 0;
    write(std::move(b), 0, length);
}
