// Lookup tables for decoding the canonical Huffman codes of deflate data. A table is indexed by
// the next bits of the stream (least significant bit first): a root table resolves every code
// up to rootBits long in one step, and longer codes continue in a small subtable linked from the
// root entry. Each entry already carries what the symbol means (literal byte, length or distance
// base with its extra-bit count, end of block), so the decoder needs no second lookup.
#pragma once

#include <cstdint>
#include <vector>

// One 32-bit table entry: bits 0-7 the code length to consume, bits 8-15 the kind and extra-bit
// count, bits 16-31 the value (literal byte, base, symbol or subtable offset).
namespace HuffmanEntry {
constexpr uint32_t kLiteral = 0x80;     // value is a literal byte
constexpr uint32_t kEndOfBlock = 0x40;  // the end-of-block symbol
constexpr uint32_t kSubtable = 0x20;    // value is the subtable offset; low 4 bits its index bits
constexpr uint32_t kInvalid = 0x10;     // no code of the table starts with these bits
constexpr uint32_t kExtraMask = 0x0F;   // for lengths and distances: number of extra bits

inline uint32_t codeLength(uint32_t entry) {
    return entry & 0xFF;
}
inline uint32_t kind(uint32_t entry) {
    return (entry >> 8) & 0xFF;
}
inline uint32_t value(uint32_t entry) {
    return entry >> 16;
}
inline uint32_t make(uint32_t value, uint32_t kind, uint32_t codeLength) {
    return value << 16 | kind << 8 | codeLength;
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

    // Builds the table from one code length per symbol (0 = symbol unused). Returns false when
    // the lengths over-subscribe the code, or leave it incomplete where deflate forbids that
    // (only a code of one single one-bit symbol may be incomplete; an empty code is accepted and
    // decodes nothing).
    bool build(const uint8_t* lengths, int symbolCount, HuffmanAlphabet alphabet);

    // What a lookup needs, as plain values that a decoding loop can keep in registers.
    struct View {
        const uint32_t* entries;
        uint32_t rootMask;
        uint32_t rootBits;

        // The entry for the next bits of the stream (at least maxCodeLength() of them valid).
        uint32_t lookup(uint64_t bits) const {
            uint32_t entry = entries[bits & rootMask];
            if (HuffmanEntry::kind(entry) & HuffmanEntry::kSubtable) {
                uint32_t indexBits = HuffmanEntry::kind(entry) & HuffmanEntry::kExtraMask;
                entry = entries[HuffmanEntry::value(entry) + ((bits >> rootBits) & ((1u << indexBits) - 1))];
            }
            return entry;
        }
    };

    View view() const { return {entries_.data(), rootMask_, static_cast<uint32_t>(rootBits_)}; }
    uint32_t lookup(uint64_t bits) const { return view().lookup(bits); }

    // The longest code length in use (0 for an empty code).
    int maxCodeLength() const { return maxCodeLength_; }

    // The tables of the fixed codes, built once.
    static const HuffmanTable& fixedLiteralLength();
    static const HuffmanTable& fixedDistance();

private:
    static uint32_t entryFor(int symbol, int codeLength, HuffmanAlphabet alphabet);

    std::vector<uint32_t> entries_;
    int rootBits_ = 0;
    uint32_t rootMask_ = 0;
    int maxCodeLength_ = 0;
};
