// Reads the code description at the start of a dynamic Huffman block and builds its literal/length
// and distance tables. Shared by the streaming decoder and the whole-buffer decoder, which differ
// only in where their bits come from.
//
// The bit reader offers takeBits(count, value) and decodeWith(table, entry), both false once the
// data ran out or broke the format (having ended the decoding), and end(status).
#pragma once

#include <algorithm>
#include <cstdint>

#include "runtime/io/DeflateAlphabet.h"
#include "runtime/io/HuffmanTable.h"
#include "runtime/io/InflateStatus.h"

template <typename BitReader>
bool readDynamicHuffmanCodes(BitReader& reader, HuffmanTable& literalLength, HuffmanTable& distance) {
    using namespace DeflateAlphabet;
    uint32_t literalCodes, distanceCodes, codeLengthCodes;
    if (!reader.takeBits(5, literalCodes) || !reader.takeBits(5, distanceCodes) ||
        !reader.takeBits(4, codeLengthCodes))
        return false;
    literalCodes += 257;
    distanceCodes += 1;
    codeLengthCodes += 4;
    if (literalCodes > kMaxLiteralLengthCodes || distanceCodes > kMaxDistanceCodes) {
        reader.end(InflateStatus::Invalid);
        return false;
    }

    uint8_t codeLengthLengths[kCodeLengthCodes] = {};
    for (uint32_t i = 0; i < codeLengthCodes; ++i) {
        uint32_t length;
        if (!reader.takeBits(3, length)) return false;
        codeLengthLengths[kCodeLengthOrder[i]] = static_cast<uint8_t>(length);
    }
    HuffmanTable codeLengthTable;
    if (!codeLengthTable.build(codeLengthLengths, kCodeLengthCodes, HuffmanAlphabet::CodeLength)) {
        reader.end(InflateStatus::Invalid);
        return false;
    }

    // Literal/length and distance code lengths form one run: a repeat may cross from one to
    // the other, but not past the end.
    uint8_t lengths[kMaxLiteralLengthCodes + kMaxDistanceCodes] = {};
    const int total = static_cast<int>(literalCodes + distanceCodes);
    int index = 0;
    while (index < total) {
        uint32_t entry;
        if (!reader.decodeWith(codeLengthTable, entry)) return false;
        uint32_t symbol = HuffmanEntry::value(entry);
        if (symbol < 16) {
            lengths[index++] = static_cast<uint8_t>(symbol);
            continue;
        }
        uint32_t repeatBits = symbol == 16 ? 2 : symbol == 17 ? 3 : 7;
        uint32_t repeatBase = symbol == 18 ? 11 : 3;
        uint32_t repeat;
        if (!reader.takeBits(static_cast<int>(repeatBits), repeat)) return false;
        repeat += repeatBase;
        // A 16 repeats the previous length (0 at the start); 17 and 18 write zeros.
        uint8_t value = symbol == 16 && index > 0 ? lengths[index - 1] : 0;
        if (index + static_cast<int>(repeat) > total) {
            reader.end(InflateStatus::Invalid);
            return false;
        }
        std::fill_n(lengths + index, repeat, value);
        index += static_cast<int>(repeat);
    }
    // A block without an end-of-block code could never end.
    if (lengths[kEndOfBlock] == 0 ||
        !literalLength.build(lengths, static_cast<int>(literalCodes), HuffmanAlphabet::LiteralLength) ||
        !distance.build(lengths + literalCodes, static_cast<int>(distanceCodes), HuffmanAlphabet::Distance)) {
        reader.end(InflateStatus::Invalid);
        return false;
    }
    return true;
}
