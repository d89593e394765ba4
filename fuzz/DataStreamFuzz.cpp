// Fuzzes the data-stream readers: the input is read as a sequence of typed values chosen by the
// input itself, and every text read is written back with writeUTF and read again, which must
// give the same code units.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/io/DataOutputStream.h"
#include "runtime/lang/String.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Collects written bytes in memory.
class MemoryOutputStream : public OutputStream {
public:
    using OutputStream::write;
    void close() override {}
    void write(int32_t value) override { bytes.push_back(static_cast<uint8_t>(value)); }
    void write(ByteArrayRef b, int32_t off, int32_t len) override {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(b->data());
        bytes.insert(bytes.end(), data + off, data + off + len);
    }
    std::vector<uint8_t> bytes;
};

Ref<DataInputStream> dataInputOver(const uint8_t* data, size_t size) {
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(bytes->data(), data, size);
    return makeRef<DataInputStream>(makeRef<ByteArrayInputStream>(bytes));
}

void checkTextRoundTrip(const StringRef& text) {
    check(static_cast<bool>(text));
    auto sink = makeRef<MemoryOutputStream>();
    auto out = makeRef<DataOutputStream>(sink);
    bool written = out->writeUTF(text);
    check(written);  // a text read from a 16-bit count always fits it again
    auto back = dataInputOver(sink->bytes.data(), sink->bytes.size())->readUTF();
    check(back->view() == text->view());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto in = dataInputOver(data, size);
    auto buffer = makeRef<ByteArray>(64);
    // Every step reads at least one byte, so the loop ends; past the end the readers see 0xFF.
    for (int step = 0; step < 4096 && in->available() > 0; ++step) {
        switch (in->readUnsignedByte() % 12) {
            case 0:
                checkTextRoundTrip(in->readUTF());
                break;
            case 1:
                in->readInt();
                break;
            case 2:
                in->readLong();
                break;
            case 3:
                in->readShort();
                break;
            case 4:
                check(in->readUnsignedShort() <= 0xFFFF);
                break;
            case 5:
                in->readChar();
                break;
            case 6:
                in->readBoolean();
                break;
            case 7:
                in->readByte();
                break;
            case 8: {
                int32_t length = in->readUnsignedByte() % 65;
                int32_t got = in->readFullyRange(buffer, 0, length);
                check(got <= length);
                break;
            }
            case 9:
                check(in->skipBytes(in->readUnsignedByte()) >= 0);
                break;
            case 10:
                check(in->read() <= 255);
                break;
            default:
                check(in->available() >= 0);
                break;
        }
    }
    in->close();
    return 0;
}
