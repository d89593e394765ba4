#include "runtime/io/BufferInflater.h"

#include <algorithm>
#include <cstring>

#include "runtime/io/DeflateAlphabet.h"
#include "runtime/io/DeflateBitReader.h"
#include "runtime/io/DynamicHuffmanCodes.h"
#include "runtime/io/HuffmanTable.h"

using namespace DeflateAlphabet;
using namespace DeflateWords;

namespace {

// Each refill of the fast loop is an unaligned 8-byte load that moves the input on by up to 7
// bytes. A step refills at most twice, and the first step follows the refill on entry: three
// loads after a bounds test, reading at most 7 + 7 + 8 bytes ahead.
constexpr ptrdiff_t kFastInputMargin = 24;
// One step of the fast loop writes at most two literals and a match of the longest length, and
// the word copies of a match run up to 37 bytes past its end.
constexpr ptrdiff_t kFastOutputMargin = 2 + kMaxMatchLength + 40;

// Copies a match whose source lies wholly in the output, in 8-byte words; may write up to 37 bytes
// past out + length (at least 40 bytes are written). An overlapping match repeats the bytes just written:
// with a distance under 8, each word moves on by the distance, so that the bytes it reads are already in
// place.
inline void copyMatchInWords(uint8_t* out, uint32_t distance, uint32_t length) {
    const uint8_t* in = out - distance;
    uint8_t* const end = out + length;
    if (distance >= 8) {
        // Most matches are short: five words cover them without a loop.
        copy8(out, in);
        copy8(out + 8, in + 8);
        copy8(out + 16, in + 16);
        copy8(out + 24, in + 24);
        copy8(out + 32, in + 32);
        out += 40;
        in += 40;
        while (out < end) {
            copy8(out, in);
            out += 8;
            in += 8;
        }
    } else if (distance == 1) {
        const uint64_t repeated = uint64_t{0x0101010101010101} * *in;
        do {
            std::memcpy(out, &repeated, 8);
            out += 8;
        } while (out < end);
    } else {
        do {
            copy8(out, in);
            out += distance;
            in += distance;
        } while (out < end);
    }
}

// A match copied byte by byte without writing past its end; source bytes before the start of
// the output read as 0, as they do from the streaming decoder's fresh window.
void copyMatchInBytes(uint8_t* outStart, uint8_t* out, uint32_t distance, uint32_t length) {
    ptrdiff_t from = (out - outStart) - static_cast<ptrdiff_t>(distance);
    for (uint32_t i = 0; i < length; ++i, ++from) {
        out[i] = from < 0 ? 0 : outStart[from];
    }
}

class BufferInflater : public DeflateBitReader<BufferInflater> {
public:
    BufferInflater(std::span<const uint8_t> in, std::span<uint8_t> out)
        : in_(in.data()),
          inEnd_(in.data() + in.size()),
          outStart_(out.data()),
          out_(out.data()),
          outEnd_(out.data() + out.size()) {}

    BufferInflateResult run(bool raw);

    void end(InflateStatus status) { status_ = status; }
    int nextSourceByte() { return in_ < inEnd_ ? *in_++ : -1; }

private:
    // How a run of symbols stopped.
    enum class Step { More, BlockEnd, Stop };

    bool ended() const { return status_ != InflateStatus::Decoding; }
    bool outputFull() const { return out_ == outEnd_; }
    Step copyStoredBlock();
    Step decodeSymbols(const HuffmanTable& literalLength, const HuffmanTable& distance);
    Step decodeFast(const HuffmanTable& literalLength, const HuffmanTable& distance);
    Step decodeSymbol(const HuffmanTable& literalLength, const HuffmanTable& distance);

