/*
 * Breaks typed values into single bytes and passes them, high byte first, to one wrapped stream.
 * The typed writers end in write(int32_t), which drops its byte once close() has cleared out_.
 * Nothing is buffered here, so bytes reach the wrapped stream in call order.
 */
#include "runtime/io/DataOutputStream.h"

#include <utility>

#include "runtime/io/ModifiedUtf8.h"
#include "runtime/lang/String.h"

DataOutputStream::DataOutputStream(OutputStreamRef out) : out_(std::move(out)) {}

DataOutputStream::~DataOutputStream() {
    if (out_) close();
}

void DataOutputStream::close() {
    if (!out_) return;
    // Flushed first, while the wrapped stream can still pass on what it holds; clearing out_
    // afterwards makes a second close() do nothing.
    out_->flush();
    out_->close();
    out_.clear();
}

void DataOutputStream::flush() {
    if (out_) out_->flush();
}

void DataOutputStream::write(int32_t value) {
    if (out_) out_->write(value);
}

void DataOutputStream::write(ByteArrayRef b, int32_t off, int32_t len) {
    if (out_) out_->write(std::move(b), off, len);
}

void DataOutputStream::write(ByteArrayRef b) {
    int32_t length = b ? b->length() : 0;
    write(std::move(b), 0, length);
}

void DataOutputStream::writeBoolean(bool value) {
    write(value ? 1 : 0);
}

void DataOutputStream::writeByte(int32_t value) {
    write(value);
}

void DataOutputStream::writeShort(int32_t value) {
    // The value is passed unmasked, relying on the wrapped stream to keep the low 8 bits, as
    // FileOutputStream does: 0x1234 is sent as 0x12 and then 0x1234, stored as 12 34.
    write(value >> 8);
    write(value);
}

void DataOutputStream::writeChar(int32_t value) {
    writeShort(value);
}

void DataOutputStream::writeInt(int32_t value) {
    write(value >> 24);
    write(value >> 16);
    write(value >> 8);
    write(value);
}

void DataOutputStream::writeLong(int64_t value) {
    // The high half goes first; the second cast keeps just the low 32 bits.
    writeInt(static_cast<int32_t>(value >> 32));
    writeInt(static_cast<int32_t>(value));
}

void DataOutputStream::writeChars(StringRef text) {
    if (!text) return;
    // No count is written, so a reader must know the length by other means: "AB" becomes 00 41 00
    // 42.
    for (char16_t unit : text->view())
        writeChar(unit);
}

bool DataOutputStream::writeUTF(StringRef text) {
    if (!text) return false;
    // The whole text is measured before the first byte goes out, so a refused text leaves the
    // stream untouched.
    const int64_t count = ModifiedUtf8::encodedLength(text->view());
    if (count > ModifiedUtf8::kMaxEncodedLength) return false;
    writeShort(static_cast<int32_t>(count));
    uint8_t bytes[3];
    for (char16_t unit : text->view()) {
        int length = ModifiedUtf8::encode(unit, bytes);
        for (int i = 0; i < length; ++i)
            write(bytes[i]);
    }
    return true;
}
