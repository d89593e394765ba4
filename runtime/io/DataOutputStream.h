// Writes big-endian numbers and UTF texts to a wrapped output stream.
#pragma once

#include "runtime/io/DataOutput.h"
#include "runtime/io/OutputStream.h"

class DataOutputStream : public OutputStream, public DataOutput {
public:
    // Takes over the wrapped stream.
    explicit DataOutputStream(OutputStreamRef out);
    // Flushes and closes the wrapped stream when it is still held.
    ~DataOutputStream() override;

    // The stream operations are those of the wrapped stream.
    void close() override;
    void flush() override;
    void write(int32_t value) override;
    void write(ByteArrayRef b, int32_t off, int32_t len) override;
    void write(ByteArrayRef b) override;

    void writeBoolean(bool value) override;
    void writeByte(int32_t value) override;
    void writeChar(int32_t value) override;
    void writeChars(StringRef text) override;
    void writeInt(int32_t value) override;
    void writeLong(int64_t value) override;
    void writeShort(int32_t value) override;
    // A 16-bit byte count, then the text's code units in the UTF form of data streams. A text
    // whose bytes would not fit the count (over 65535), or a null text, writes nothing and
    // answers false.
    bool writeUTF(StringRef text) override;

private:
    OutputStreamRef out_;
};
