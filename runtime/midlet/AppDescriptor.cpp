#include "runtime/midlet/AppDescriptor.h"

#include <algorithm>

#include "runtime/lang/StringBuffer.h"

namespace {

// Takes the descriptor's characters one byte at a time. Once the input has ended (nothing
// available, or a read that answers -1) it stays ended, so a failing source cannot keep the
// reader going round.
class DescriptorReader {
public:
    explicit DescriptorReader(InputStream& in) : in_(in) {}

    bool atEnd() {
        if (!ended_ && in_.available() <= 0) ended_ = true;
        return ended_;
    }
    // The next character, or -1 at the end of the input.
    int32_t next() {
        if (atEnd()) return -1;
        int32_t byte = in_.read();
        if (byte < 0) {
            ended_ = true;
            return -1;
        }
        // The byte is sign-extended into the code unit: descriptors are written in ASCII.
        return static_cast<char16_t>(static_cast<int16_t>(static_cast<int8_t>(byte)));
    }

private:
    InputStream& in_;
    bool ended_ = false;
};

}  // namespace

int32_t readAppDescriptor(InputStream& in, StringArray& keys, StringArray& values) {
    const int32_t capacity = std::min(keys.elementCount(), values.elementCount());
    DescriptorReader reader(in);
    int32_t count = 0;
    while (count < capacity && !reader.atEnd()) {
        auto key = makeRef<StringBuffer>();
        for (int32_t c = reader.next(); c >= 0 && c != u':'; c = reader.next()) {
            key->appendChar(static_cast<char16_t>(c));
        }
        // A key without its colon, or a colon as the last byte, adds nothing.
        if (reader.atEnd()) break;

        auto value = makeRef<StringBuffer>();
        for (int32_t c = reader.next(); c >= 0 && c != u'\r' && c != u'\n'; c = reader.next()) {
            value->appendChar(static_cast<char16_t>(c));
        }
        keys[count] = key->toString()->trim();
        values[count] = value->toString()->trim();
        ++count;
    }
    return count;
}
