/*
 * Turns the bytes of one wrapped stream into typed values by building wide readers on narrow ones.
 * The plain stream calls forward to in_ and answer 0 or -1 once close() has cleared it. Numbers
 * pull single bytes through readUnsignedByte(), high byte first, while a text fetches its encoded
 * bytes with one array read and is decoded in memory. Reads move the wrapped stream's position, so
 * values must be read in the order they were written.
 */
#include "runtime/io/DataInputStream.h"

#include <algorithm>
#include <string>
#include <utility>

#include "runtime/lang/String.h"

DataInputStream::DataInputStream(InputStreamRef in) : in_(std::move(in)) {}

DataInputStream::~DataInputStream() {
    // An earlier close() leaves in_ empty, so the wrapped stream is not closed a second time.
    if (in_) close();
}

int32_t DataInputStream::available() {
    return in_ ? in_->available() : 0;
}

void DataInputStream::close() {
    if (!in_) return;
    in_->close();
    in_.clear();
}

int32_t DataInputStream::read() {
    return in_ ? in_->read() : -1;
}

int32_t DataInputStream::read(ByteArrayRef b, int32_t off, int32_t len) {
    return in_ ? in_->read(std::move(b), off, len) : -1;
}

int32_t DataInputStream::read(ByteArrayRef b) {
    // The length has to be taken before b is moved from.
    int32_t length = b ? b->length() : 0;
    return read(std::move(b), 0, length);
}

int64_t DataInputStream::skip(int64_t n) {
    return in_ ? in_->skip(n) : 0;
}

bool DataInputStream::readBoolean() {
    return read() != 0;
}

int8_t DataInputStream::readByte() {
    return static_cast<int8_t>(read());
}

int32_t DataInputStream::readUnsignedByte() {
    // The mask keeps the result in 0 to 255, so the OR in the wider readers cannot fill the higher
    // bits with a sign.
    return read() & 0xFF;
}

int16_t DataInputStream::readShort() {
    // The cast brings the sign back: bytes FF FE give 65534, which becomes -2.
    return static_cast<int16_t>(readUnsignedShort());
}

char16_t DataInputStream::readChar() {
    return static_cast<char16_t>(readUnsignedShort());
}

int32_t DataInputStream::readUnsignedShort() {
    // The high byte is read in its own statement because the operands of | may be evaluated in
    // either order.
    int32_t high = readUnsignedByte();
    return high << 8 | readUnsignedByte();
}

int32_t DataInputStream::readInt() {
    // Unsigned, so that shifting a set top bit out or into the sign position is well defined.
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint32_t>(readUnsignedByte());
    return static_cast<int32_t>(value);
}

int64_t DataInputStream::readLong() {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | static_cast<uint64_t>(readUnsignedByte());
    return static_cast<int64_t>(value);
}

int32_t DataInputStream::readFullyRange(ByteArrayRef b, int32_t off, int32_t len) {
    return read(std::move(b), off, len);
}

int32_t DataInputStream::readFully(ByteArrayRef b) {
    int32_t length = b ? b->length() : 0;
    return readFullyRange(std::move(b), 0, length);
}

StringRef DataInputStream::readUTF() {
    return readUTFBytes(readUnsignedShort());
}

StringRef DataInputStream::readUTFBytes(int32_t count) {
    if (count <= 0) return makeRef<String>(u"");
    // Bytes that the stream does not deliver stay 0 and decode as code unit 0.
    ByteArrayRef bytes = makeRef<ByteArray>(count);
    // An answer of -1 becomes 0: the loop is then skipped and the text is count zero units.
    const int32_t delivered = std::max(read(bytes), 0);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes->data());

    std::u16string units;
    units.reserve(static_cast<size_t>(count));
    int32_t i = 0;
    // A group may start inside the delivered bytes and end beyond them. With count 10, delivered 4
    // and a two-byte lead at index 3, i ends at 5 and the padding below adds 5 units.
    while (i < delivered) {
        uint32_t lead = data[i];
        if (lead < 0x80) {
            units.push_back(static_cast<char16_t>(lead));
            i += 1;
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            // A group cut off by the end of the count ends the text; nothing past it is read.
            if (i + 2 > count) break;
            // Bytes C3 A9 give 3 << 6 | 0x29, which is 0xE9.
            units.push_back(static_cast<char16_t>((lead & 0x1F) << 6 | (data[i + 1] & 0x3F)));
            i += 2;
        } else {
            if (i + 3 > count) break;
            // Bytes E2 82 AC give 0x2000 | 0x80 | 0x2C, which is 0x20AC.
            units.push_back(static_cast<char16_t>((lead & 0x0F) << 12 | (data[i + 1] & 0x3F) << 6 |
                                                  (data[i + 2] & 0x3F)));
            i += 3;
        }
    }
    // The zeros that stand in for undelivered bytes are one code unit 0 each: a cut text gets
    // them at once rather than one by one.
    if (i >= delivered && i < count) units.append(static_cast<size_t>(count - i), u'\0');
    return makeRef<String>(units.data(), static_cast<int32_t>(units.size()));
}

int32_t DataInputStream::skipBytes(int32_t n) {
    return static_cast<int32_t>(skip(n));
}
