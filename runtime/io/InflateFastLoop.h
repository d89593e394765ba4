// The inner loop that both deflate decoders share: literal/length and distance codes decoded
// while the input holds enough bytes for a refill and the output has room for the longest step,
// so that no symbol needs a bounds test. Where and how the bytes are written (a whole buffer
// with room to spare, or the streaming decoder's circular window) is the Output's business:
//
//   uint8_t* putLiterals(uint8_t* out, uint32_t entry)   writes the one or two literals of a
//                                                        literal entry, returns the new end
//   uint8_t* copyMatch(uint8_t* out, uint32_t distance, uint32_t length)
//                                                        copies a match (distance at most the
//                                                        window size), returns the new end
//
// The loop is built twice, plain and (on x86) for processors with BMI2, and the decoders run the
// one that inflateInstructionSet() names.
#pragma once

#include <cstdint>

#include "runtime/io/DeflateAlphabet.h"
#include "runtime/io/DeflateBitReader.h"
#include "runtime/io/HuffmanTable.h"
#include "runtime/io/InflateInstructionSet.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VESK_INFLATE_BMI2 1
#endif

namespace InflateFastLoop {

// What the loop works on, taken into registers on entry and given back on return.
struct State {
    // The next input byte whose bits are not in the bit buffer. The loop starts a step only while
    // in <= inLimit, and reads up to kInputMargin bytes from there.
    const uint8_t* in;
    const uint8_t* inLimit;
    // Valid bits, least significant first; the bits above bitCount are 0.
    uint64_t bits;
    uint32_t bitCount;
    // The next output byte; the loop starts a step only while out <= outLimit.
    uint8_t* out;
    uint8_t* outLimit;
};

// Why the loop returned: near a limit (the caller goes on with bounds tests), at the end of
// the block (its code consumed), or at a code or distance the format forbids.
enum class End { Limit, BlockEnd, Invalid };

// The output room one step may need beyond out: a literal entry (two bytes) and a match of the
// longest length, or two literal entries.
constexpr int kMaxStepOutput = 2 + DeflateAlphabet::kMaxMatchLength;
// The input one step may read from in: two refills, the first moving in on by up to 7 bytes.
constexpr int kInputMargin = 16;

// The bit buffer of the loop. A refill makes at least 56 bits valid with one unaligned 8-byte load;
// the bits above the valid count then hold the input bits that follow, so the next load may lay
// the same bits over them again, and all 64 bits are stream bits. Only the low six bits of count
// are meaningful: consuming subtracts a whole table entry, whose low byte is the count consumed
// (below 64), and its higher bits change only count's bits above its low byte.
struct BitBuffer {
    uint64_t bits;
    uint32_t count;
    const uint8_t* in;