    const uint8_t* in_;
    const uint8_t* const inEnd_;
    uint8_t* const outStart_;
    uint8_t* out_;
    uint8_t* const outEnd_;
    uint32_t windowSize_ = kMaxWindowSize;
    InflateStatus status_ = InflateStatus::Decoding;
    HuffmanTable dynamicLiteralLength_;
    HuffmanTable dynamicDistance_;
};

BufferInflateResult BufferInflater::run(bool raw) {
    if (!raw) {
        // Only the window size of the zlib header is used; method, check bits and the
        // dictionary flag are not examined.
        uint32_t header = 0;
        if (!takeBits(16, header)) return {0, status_};
        const uint32_t windowInfo = (header & 0xFF) >> 4;
        if (windowInfo > 7) return {0, InflateStatus::Invalid};
        windowSize_ = 1u << (windowInfo + 8);
    }
    while (!ended() && !outputFull()) {
        uint32_t header;
        if (!takeBits(3, header)) break;
        Step step = Step::Stop;
        switch (header >> 1) {
            case 0:
                step = copyStoredBlock();
                break;
            case 1:
                step = decodeSymbols(HuffmanTable::fixedLiteralLength(), HuffmanTable::fixedDistance());
                break;
            case 2:
                if (readDynamicHuffmanCodes(*this, dynamicLiteralLength_, dynamicDistance_)) {
                    step = decodeSymbols(dynamicLiteralLength_, dynamicDistance_);
                }
                break;
            default:
                end(InflateStatus::Invalid);
                break;
        }
        if (step == Step::BlockEnd && (header & 1) != 0) end(InflateStatus::Finished);
    }
    return {static_cast<size_t>(out_ - outStart_), status_};
}

// Copies a stored block: first whole bytes left in the bit buffer, then input bytes as they are.
BufferInflater::Step BufferInflater::copyStoredBlock() {
    uint32_t length, complement;
    if (!dropBits(bitCount_ & 7) || !takeBits(16, length) || !takeBits(16, complement)) return Step::Stop;
    // The length's complement is not checked: data is trusted to be well formed.
    size_t remaining = length;
    while (remaining > 0 && !outputFull() && realBitCount() >= 8) {
        *out_++ = static_cast<uint8_t>(bitBuffer_);
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
        --remaining;
    }
    if (remaining > 0 && realBitCount() <= 0) {
        size_t count =
            std::min({remaining, static_cast<size_t>(inEnd_ - in_), static_cast<size_t>(outEnd_ - out_)});
        if (count > 0) std::memcpy(out_, in_, count);
        in_ += count;
        out_ += count;
        remaining -= count;
    }
    if (remaining == 0) return Step::BlockEnd;
    if (!outputFull()) end(InflateStatus::Truncated);
    return Step::Stop;
}

BufferInflater::Step BufferInflater::decodeSymbols(const HuffmanTable& literalLength,
                                                   const HuffmanTable& distance) {
    for (;;) {
        Step step = decodeFast(literalLength, distance);
        if (step != Step::More) return step;
        step = decodeSymbol(literalLength, distance);
        if (step != Step::More) return step;
    }
}

// The bulk of the work, while the input holds enough bytes for two refills and the output has
// room for the longest step, so that no step needs a bounds test. Returns More when it got near
// either end, for decodeSymbol to go on.
BufferInflater::Step BufferInflater::decodeFast(const HuffmanTable& literalLengthTable,
                                                const HuffmanTable& distanceTable) {
    if (inEnd_ - in_ < kFastInputMargin || outEnd_ - out_ < kFastOutputMargin) return Step::More;

    const uint8_t* in = in_;
    const uint8_t* const inLimit = inEnd_ - kFastInputMargin;
    uint8_t* out = out_;
    uint8_t* const outLimit = outEnd_ - kFastOutputMargin;
    uint8_t* const outStart = outStart_;
    const uint32_t windowSize = windowSize_;
    const HuffmanTable::View literalLength = literalLengthTable.view();
    const HuffmanTable::View distance = distanceTable.view();
    uint64_t bits = bitBuffer_;
    uint32_t bitCount = static_cast<uint32_t>(bitCount_);
    Step step = Step::More;

    // Makes at least 56 bits valid. The bits above the valid count hold the start of the next
    // byte, so the next load may lay the same bits over them again.
    auto refill = [&] {
        bits |= loadLittleEndian64(in) << bitCount;
        in += (63 - bitCount) >> 3;
        bitCount |= 56;
    };
    // Counts are below 64; the mask lets the shift take the count as it is.
    auto consume = [&](uint32_t count) {
        bits >>= count & 63;
        bitCount -= count;
    };

    // The next literal/length entry is looked up as soon as its bits are known, ahead of the
    // work on the current one, so that the table load overlaps that work.
    refill();
    uint32_t entry = literalLength.lookup(bits);
    do {
        if (HuffmanEntry::kind(entry) & HuffmanEntry::kLiteral) {
            // Three literals take at most 45 of the 56 bits; after two, 26 are left for a lookup.
            consume(HuffmanEntry::codeLength(entry));
            uint8_t literal = static_cast<uint8_t>(HuffmanEntry::value(entry));
            entry = literalLength.lookup(bits);
            *out++ = literal;
            if (HuffmanEntry::kind(entry) & HuffmanEntry::kLiteral) {
                consume(HuffmanEntry::codeLength(entry));
                literal = static_cast<uint8_t>(HuffmanEntry::value(entry));
                entry = literalLength.lookup(bits);
                *out++ = literal;
                if (HuffmanEntry::kind(entry) & HuffmanEntry::kLiteral) {
                    consume(HuffmanEntry::codeLength(entry));
                    literal = static_cast<uint8_t>(HuffmanEntry::value(entry));
                    refill();
                    entry = literalLength.lookup(bits);
                    *out++ = literal;
                    continue;
                }
            }
            // A length and a distance with their extra bits take up to 48 bits.
            refill();
        }
        uint32_t kind = HuffmanEntry::kind(entry);
        if (kind & (HuffmanEntry::kEndOfBlock | HuffmanEntry::kInvalid)) {
            consume(HuffmanEntry::codeLength(entry));
            step = kind & HuffmanEntry::kEndOfBlock ? Step::BlockEnd : Step::Stop;
            if (step == Step::Stop) end(InflateStatus::Invalid);
            break;
        }
        consume(HuffmanEntry::codeLength(entry));
        uint32_t extra = kind & HuffmanEntry::kExtraMask;
        const uint32_t length = HuffmanEntry::value(entry) + static_cast<uint32_t>(lowBits(bits, extra));
        consume(extra);

        entry = distance.lookup(bits);
        kind = HuffmanEntry::kind(entry);
        if (kind & HuffmanEntry::kInvalid) {
            end(InflateStatus::Invalid);
            step = Step::Stop;
            break;
        }
        consume(HuffmanEntry::codeLength(entry));
        extra = kind & HuffmanEntry::kExtraMask;
        const uint32_t matchDistance =
            HuffmanEntry::value(entry) + static_cast<uint32_t>(lowBits(bits, extra));
        consume(extra);
        if (matchDistance > windowSize) {
            end(InflateStatus::Invalid);
            step = Step::Stop;
            break;
        }
        refill();
        entry = literalLength.lookup(bits);
        if (matchDistance <= static_cast<size_t>(out - outStart)) {
            copyMatchInWords(out, matchDistance, length);
        } else {
            copyMatchInBytes(outStart, out, matchDistance, length);
        }
        out += length;
    } while (in <= inLimit && out <= outLimit);

    out_ = out;
    // Hand the whole bytes of the buffer back to the input, so that the bytes above the valid
    // count are 0 again for the byte-wise reading.
    in -= bitCount >> 3;
    bitCount &= 7;
    bitBuffer_ = lowBits(bits, bitCount);
    bitCount_ = static_cast<int>(bitCount);
    in_ = in;
    return step;
}

// One literal/length symbol with every bound tested; a length copies its match as far as the
// output has room.
BufferInflater::Step BufferInflater::decodeSymbol(const HuffmanTable& literalLength,
                                                  const HuffmanTable& distance) {
    uint32_t entry;
    if (!decodeWith(literalLength, entry)) return Step::Stop;
    uint32_t kind = HuffmanEntry::kind(entry);
    if (kind & HuffmanEntry::kLiteral) {
        *out_++ = static_cast<uint8_t>(HuffmanEntry::value(entry));
        return outputFull() ? Step::Stop : Step::More;
    }
    if (kind & HuffmanEntry::kEndOfBlock) return Step::BlockEnd;
    uint32_t extraValue;
    if (!takeBits(static_cast<int>(kind & HuffmanEntry::kExtraMask), extraValue)) return Step::Stop;
    const uint32_t length = HuffmanEntry::value(entry) + extraValue;

    if (!decodeWith(distance, entry)) return Step::Stop;
    if (!takeBits(static_cast<int>(HuffmanEntry::kind(entry) & HuffmanEntry::kExtraMask), extraValue))
        return Step::Stop;
    const uint32_t matchDistance = HuffmanEntry::value(entry) + extraValue;
    if (matchDistance > windowSize_) {
        end(InflateStatus::Invalid);
        return Step::Stop;
    }
    const uint32_t room = static_cast<uint32_t>(std::min<ptrdiff_t>(outEnd_ - out_, length));
    copyMatchInBytes(outStart_, out_, matchDistance, room);
    out_ += room;
    return outputFull() ? Step::Stop : Step::More;
}

}  // namespace

BufferInflateResult inflateBuffer(std::span<const uint8_t> compressed, bool raw, std::span<uint8_t> out) {
    BufferInflater inflater(compressed, out);
    return inflater.run(raw);
}
