#include "runtime/io/HuffmanTable.h"

#include <algorithm>
#include <array>

#include "runtime/io/DeflateAlphabet.h"

namespace {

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

const uint32_t kInvalidEntry = HuffmanEntry::kInvalid;
// The widest root table (literal/length codes).
constexpr uint32_t kMaxRootSize = 1u << HuffmanTable::rootBits(HuffmanAlphabet::LiteralLength);

}  // namespace

uint32_t HuffmanTable::entryFor(int symbol, int codeLength, HuffmanAlphabet alphabet) {
    using namespace DeflateAlphabet;
    const uint32_t length = static_cast<uint32_t>(codeLength);
    switch (alphabet) {
        case HuffmanAlphabet::LiteralLength:
            if (symbol < kEndOfBlock) {
                return HuffmanEntry::makeLiteral(static_cast<uint32_t>(symbol), length);
            }
            if (symbol == kEndOfBlock) return HuffmanEntry::make(0, HuffmanEntry::kEndOfBlock, length, 0);
            if (symbol - kFirstLengthSymbol < kLengthSymbolCount) {
                int index = symbol - kFirstLengthSymbol;
                return HuffmanEntry::make(kLengthBase[index], 0, length, kLengthExtraBits[index]);
            }
            break;
        case HuffmanAlphabet::Distance:
            if (symbol < kDistanceSymbolCount) {
                return HuffmanEntry::make(kDistanceBase[symbol], 0, length, kDistanceExtraBits[symbol]);
            }
            break;
        case HuffmanAlphabet::CodeLength:
            return HuffmanEntry::make(static_cast<uint32_t>(symbol), 0, length, 0);
    }
    // Symbols that a code may hold but the format gives no meaning (lengths 286 and 287,
    // distances 30 and 31) decode as invalid.
    return kInvalidEntry;
}

// The canonical code of a list of code lengths: the first code of each length follows the codes
// of all shorter lengths, and within a length the codes go in symbol order. So the symbols sorted
// by length, and by symbol within a length, are in the order of their codes.
struct HuffmanTable::CanonicalCode {
    std::array<int, kMaxCodeLength + 1> lengthCount{};
    std::array<uint32_t, kMaxCodeLength + 1> firstCode{};
    // Where each length's symbols start in sorted.
    std::array<int, kMaxCodeLength + 2> firstSorted{};
    std::array<uint16_t, kMaxSymbols> sorted;

    // The code of the symbol at place i of the sorted symbols of a length.
    uint32_t code(int length, int i) const { return firstCode[length] + static_cast<uint32_t>(i); }
    int symbol(int length, int i) const { return sorted[static_cast<size_t>(firstSorted[length] + i)]; }
};

bool HuffmanTable::build(const uint8_t* lengths, int symbolCount, HuffmanAlphabet alphabet) {
    if (symbolCount < 0 || symbolCount > kMaxSymbols) return false;
    CanonicalCode canonical;
    auto& lengthCount = canonical.lengthCount;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] > kMaxCodeLength) return false;
        ++lengthCount[lengths[symbol]];
    }
    lengthCount[0] = 0;

    maxCodeLength_ = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        if (lengthCount[length] != 0) maxCodeLength_ = length;
    }
    rootBits_ = static_cast<int>(rootBits(alphabet));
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

    uint32_t code = 0;
    for (int length = 1; length <= kMaxCodeLength; ++length) {
        code = (code + static_cast<uint32_t>(lengthCount[length - 1])) << 1;
        canonical.firstCode[length] = code;
        canonical.firstSorted[length + 1] = canonical.firstSorted[length] + lengthCount[length];
    }
    std::array<int, kMaxCodeLength + 2> nextSorted = canonical.firstSorted;
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] != 0) {
            canonical.sorted[static_cast<size_t>(nextSorted[lengths[symbol]]++)] =
                static_cast<uint16_t>(symbol);
        }
    }

    buildRoot(canonical, alphabet);
    if (maxCodeLength_ > rootBits_) buildSubtables(canonical, alphabet);
    if (alphabet == HuffmanAlphabet::LiteralLength) pairLiterals(canonical);
    return true;
}

