#include "runtime/io/HuffmanTable.h"

#include <algorithm>
#include <array>

#include "runtime/io/DeflateAlphabet.h"

namespace {

// Root table widths: wide enough that nearly every literal/length and distance code resolves in
// one lookup, small enough that building a table per dynamic block stays cheap.
int rootBitsFor(HuffmanAlphabet alphabet) {
    switch (alphabet) {
        case HuffmanAlphabet::LiteralLength:
            return 11;
        case HuffmanAlphabet::Distance:
            return 8;
        case HuffmanAlphabet::CodeLength:
            return 7;
    }
    return 7;
}

// Each byte with its bits in reverse order.
constexpr std::array<uint8_t, 256> kReversedBytes = [] {
    std::array<uint8_t, 256> table{};
    for (uint32_t value = 0; value < 256; ++value) {
        uint32_t reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            reversed |= ((value >> bit) & 1) << (7 - bit);
        table[value] = static_cast<uint8_t>(reversed);
    }
    return table;
}();

// Huffman codes are sent most significant bit first, while the stream is read least significant
// bit first, so a code's table index is its bit-reversed value (codes are at most 15 bits long).
uint32_t reverseBits(uint32_t code, int length) {
    const uint32_t reversed16 =
        static_cast<uint32_t>(kReversedBytes[code & 0xFF]) << 8 | kReversedBytes[(code >> 8) & 0xFF];
    return reversed16 >> (16 - length);
}

const uint32_t kInvalidEntry = HuffmanEntry::make(0, HuffmanEntry::kInvalid, 0);
// The widest root table (literal/length codes).
constexpr uint32_t kMaxRootSize = 1u << 11;

}  // namespace

uint32_t HuffmanTable::entryFor(int symbol, int codeLength, HuffmanAlphabet alphabet) {
    using namespace DeflateAlphabet;
    const uint32_t length = static_cast<uint32_t>(codeLength);
    switch (alphabet) {
        case HuffmanAlphabet::LiteralLength:
            if (symbol < kEndOfBlock) return HuffmanEntry::make(symbol, HuffmanEntry::kLiteral, length);
            if (symbol == kEndOfBlock) return HuffmanEntry::make(0, HuffmanEntry::kEndOfBlock, length);
            if (symbol - kFirstLengthSymbol < kLengthSymbolCount) {
                int index = symbol - kFirstLengthSymbol;
                return HuffmanEntry::make(kLengthBase[index], kLengthExtraBits[index], length);
            }
            break;
        case HuffmanAlphabet::Distance:
            if (symbol < kDistanceSymbolCount) {
                return HuffmanEntry::make(kDistanceBase[symbol], kDistanceExtraBits[symbol], length);
            }
            break;
        case HuffmanAlphabet::CodeLength:
            return HuffmanEntry::make(symbol, 0, length);
    }
    // Symbols that a code may hold but the format gives no meaning (lengths 286 and 287,
    // distances 30 and 31) decode as invalid.
    return kInvalidEntry;
}

