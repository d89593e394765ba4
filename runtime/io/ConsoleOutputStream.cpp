/*
 * Prints bytes to stdout or stderr, picked again at each byte; a range goes through the
 * single-byte write, a null array prints nothing, and close only calls flush.
 */
#include "runtime/io/ConsoleOutputStream.h"

#include <cstdio>

ConsoleOutputStream::ConsoleOutputStream(Target target) : target_(target) {}

void ConsoleOutputStream::close() {
    flush();
}

void ConsoleOutputStream::write(int32_t value) {
    std::FILE* file = target_ == Target::StandardOutput ? stdout : stderr;
    std::fprintf(file, "%c", static_cast<char>(value & 0xFF));
}

void ConsoleOutputStream::write(ByteArrayRef b, int32_t off, int32_t len) {
    if (!b) return;
    for (int32_t i = 0; i < len; ++i)
        write((*b)[off + i]);
}
