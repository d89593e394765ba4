// Reads big-endian numbers and UTF texts from a wrapped input stream. The typed readers do not
// look for the end of the data: a -1 from the wrapped stream enters as the byte 0xFF.
#pragma once

#include "runtime/io/DataInput.h"
#include "runtime/io/InputStream.h"

class DataInputStream : public InputStream, public DataInput {
public:
    // Takes over the wrapped stream.
    explicit DataInputStream(InputStreamRef in);
    // Closes the wrapped stream when it is still held.
    ~DataInputStream() override;

    // The stream operations are those of the wrapped stream.
    int32_t available() override;
    void close() override;
    int32_t read() override;
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override;
    int32_t read(ByteArrayRef b) override;
    int64_t skip(int64_t n) override;

    bool readBoolean() override;
    int8_t readByte() override;
    char16_t readChar() override;
    int32_t readFullyRange(ByteArrayRef b, int32_t off, int32_t len) override;
    int32_t readFully(ByteArrayRef b) override;
    int32_t readInt() override;
    int64_t readLong() override;
    int16_t readShort() override;
    int32_t readUnsignedByte() override;
    int32_t readUnsignedShort() override;
    // A 16-bit byte count, then the text's code units in the UTF form of data streams.
    StringRef readUTF() override;
    // The text of a UTF form whose byte count (at most 65535) has been read already, for a reader
    // that checks the count against its data before anything is allocated for it.
    StringRef readUTFBytes(int32_t count);
    int32_t skipBytes(int32_t n) override;

private:
    InputStreamRef in_;
};
