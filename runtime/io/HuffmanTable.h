// Lookup tables for decoding the canonical Huffman codes of deflate data. A table is indexed by
// the next bits of the stream (least significant bit first): a root table resolves every code
// up to rootBits long in one step, and longer codes continue in a small subtable linked from the
// root entry. Each entry already carries what the symbol means (literal byte, length or distance
// base with its extra bits, end of block), so the decoder needs no second lookup. A literal/length
// root entry whose bits hold two whole literal codes carries both literals.
#pragma once

#include <cstdint>
#include <vector>

// One 32-bit table entry, laid out so that the decoding loops need few operations per symbol:
//   bits 0-7    the bits a decoding loop consumes for the entry: the code, the extra bits of a
//               length or distance, or both codes of a literal pair (at most 28, so bits 6 and 7
//               are 0 and a shift by the whole entry's low six bits is a shift by this count)
//   bits 8-11   the length of the (first) code alone; a subtable link: the subtable's index bits
//   bit 12      exceptional entries: set for a subtable link
//   bit 13      exceptional: a subtable link, the end of block or no code at all; for other
//               entries bits 12 and 13 are 0, so that bits 8-13 are the code length as a count
//   bits 14-29  the value: the literal bytes (the first in 14-21, in 22-29 the second or the first
//               again), a length or distance base, a code-length symbol, a subtable's offset, or
//               1 for the end of block
//   bits 30-31  how many literals the entry holds (1 or 2); 0 for every other kind
namespace HuffmanEntry {
constexpr uint32_t kValueShift = 14;
constexpr uint32_t kLiteralCountShift = 30;
constexpr uint32_t kExceptional = 0x2000;
constexpr uint32_t kSubtableLink = kExceptional | 0x1000;
constexpr uint32_t kEndOfBlock = kExceptional | 1u << kValueShift;
constexpr uint32_t kInvalid = kExceptional;

// Bits consumed for the whole entry.
inline uint32_t totalLength(uint32_t entry) {
    return entry & 0xFF;
}
// The length of the code alone (for a literal pair, of the first code).
inline uint32_t codeLength(uint32_t entry) {
    return (entry >> 8) & 0xF;
}
// The value of any entry but a literal one.
inline uint32_t value(uint32_t entry) {
    return entry >> kValueShift;
}
inline bool isLiteral(uint32_t entry) {
    return entry >= 1u << kLiteralCountShift;
}
inline bool isExceptional(uint32_t entry) {
    return (entry & kExceptional) != 0;
}
inline bool isSubtableLink(uint32_t entry) {
    return (entry & kSubtableLink) == kSubtableLink;
}
inline bool isEndOfBlock(uint32_t entry) {
    return (entry & ~0xFFFu) == kEndOfBlock;
}
inline bool isInvalid(uint32_t entry) {
    return (entry & ~0xFFFu) == kInvalid;
}
// How many literal bytes a literal entry holds.
inline uint32_t literalCount(uint32_t entry) {
    return entry >> kLiteralCountShift;
}
// A literal entry's two bytes (the first in the low byte; a single literal repeats itself).
inline uint16_t literalBytes(uint32_t entry) {
    return static_cast<uint16_t>(entry >> kValueShift);
}
// The first (or only) literal byte of a literal entry.
inline uint8_t literal(uint32_t entry) {
    return static_cast<uint8_t>(entry >> kValueShift);
}
// The extra-bit count of a length or distance entry.
inline uint32_t extraBits(uint32_t entry) {
    return totalLength(entry) - codeLength(entry);
}
// The extra bits of a length or distance entry, from the stream bits that start with its code.
// Bits 8-13 of such an entry are the code length, and shifts take their count modulo 64, so
// this compiles to a mask and a shift.
inline uint32_t extraValue(uint64_t bits, uint32_t entry) {
    return static_cast<uint32_t>((bits & ~(~uint64_t{0} << (entry & 0xFF))) >> ((entry >> 8) & 63));
}

inline uint32_t make(uint32_t value, uint32_t flags, uint32_t codeLength, uint32_t extraBits) {
    return value << kValueShift | flags | codeLength << 8 | (codeLength + extraBits);
}
inline uint32_t makeLiteral(uint32_t byte, uint32_t codeLength) {
    return 1u << kLiteralCountShift | (byte | byte << 8) << kValueShift | codeLength << 8 | codeLength;
}
// Two literals: the first from a literal entry of the given code length, the second from the
// first literal of another literal entry, which the bits after the first code select.
inline uint32_t makePair(uint32_t firstByte, uint32_t firstLength, uint32_t second, uint32_t secondLength) {
    return 2u << kLiteralCountShift | (firstByte | uint32_t{literal(second)} << 8) << kValueShift |
           firstLength << 8 | (firstLength + secondLength);
}
inline uint32_t makeSubtableLink(uint32_t offset, uint32_t indexBits) {
    return offset << kValueShift | kSubtableLink | indexBits << 8;
}
}  // namespace HuffmanEntry

