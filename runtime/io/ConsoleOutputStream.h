// A byte sink on the process's standard output or standard error, one character at a time.
#pragma once

#include "runtime/io/OutputStream.h"

class ConsoleOutputStream : public OutputStream {
public:
    enum class Target : uint8_t { StandardOutput = 0, StandardError = 1 };

    explicit ConsoleOutputStream(Target target);

    using OutputStream::write;
    void close() override;
    // Prints the low 8 bits of value as one character.
    void write(int32_t value) override;
    // Prints each byte of the range, in order.
    void write(ByteArrayRef b, int32_t off, int32_t len) override;

private:
    Target target_;
};