bool HuffmanTable::build(const uint8_t* lengths, int symbolCount, HuffmanAlphabet alphabet) {
    if (symbolCount < 0 || symbolCount > kMaxSymbols) return false;
    std::array<int, kMaxCodeLength + 1> lengthCount{};
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] > kMaxCodeLength) return false;
        ++lengthCount[lengths[symbol]];
    }
    lengthCount[0] = 0;

    maxCodeLength_ = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        if (lengthCount[length] != 0) maxCodeLength_ = length;
    }
    rootBits_ = rootBitsFor(alphabet);
    rootMask_ = (1u << rootBits_) - 1;
    const uint32_t rootSize = 1u << rootBits_;
    if (maxCodeLength_ == 0) {
        entries_.assign(rootSize, kInvalidEntry);
        return true;
    }

    // Kraft sum: codes left over after each length; negative means over-subscribed.
    int left = 1;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        left = (left << 1) - lengthCount[length];
        if (left < 0) break;
    }
    if (left < 0 || (left > 0 && (alphabet == HuffmanAlphabet::CodeLength || maxCodeLength_ != 1))) {
        entries_.assign(rootSize, kInvalidEntry);
        return false;
    }
    // A complete code covers every index, so only an incomplete one needs the invalid entries
    // laid first.
    if (left > 0) {
        entries_.assign(rootSize, kInvalidEntry);
    } else {
        entries_.resize(rootSize);
    }

    // Canonical codes: the first code of each length follows the codes of all shorter lengths.
    std::array<uint32_t, kMaxCodeLength + 2> nextCode{};
    uint32_t code = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        code = (code + static_cast<uint32_t>(lengthCount[length - 1])) << 1;
        nextCode[length] = code;
    }
    // The symbols' codes, assigned in symbol order within each length.
    std::array<uint32_t, kMaxSymbols> codes{};
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] != 0) codes[symbol] = nextCode[lengths[symbol]]++;
    }

    // Size each subtable by the longest code under its root prefix, then lay them out after the
    // root table.
    std::array<uint8_t, kMaxRootSize> subtableBits{};
    std::array<uint16_t, kMaxRootSize> prefixes;
    int prefixCount = 0;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        int length = lengths[symbol];
        if (length <= rootBits_) continue;
        uint32_t prefix = reverseBits(codes[symbol] >> (length - rootBits_), rootBits_);
        if (subtableBits[prefix] == 0)
            prefixes[static_cast<size_t>(prefixCount++)] = static_cast<uint16_t>(prefix);
        subtableBits[prefix] =
            std::max<uint8_t>(subtableBits[prefix], static_cast<uint8_t>(length - rootBits_));
    }
    std::array<uint32_t, kMaxRootSize> subtableOffset;
    uint32_t end = rootSize;
    for (int i = 0; i < prefixCount; ++i) {
        const uint32_t prefix = prefixes[static_cast<size_t>(i)];
        subtableOffset[prefix] = end;
        entries_[prefix] = HuffmanEntry::make(end, HuffmanEntry::kSubtable | subtableBits[prefix], 0);
        end += 1u << subtableBits[prefix];
    }
    entries_.resize(end, kInvalidEntry);

    // Every index whose low bits are a code maps to that code's entry.
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        int length = lengths[symbol];
        if (length == 0) continue;
        uint32_t entry = entryFor(symbol, length, alphabet);
        if (length <= rootBits_) {
            for (uint32_t index = reverseBits(codes[symbol], length); index < rootSize;
                 index += 1u << length) {
                entries_[index] = entry;
            }
            continue;
        }
        int tailLength = length - rootBits_;
        uint32_t prefix = reverseBits(codes[symbol] >> tailLength, rootBits_);
        uint32_t subtableSize = 1u << subtableBits[prefix];
        uint32_t tail = reverseBits(codes[symbol] & ((1u << tailLength) - 1), tailLength);
        for (uint32_t index = tail; index < subtableSize; index += 1u << tailLength) {
            entries_[subtableOffset[prefix] + index] = entry;
        }
    }
    return true;
}

const HuffmanTable& HuffmanTable::fixedLiteralLength() {
    static const HuffmanTable table = [] {
        std::array<uint8_t, 288> lengths{};
        for (int symbol = 0; symbol < 288; ++symbol) {
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        }
        HuffmanTable built;
        built.build(lengths.data(), 288, HuffmanAlphabet::LiteralLength);
        return built;
    }();
    return table;
}

const HuffmanTable& HuffmanTable::fixedDistance() {
    static const HuffmanTable table = [] {
        std::array<uint8_t, 32> lengths{};
        lengths.fill(5);
        HuffmanTable built;
        built.build(lengths.data(), 32, HuffmanAlphabet::Distance);
        return built;
    }();
    return table;
}
