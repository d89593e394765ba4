#include "runtime/io/BufferInflater.h"

#include <algorithm>
#include <cstring>

#include "runtime/io/DeflateAlphabet.h"
#include "runtime/io/DeflateBitReader.h"
#include "runtime/io/DynamicHuffmanCodes.h"
#include "runtime/io/HuffmanTable.h"
#include "runtime/io/InflateFastLoop.h"
#include "runtime/io/MatchCopy.h"

using namespace DeflateAlphabet;
using namespace DeflateWords;
using namespace MatchCopy;

namespace {

// One step of the fast loop writes at most a match of the longest length after a literal entry,
// and the piecewise copies of a match run up to 63 bytes past its end.
constexpr ptrdiff_t kFastOutputMargin = InflateFastLoop::kMaxStepOutput + 64;

// Copies a match whose source lies wholly in the output, in 8- and 16-byte pieces; may write up
// to 63 bytes past out + length. An overlapping match repeats its last distance bytes. Pieces of
// a copy read only bytes at least a piece behind, and a short distance writes its repeated
// bytes from a register, so that no load waits for the stores of the same match.
[[gnu::always_inline]] inline void copyMatchInPieces(uint8_t* out, const uint8_t* in, uint32_t distance,
                                                     uint32_t length) {
    uint8_t* const end = out + length;
    if (distance >= 16) {
        // Most matches are short: three words cover them without a loop; long ones go on in
        // 64 bytes at a time.
        copy8(out, in);
        copy8(out + 8, in + 8);
        copy8(out + 16, in + 16);
        out += 24;
        in += 24;
        while (out < end) {
            copy16(out, in);
            copy16(out + 16, in + 16);
            copy16(out + 32, in + 32);
            copy16(out + 48, in + 48);
            out += 64;
            in += 64;
        }
    } else if (distance >= 8) {
        // The 16 bytes from the match's source hold the repeated bytes whole.
        uint8_t repeated[16];
        std::memcpy(repeated, in, 16);
        do {
            std::memcpy(out, repeated, 16);
            out += distance;
        } while (out < end);
    } else {
        const uint64_t pattern = repeatedBytes(in, distance);
        const uint32_t step = kPatternStep[distance];
        if (step == 8) {
            // Runs of one byte, and repeats of 2 or 4, fill 64 bytes at a time.
            const uint64_t repeated[2] = {pattern, pattern};
            do {
                std::memcpy(out, repeated, 16);
                std::memcpy(out + 16, repeated, 16);
                std::memcpy(out + 32, repeated, 16);
                std::memcpy(out + 48, repeated, 16);
                out += 64;
            } while (out < end);
            return;
        }
        do {
            store8(out, pattern);
            store8(out + step, pattern);
            out += 2 * step;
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

// How the fast loop writes into the whole output, which has room to spare past each step.
struct BufferOutput {
    uint8_t* start;

    [[gnu::always_inline]] uint8_t* putLiterals(uint8_t* out, uint32_t entry) const {
        const uint16_t bytes = HuffmanEntry::literalBytes(entry);
        std::memcpy(out, &bytes, 2);
        return out + HuffmanEntry::literalCount(entry);
    }
    [[gnu::always_inline]] uint8_t* copyMatch(uint8_t* out, uint32_t distance, uint32_t length) const {
        // The source's address is compared as a number: before the output it would point
        // outside any array.
        const uintptr_t from = reinterpret_cast<uintptr_t>(out) - distance;
        if (from >= reinterpret_cast<uintptr_t>(start)) {
            copyMatchInPieces(out, reinterpret_cast<const uint8_t*>(from), distance, length);
        } else {
            copyMatchInBytes(start, out, distance, length);
        }
        return out + length;
    }
};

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

// The bulk of the work, while the input holds enough bytes for a refill and the output has
// room for the longest step, so that no step needs a bounds test. Returns More when it got near
// either end, for decodeSymbol to go on.
BufferInflater::Step BufferInflater::decodeFast(const HuffmanTable& literalLength,
                                                const HuffmanTable& distance) {
    if (inEnd_ - in_ < InflateFastLoop::kInputMargin || outEnd_ - out_ < kFastOutputMargin) return Step::More;
    InflateFastLoop::State state{in_,        inEnd_ - InflateFastLoop::kInputMargin,
                                 bitBuffer_, static_cast<uint32_t>(bitCount_),
                                 out_,       outEnd_ - kFastOutputMargin};
    const InflateFastLoop::End end =
        InflateFastLoop::runChosen(state, BufferOutput{outStart_}, literalLength, distance, windowSize_);
    out_ = state.out;
    // Hand the whole bytes of the buffer back to the input, so that the byte-wise reading goes on
    // from the first byte not yet consumed.
    in_ = state.in - (state.bitCount >> 3);
    bitCount_ = static_cast<int>(state.bitCount & 7);
    bitBuffer_ = lowBits(state.bits, state.bitCount & 7);
    switch (end) {
        case InflateFastLoop::End::Limit:
            return Step::More;
        case InflateFastLoop::End::BlockEnd:
            return Step::BlockEnd;
        case InflateFastLoop::End::Invalid:
            break;
    }
    this->end(InflateStatus::Invalid);
    return Step::Stop;
}

// One literal/length symbol with every bound tested; a length copies its match as far as the
// output has room.
BufferInflater::Step BufferInflater::decodeSymbol(const HuffmanTable& literalLength,
                                                  const HuffmanTable& distance) {
    uint32_t entry;
    if (!decodeWith(literalLength, entry)) return Step::Stop;
    if (HuffmanEntry::isLiteral(entry)) {
        *out_++ = HuffmanEntry::literal(entry);
        return outputFull() ? Step::Stop : Step::More;
    }
    if (HuffmanEntry::isEndOfBlock(entry)) return Step::BlockEnd;
    uint32_t extraValue;
    if (!takeBits(static_cast<int>(HuffmanEntry::extraBits(entry)), extraValue)) return Step::Stop;
    const uint32_t length = HuffmanEntry::value(entry) + extraValue;

    if (!decodeWith(distance, entry)) return Step::Stop;
    if (!takeBits(static_cast<int>(HuffmanEntry::extraBits(entry)), extraValue)) return Step::Stop;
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
