// Fuzzes the inflate stream. The first input byte picks the format (bit 0: raw), the instruction
// set of the streaming decoder's fast loop (bit 1) and a read pattern; the rest is the stream.
// The stream is decoded twice, once in one large read and once in small pieces mixed with
// single-byte reads and skips, and both must give the same bytes and the same end: the decoder's
// result must not depend on how it is read. The whole-buffer decoder must give the one-read
// decode's bytes and end as well, with each instruction set of the fast loops that the processor
// runs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/io/BufferInflater.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/InflateInstructionSet.h"
#include "runtime/io/InflaterInputStream.h"

namespace {

// Expansion is capped so that one input cannot take long.
constexpr int32_t kMaxOutput = 1 << 20;

Ref<InflaterInputStream> open(const uint8_t* data, size_t size, bool raw) {
    auto bytes = makeRef<ByteArray>(static_cast<int32_t>(size));
    if (size > 0) std::memcpy(bytes->data(), data, size);
    return makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(bytes), raw);
}

struct Decoded {
    std::vector<uint8_t> bytes;
    bool reachedEnd = false;
    InflaterInputStream::Status status = InflaterInputStream::Status::Decoding;
};

void check(bool condition) {
    if (!condition) std::abort();
}

Decoded decodeAtOnce(const uint8_t* data, size_t size, bool raw) {
    auto stream = open(data, size, raw);
    auto buffer = makeRef<ByteArray>(kMaxOutput);
    int32_t got = stream->read(buffer, 0, kMaxOutput);
    check(got >= 0 && got <= kMaxOutput);
    Decoded result;
    const uint8_t* out = reinterpret_cast<const uint8_t*>(buffer->data());
    result.bytes.assign(out, out + got);
    result.reachedEnd = got < kMaxOutput || stream->available() == -1;
    if (result.reachedEnd) check(stream->available() == -1 && stream->read() == -1);
    result.status = stream->status();
    return result;
}

Decoded decodeInPieces(const uint8_t* data, size_t size, bool raw, uint8_t pattern) {
    auto stream = open(data, size, raw);
    auto buffer = makeRef<ByteArray>(4096);
    Decoded result;
    uint32_t step = pattern;
    while (static_cast<int32_t>(result.bytes.size()) < kMaxOutput) {
        step = step * 1103515245u + 12345u;
        int32_t left = kMaxOutput - static_cast<int32_t>(result.bytes.size());
        switch ((step >> 16) % 4) {
            case 0: {
                int value = stream->read();
                if (value < 0) break;
                check(value <= 255);
                result.bytes.push_back(static_cast<uint8_t>(value));
                continue;
            }
            case 1: {
                // Skipped bytes are compared as what the one-read decode gave at that place.
                int32_t wanted = std::min<int32_t>(left, static_cast<int32_t>((step >> 20) % 600));
                int64_t skipped = stream->skip(wanted);
                check(skipped >= 0 && skipped <= wanted);
                result.bytes.insert(result.bytes.end(), static_cast<size_t>(skipped), 0xA5);
                if (skipped == 0 && wanted > 0) break;
                continue;
            }
            default: {
                int32_t wanted = std::min<int32_t>(left, 1 + static_cast<int32_t>((step >> 20) % 4096));
                int32_t got = stream->read(buffer, 0, wanted);
                check(got >= 0 && got <= wanted);
                const uint8_t* out = reinterpret_cast<const uint8_t*>(buffer->data());
                result.bytes.insert(result.bytes.end(), out, out + got);
                if (got == 0) break;
                continue;
            }
        }
        result.reachedEnd = true;
        break;
    }
    if (result.reachedEnd) check(stream->available() == -1);
    result.status = stream->status();
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const bool raw = (mode & 1) != 0;
    // Bit 1 picks the instruction set of the streaming decodes (plain where BMI2 is missing).
    chooseInflateInstructionSet((mode & 2) != 0 ? InflateInstructionSet::bmi2 : InflateInstructionSet::plain);
    Decoded once = decodeAtOnce(data + 1, size - 1, raw);
    Decoded pieces = decodeInPieces(data + 1, size - 1, raw, mode);

    std::vector<uint8_t> whole(kMaxOutput);
    for (InflateInstructionSet set : {InflateInstructionSet::plain, InflateInstructionSet::bmi2}) {
        if (!inflateInstructionSetAvailable(set)) continue;
        chooseInflateInstructionSet(set);
        BufferInflateResult buffer = inflateBuffer({data + 1, size - 1}, raw, whole);
        check(buffer.produced == once.bytes.size());
        check(std::equal(once.bytes.begin(), once.bytes.end(), whole.begin()));
        if (buffer.produced < whole.size()) check(buffer.status == once.status);
    }

    size_t common = std::min(once.bytes.size(), pieces.bytes.size());
    for (size_t i = 0; i < common; ++i) {
        check(pieces.bytes[i] == 0xA5 || pieces.bytes[i] == once.bytes[i]);
    }
    if (once.reachedEnd && pieces.reachedEnd) {
        check(once.bytes.size() == pieces.bytes.size());
        check(once.status == pieces.status);
        check(once.status != InflaterInputStream::Status::Decoding);
    }
    return 0;
}