// Which alphabet a table decodes; it decides what the entries carry.
enum class HuffmanAlphabet {
    LiteralLength,  // 0-255 literals, 256 end of block, 257-285 lengths
    Distance,       // 0-29 distances
    CodeLength,     // 0-18 code-length symbols of a dynamic block header
};

class HuffmanTable {
public:
    static constexpr int kMaxCodeLength = 15;
    static constexpr int kMaxSymbols = 288;

    // Root table widths: wide enough that nearly every literal/length and distance code resolves
    // in one lookup (and that literal pairs fit), small enough that building a table per dynamic
    // block stays cheap and the tables stay in the first-level cache.
    static constexpr uint32_t rootBits(HuffmanAlphabet alphabet) {
        return alphabet == HuffmanAlphabet::LiteralLength ? 11
               : alphabet == HuffmanAlphabet::Distance    ? 8
                                                          : 7;
    }

    // Builds the table from one code length per symbol (0 = symbol unused). Returns false when
    // the lengths over-subscribe the code, or leave it incomplete where deflate forbids that
    // (only a code of one single one-bit symbol may be incomplete; an empty code is accepted and
    // decodes nothing).
    bool build(const uint8_t* lengths, int symbolCount, HuffmanAlphabet alphabet);

    // The entry for the next bits of the stream (at least maxCodeLength() of them valid).
    uint32_t lookup(uint64_t bits) const {
        const uint32_t entry = entries_[bits & rootMask_];
        if (!HuffmanEntry::isSubtableLink(entry)) return entry;
        return entries_[subtableIndex(bits, entry, static_cast<uint32_t>(rootBits_))];
    }

    // For decoding loops that keep the entries in a register and know the alphabet, so that the
    // root width is a constant: the root entry for the next bits, and the subtable entry a link
    // in it leads to for the same bits.
    const uint32_t* entries() const { return entries_.data(); }
    template <HuffmanAlphabet alphabet>
    static uint32_t rootEntry(const uint32_t* entries, uint64_t bits) {
        return entries[bits & ((uint64_t{1} << rootBits(alphabet)) - 1)];
    }
    template <HuffmanAlphabet alphabet>
    static uint32_t subtableEntry(const uint32_t* entries, uint64_t bits, uint32_t link) {
        return entries[subtableIndex(bits, link, rootBits(alphabet))];
    }

    // The longest code length in use (0 for an empty code).
    int maxCodeLength() const { return maxCodeLength_; }

    // The tables of the fixed codes, built once.
    static const HuffmanTable& fixedLiteralLength();
    static const HuffmanTable& fixedDistance();

private:
    struct CanonicalCode;
    static uint32_t subtableIndex(uint64_t bits, uint32_t link, uint32_t rootBits) {
        const uint32_t indexBits = HuffmanEntry::codeLength(link);
        return HuffmanEntry::value(link) +
               static_cast<uint32_t>((bits >> rootBits) & ((1u << indexBits) - 1));
    }
    static uint32_t entryFor(int symbol, int codeLength, HuffmanAlphabet alphabet);
    void buildRoot(const CanonicalCode& canonical, HuffmanAlphabet alphabet);
    void buildSubtables(const CanonicalCode& canonical, HuffmanAlphabet alphabet);
    void pairLiterals(const CanonicalCode& canonical);

    std::vector<uint32_t> entries_;
    int rootBits_ = 0;
    uint32_t rootMask_ = 0;
    int maxCodeLength_ = 0;
};
