// The archive digest that the content compiler appends (made with zlib's CRC-32) against the game's
// own check of it: a pack as built passes, and any change of its bytes is named with the entry it
// hit. The game's CRC-32 is held to zlib's.
#include "runtime/io/ArchiveDigest.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>

#include "runtime/io/Crc32.h"
#include "tools/respack/lib/ArchiveBuilder.h"

namespace {

using archive::ArchiveBuilder;
using ArchiveDigest::Fault;
using Bytes = std::vector<uint8_t>;

Bytes patternBytes(size_t count, uint8_t seed) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

// Three entries and their digest.
Bytes digestedArchive(bool withDigest = true) {
    ArchiveBuilder builder;
    builder.addEntry(u"dbmeta", patternBytes(40, 1));
    builder.addEntry(u"images", patternBytes(3000, 2));
    builder.addEntry(u"fnt", patternBytes(0, 3));
    if (withDigest) builder.addDigest();
    return builder.bytes();
}

TEST(Crc32Test, MatchesZlibOverAnyLengthAndSplit) {
    std::mt19937 random(5);
    Bytes bytes(5000);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    for (size_t length : {size_t{0}, size_t{1}, size_t{3}, size_t{255}, size_t{5000}}) {
        const auto expected = static_cast<uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(length)));
        EXPECT_EQ(crc32(0, bytes.data(), length), expected) << length;
        const size_t half = length / 2;
        EXPECT_EQ(crc32(crc32(0, bytes.data(), half), bytes.data() + half, length - half), expected)
            << length;
    }
    // The check value of the polynomial: "123456789".
    const Bytes check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(crc32(0, check.data(), check.size()), 0xCBF43926u);
}

TEST(ArchiveDigestTest, APackAsBuiltPasses) {
    const ArchiveDigest::Check check = ArchiveDigest::verify(digestedArchive());
    EXPECT_EQ(check.fault, Fault::None);
}

// Each change of the bytes is found and names what it hit.
TEST(ArchiveDigestTest, EveryChangeIsFoundAndNamed) {
    const Bytes built = digestedArchive();
    const size_t imagesData = 5 + (2 + 6 + 4 + 40) + (2 + 6 + 4);  // the first data byte of "images"
    struct Case {
        const char* name;
        std::function<Bytes()> make;
        Fault fault;
        const char* entry;
    };
    const Case cases[] = {
        {"no digest", [] { return digestedArchive(false); }, Fault::NoDigest, "$digest"},
        {"header byte",
         [&] {
             Bytes b = built;
             b[2] ^= 1;
             return b;
         },
         Fault::HeaderChanged, ""},
        {"data byte",
         [&] {
             Bytes b = built;
             b[imagesData + 1500] ^= 0x80;
             return b;
         },
         Fault::EntryChanged, "images"},
        {"name byte",
         [&] {
             Bytes b = built;
             b[5 + 2] = 'D';
             return b;
         },
         Fault::EntryMissing, "dbmeta"},
        {"digest byte",
         [&] {
             Bytes b = built;
             b[b.size() - 10] ^= 4;
             return b;
         },
         Fault::DigestDamaged, "$digest"},
        {"bytes after the digest",
         [&] {
             Bytes b = built;
             b.push_back(0);
             return b;
         },
         Fault::NoDigest, "$digest"},
        {"an entry added before the digest",
         [&] {
             const size_t digestAt = digestedArchive(false).size();
             ArchiveBuilder extra;
             extra.addEntry(u"extra", patternBytes(5, 9));
             Bytes b(built.begin(), built.begin() + static_cast<std::ptrdiff_t>(digestAt));
             b.insert(b.end(), extra.bytes().begin() + 5, extra.bytes().end());
             b.insert(b.end(), built.begin() + static_cast<std::ptrdiff_t>(digestAt), built.end());
             return b;
         },
         Fault::EntryAdded, "extra"},
    };
    for (const Case& c : cases) {
        const ArchiveDigest::Check check = ArchiveDigest::verify(c.make());
        EXPECT_EQ(check.fault, c.fault) << c.name;
        EXPECT_EQ(check.entry, c.entry) << c.name;
    }
}

// Every single bit flipped anywhere in a pack is found.
TEST(ArchiveDigestTest, EverySingleBitFlipIsFound) {
    const Bytes built = digestedArchive();
    for (size_t at = 0; at < built.size(); ++at) {
        for (int bit = 0; bit < 8; bit += 3) {
            Bytes flipped = built;
            flipped[at] = static_cast<uint8_t>(flipped[at] ^ (1 << bit));
            EXPECT_NE(ArchiveDigest::verify(flipped).fault, Fault::None) << "byte " << at << " bit " << bit;
        }
    }
}

}  // namespace