    [[gnu::always_inline]] void refill() {
        bits |= DeflateWords::loadLittleEndian64(in) << (count & 63);
        in += (~count & 63) >> 3;
        count |= 56;
    }
    // Consumes the bits a table entry stands for. Entries keep that count below 32 in their low
    // bits, so the shift by the entry modulo 64 is a shift by the count.
    [[gnu::always_inline]] void consume(uint32_t entry) {
        bits >>= entry & 63;
        count -= entry;
    }
};

// The extra bits of a length or distance entry. With BMI2 the compiler does not always find the
// one instruction that keeps the low bits of a register.
template <bool kBmi2>
[[gnu::always_inline]] inline uint32_t extraValue(uint64_t bits, uint32_t entry) {
#if defined(VESK_INFLATE_BMI2)
    if constexpr (kBmi2) {
        uint64_t low;
        asm("bzhi %2, %1, %0" : "=r"(low) : "r"(bits), "r"(uint64_t{entry}));
        return static_cast<uint32_t>(low >> ((entry >> 8) & 63));
    }
#endif
    return HuffmanEntry::extraValue(bits, entry);
}

// One refill feeds a step: up to two literal entries of at most 11 bits each, the next root entry
// looked up from the bits after them; before a length a second refill makes 56 bits valid for the
// length code with its extra bits (20) and the distance code with its extra bits (28). After them
// the next root entry is looked up from the 16 stream bits left in the buffer.
template <bool kBmi2, bool kFullWindow, typename Output>
[[gnu::always_inline]] inline End run(State& state, Output output, const uint32_t* lengthEntries,
                                      const uint32_t* distanceEntries, uint32_t windowSize) {
    using namespace HuffmanEntry;
    constexpr HuffmanAlphabet kLengths = HuffmanAlphabet::LiteralLength;
    constexpr HuffmanAlphabet kDistances = HuffmanAlphabet::Distance;
    if (state.in > state.inLimit || state.out > state.outLimit) return End::Limit;

    const uint8_t* const inLimit = state.inLimit;
    uint8_t* out = state.out;
    uint8_t* const outLimit = state.outLimit;
    BitBuffer buffer{state.bits, state.bitCount, state.in};
    End end = End::Limit;

    // The next literal/length entry is looked up as soon as its bits are known, ahead of the work
    // on the current one, so that the table load overlaps that work.
    buffer.refill();
    uint32_t entry = HuffmanTable::rootEntry<kLengths>(lengthEntries, buffer.bits);
    do {
        buffer.refill();
        if (isLiteral(entry)) {
            out = output.putLiterals(out, entry);
            buffer.consume(entry);
            entry = HuffmanTable::rootEntry<kLengths>(lengthEntries, buffer.bits);
            if (isLiteral(entry)) {
                out = output.putLiterals(out, entry);
                buffer.consume(entry);
                entry = HuffmanTable::rootEntry<kLengths>(lengthEntries, buffer.bits);
                continue;
            }
            // A length follows: refill for it and its distance.
            buffer.refill();
        }
        if (isExceptional(entry)) {
            if (isSubtableLink(entry)) {
                entry = HuffmanTable::subtableEntry<kLengths>(lengthEntries, buffer.bits, entry);
                if (isLiteral(entry)) {
                    out = output.putLiterals(out, entry);
                    buffer.consume(entry);
                    entry = HuffmanTable::rootEntry<kLengths>(lengthEntries, buffer.bits);
                    continue;
                }
            }
            if (isExceptional(entry)) {
                if (isEndOfBlock(entry)) {
                    buffer.consume(entry);
                    end = End::BlockEnd;
                } else {
                    end = End::Invalid;
                }
                break;
            }
        }

        const uint32_t length = value(entry) + extraValue<kBmi2>(buffer.bits, entry);
        buffer.consume(entry);
        uint32_t distanceEntry = HuffmanTable::rootEntry<kDistances>(distanceEntries, buffer.bits);
        if (isExceptional(distanceEntry)) {
            if (isSubtableLink(distanceEntry))
                distanceEntry =
                    HuffmanTable::subtableEntry<kDistances>(distanceEntries, buffer.bits, distanceEntry);
            if (isExceptional(distanceEntry)) {
                end = End::Invalid;
                break;
            }
        }
        const uint32_t distance = value(distanceEntry) + extraValue<kBmi2>(buffer.bits, distanceEntry);
        buffer.consume(distanceEntry);
        // No distance of the format reaches past a full window.
        if (!kFullWindow && distance > windowSize) {
            end = End::Invalid;
            break;
        }
        entry = HuffmanTable::rootEntry<kLengths>(lengthEntries, buffer.bits);
        out = output.copyMatch(out, distance, length);
    } while (buffer.in <= inLimit && out <= outLimit);

    const uint32_t count = buffer.count & 63;
    state.in = buffer.in;
    state.bits = DeflateWords::lowBits(buffer.bits, count);
    state.bitCount = count;
    state.out = out;
    return end;
}

// Both instruction sets are built twice: for the full 32 KiB window, which every distance fits,
// and for a smaller window, whose distances need a test.
template <typename Output>
End runPlain(State& state, Output output, const uint32_t* lengthEntries, const uint32_t* distanceEntries,
             uint32_t windowSize) {
    if (windowSize == DeflateAlphabet::kMaxWindowSize)
        return run<false, true>(state, output, lengthEntries, distanceEntries, windowSize);
    return run<false, false>(state, output, lengthEntries, distanceEntries, windowSize);
}

#if defined(VESK_INFLATE_BMI2)
template <typename Output>
__attribute__((target("bmi2"))) End runBmi2(State& state, Output output, const uint32_t* lengthEntries,
                                            const uint32_t* distanceEntries, uint32_t windowSize) {
    if (windowSize == DeflateAlphabet::kMaxWindowSize)
        return run<true, true>(state, output, lengthEntries, distanceEntries, windowSize);
    return run<true, false>(state, output, lengthEntries, distanceEntries, windowSize);
}
#endif

// The loop in the chosen instruction set.
template <typename Output>
End runChosen(State& state, Output output, const HuffmanTable& literalLength, const HuffmanTable& distances,
              uint32_t windowSize) {
#if defined(VESK_INFLATE_BMI2)
    if (inflateInstructionSet() == InflateInstructionSet::bmi2)
        return runBmi2(state, output, literalLength.entries(), distances.entries(), windowSize);
#endif
    return runPlain(state, output, literalLength.entries(), distances.entries(), windowSize);
}

}  // namespace InflateFastLoop