// The root table grows by doubling: at each length the table so far is copied behind itself (the
// bits above a shorter code do not matter), and then the codes of that length fill their own
// entries. Entries that no code reaches stay invalid.
void HuffmanTable::buildRoot(const CanonicalCode& canonical, HuffmanAlphabet alphabet) {
    entries_.resize(1u << rootBits_);
    uint32_t* const root = entries_.data();
    root[0] = root[1] = kInvalidEntry;
    for (int length = 1; length <= rootBits_; ++length) {
        if (length > 1) std::copy_n(root, 1u << (length - 1), root + (1u << (length - 1)));
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            root[reverseBits(canonical.code(length, i), length)] =
                entryFor(canonical.symbol(length, i), length, alphabet);
        }
    }
}

// Codes longer than the root continue in subtables behind the root table, one for each root
// prefix that longer codes share, sized by the longest of them.
void HuffmanTable::buildSubtables(const CanonicalCode& canonical, HuffmanAlphabet alphabet) {
    std::array<uint8_t, kMaxRootSize> subtableBits{};
    for (int length = rootBits_ + 1; length <= maxCodeLength_; ++length) {
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            const uint32_t prefix = reverseBits(canonical.code(length, i) >> (length - rootBits_), rootBits_);
            subtableBits[prefix] = static_cast<uint8_t>(length - rootBits_);
        }
    }
    // Codes come in prefix order, so each subtable's place is known when its prefix first shows.
    uint32_t end = 1u << rootBits_;
    for (int length = rootBits_ + 1; length <= maxCodeLength_; ++length) {
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            const uint32_t prefix = reverseBits(canonical.code(length, i) >> (length - rootBits_), rootBits_);
            if (!HuffmanEntry::isSubtableLink(entries_[prefix])) {
                entries_[prefix] = HuffmanEntry::makeSubtableLink(end, subtableBits[prefix]);
                end += 1u << subtableBits[prefix];
                entries_.resize(end, kInvalidEntry);
            }
        }
    }
    for (int length = rootBits_ + 1; length <= maxCodeLength_; ++length) {
        const int tailLength = length - rootBits_;
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            const uint32_t code = canonical.code(length, i);
            const uint32_t link = entries_[reverseBits(code >> tailLength, rootBits_)];
            const uint32_t entry = entryFor(canonical.symbol(length, i), length, alphabet);
            const uint32_t subtableSize = 1u << HuffmanEntry::codeLength(link);
            uint32_t* const subtable = entries_.data() + HuffmanEntry::value(link);
            for (uint32_t index = reverseBits(code & ((1u << tailLength) - 1), tailLength);
                 index < subtableSize; index += 1u << tailLength) {
                subtable[index] = entry;
            }
        }
    }
}

// Joins two literals in one root entry wherever the root index bits hold both codes whole. The
// entries of a first literal of length n are its code's index plus every k << n; the bits k then
// start the second code, so root entry k tells the second literal, which fits when its code is
// no longer than the bits left. (Entry k may already hold a pair: its first literal is the one.)
// The stores go without branches: whether an entry pairs up follows no pattern a branch
// predictor could learn.
void HuffmanTable::pairLiterals(const CanonicalCode& canonical) {
    using DeflateAlphabet::kEndOfBlock;
    const uint32_t rootBits = static_cast<uint32_t>(rootBits_);
    int shortestLiteral = 0;
    for (int length = 1; length <= rootBits_ && shortestLiteral == 0; ++length) {
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            if (canonical.symbol(length, i) < kEndOfBlock) {
                shortestLiteral = length;
                break;
            }
        }
    }
    if (shortestLiteral == 0) return;
    uint32_t* const root = entries_.data();
    for (int length = shortestLiteral; length <= rootBits_ - shortestLiteral; ++length) {
        const uint32_t firstLength = static_cast<uint32_t>(length);
        const uint32_t secondBits = rootBits - firstLength;
        for (int i = 0; i < canonical.lengthCount[length]; ++i) {
            const uint32_t literal = static_cast<uint32_t>(canonical.symbol(length, i));
            if (literal >= kEndOfBlock)
                break;  // the symbols of a length go in order: the rest are not literals
            const uint32_t start = reverseBits(canonical.code(length, i), length);
            const uint32_t single = root[start];
            for (uint32_t k = 0; k < (1u << secondBits); ++k) {
                const uint32_t second = root[k];
                const uint32_t secondLength = HuffmanEntry::codeLength(second);
                const uint32_t paired = HuffmanEntry::makePair(literal, firstLength, second, secondLength);
                const uint32_t pairs = 0u - static_cast<uint32_t>(HuffmanEntry::isLiteral(second) &
                                                                  (secondLength <= secondBits));
                root[start | k << firstLength] = (paired & pairs) | (single & ~pairs);
            }
        }
    }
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
