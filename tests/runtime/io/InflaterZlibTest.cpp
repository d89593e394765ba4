// Decodes streams that zlib wrote, over every block kind, compression level, window size and
// read pattern, and compares the bytes with the original.
#include <gtest/gtest.h>

#include <functional>

#include "InflateTestSupport.h"

using namespace streamtest;
using Status = InflaterInputStream::Status;

namespace {

// Random gives data that hardly compresses, Text and Image give mixes of literals and matches, and
// Runs gives matches of the longest length.
enum class DataKind { Random, Text, Image, Runs };

// The same kind, size and seed give the same bytes on each run, so a failing case can be repeated.
Bytes makeData(DataKind kind, size_t size, uint32_t seed) {
    switch (kind) {
        case DataKind::Random:
            return randomBytes(size, seed);
        case DataKind::Text:
            return textBytes(size, seed);
        case DataKind::Image:
            return imageBytes(size, seed);
        case DataKind::Runs:
            return runBytes(size, seed);
    }
    // Reached only with a value outside the enumeration, since the switch handles each of its
    // members.
    return {};
}

const char* kindName(DataKind kind) {
    switch (kind) {
        case DataKind::Random:
            return "random";
        case DataKind::Text:
            return "text";
        case DataKind::Image:
            return "image";
        case DataKind::Runs:
            return "runs";
    }
    return "";
}

// One compression setup and the way its output is read back. The name ends up in the test's name,
// so it must be unique and hold only letters, digits and underscores. A readSize of 0 asks for
// everything in one read.
struct ZlibCase {
    std::string name;
    DataKind kind;
    size_t size;
    ZlibOptions options;
    int32_t readSize = 0;
};

std::vector<ZlibCase> allCases() {
    std::vector<ZlibCase> cases;
    for (DataKind kind : {DataKind::Random, DataKind::Text, DataKind::Image}) {
        // Both sizes are several times the largest window of 32768 bytes, so the window wraps
        // around in each of these cases.
        size_t size = kind == DataKind::Random ? 150000 : 300000;
        // Level 0 only stores the data; the others search for matches with growing effort.
        for (int level = 0; level <= 9; ++level) {
            ZlibOptions options;
            options.level = level;
            cases.push_back(
                {std::string(kindName(kind)) + "_level" + std::to_string(level), kind, size, options});
        }
        // Starts at 9 because zlib's compressor turns 8 into 9 for wrapped streams, and the
        // expected window size below would then not match.
        for (int windowBits = 9; windowBits <= 15; ++windowBits) {
            ZlibOptions wrapped;
            wrapped.windowBits = windowBits;
            cases.push_back(
                {std::string(kindName(kind)) + "_window" + std::to_string(windowBits), kind, size, wrapped});
            ZlibOptions raw = wrapped;
            // A negative value makes zlib leave out header and checksum. The window size is then
            // not in the data, so the decoder has to assume the largest one.
            raw.windowBits = -windowBits;
            cases.push_back(
                {std::string(kindName(kind)) + "_raw" + std::to_string(windowBits), kind, size, raw});
        }
        // Z_FIXED rules out dynamic codes, Z_HUFFMAN_ONLY uses no matches, Z_RLE only matches at
        // distance 1, and Z_FILTERED fewer short matches.
        std::pair<const char*, int> strategies[] = {
            {"fixed", Z_FIXED}, {"huffmanOnly", Z_HUFFMAN_ONLY}, {"rle", Z_RLE}, {"filtered", Z_FILTERED}};
        for (auto [name, strategy] : strategies) {
            ZlibOptions options;
            options.strategy = strategy;
            cases.push_back({std::string(kindName(kind)) + "_" + name, kind, size, options});
        }
        ZlibOptions syncFlush;
        // Each piece of 7001 bytes but the last ends with an empty stored block that fills up to a
        // byte boundary. The decoder must thus switch between Huffman and stored blocks many
        // times, from changing bit positions.
        syncFlush.flushEvery = 7001;
        cases.push_back({std::string(kindName(kind)) + "_syncFlush", kind, size, syncFlush});
        ZlibOptions fullFlush = syncFlush;
        // A full flush also makes the compressor forget its history, so no match reaches back over
        // the flush point.
        fullFlush.flushMode = Z_FULL_FLUSH;
        cases.push_back({std::string(kindName(kind)) + "_fullFlush", kind, size, fullFlush});
        // Sets how many symbols zlib collects before it ends a block: many short blocks with 1,
        // few long ones with 9.
        for (int memLevel : {1, 9}) {
            ZlibOptions options;
            options.memLevel = memLevel;
            cases.push_back(
                {std::string(kindName(kind)) + "_memLevel" + std::to_string(memLevel), kind, size, options});
        }
        // Small reads stop in the middle of matches, which must continue in the next call. The
        // larger sizes lie around the longest match, 258, and the window, 32768; 40000 needs more
        // than one window for a single read.
        for (int32_t readSize : {1, 7, 258, 4096, 32768, 40000}) {
            ZlibOptions options;
            cases.push_back({std::string(kindName(kind)) + "_reads" + std::to_string(readSize), kind, 120000,
                             options, readSize});
        }
        // Sizes around the shortest match, 3, and the longest, 258. With size 0 the stream holds
        // only an end of block. The loop's size hides the outer one here.
        for (size_t size : {0, 1, 2, 3, 257, 258, 259}) {
            ZlibOptions options;
            cases.push_back(
                {std::string(kindName(kind)) + "_size" + std::to_string(size), kind, size, options});
        }
    }
    // Matches of the longest length, 258, in dynamic and fixed Huffman blocks and in run-length mode.
    std::pair<const char*, int> longMatchStrategies[] = {
        {"dynamic", Z_DEFAULT_STRATEGY}, {"fixed", Z_FIXED}, {"rle", Z_RLE}};
    for (auto [name, strategy] : longMatchStrategies) {
        ZlibOptions options;
        options.strategy = strategy;
        cases.push_back({std::string("runs_") + name, DataKind::Runs, 100000, options});
    }
    // Stored blocks of the largest size, several in a row.
    ZlibOptions stored;
    stored.level = 0;
    cases.push_back({"random_storedLarge", DataKind::Random, 300000, stored, 0});
    // Reads of 1000 bytes stop inside the stored blocks, so copying has to resume where it left
    // off.
    cases.push_back({"random_storedSmallReads", DataKind::Random, 140000, stored, 1000});
    return cases;
}

}  // namespace

// Pairs each case with each instruction set this processor runs. The TEST_P runs under the name
// Zlib/InflaterAgainstZlib, so the plain tests further down can use the same suite name without
// this fixture.
class InflaterAgainstZlib : public testing::TestWithParam<std::tuple<ZlibCase, InflateInstructionSet>> {};

TEST_P(InflaterAgainstZlib, DecodesExactlyWhatWasCompressed) {
    const ZlibCase& test = std::get<0>(GetParam());
    // Must live until the end of the test: its destructor switches back to the best instruction
    // set.
    UsingInflateInstructionSet instructionSet(std::get<1>(GetParam()));
    // Without this check, a choice that had no effect would leave the case testing the wrong
    // decoder loop unnoticed.
    ASSERT_EQ(inflateInstructionSet(), std::get<1>(GetParam()));
    Bytes original = makeData(test.kind, test.size, 1234 + static_cast<uint32_t>(test.size));
    Bytes compressed = zlibCompress(original, test.options);
    bool raw = test.options.windowBits < 0;

    InflateResult result = inflateWithStream(compressed, raw, original.size(), test.readSize);
    // The read buffer has 1000 bytes more than the original needs, so surplus output shows up here
    // as a wrong size.
    ASSERT_EQ(result.bytes.size(), original.size());
    EXPECT_TRUE(result.bytes == original);
    EXPECT_EQ(result.status, Status::Finished);
    // Wrapped streams carry their window size in the header, for example 1 << 9 = 512.
    EXPECT_EQ(result.windowSize, raw ? 32768 : 1 << test.options.windowBits);
}

INSTANTIATE_TEST_SUITE_P(Zlib, InflaterAgainstZlib,
                         testing::Combine(testing::ValuesIn(allCases()),
                                          testing::ValuesIn(inflateInstructionSets())),
                         [](const testing::TestParamInfo<std::tuple<ZlibCase, InflateInstructionSet>>& info) {
                             return std::get<0>(info.param).name + "_" +
                                    instructionSetName(std::get<1>(info.param));
                         });

// A zlib stream ends with a four-byte Adler-32 checksum. With 0 to 4 bytes cut off, the deflate
// data is still whole, so the stream must give all bytes and finish. It ends with the final block
// and does not depend on the checksum.
TEST(InflaterAgainstZlib, TrailerCutOffStillDecodesCompletely) {
    for (DataKind kind : {DataKind::Text, DataKind::Random}) {
        Bytes original = makeData(kind, 50000, 7);
        for (int level : {0, 1, 6, 9}) {
            ZlibOptions options;
            options.level = level;
            Bytes compressed = zlibCompress(original, options);
            for (size_t cut = 0; cut <= 4; ++cut) {
                Bytes shortened(compressed.begin(), compressed.end() - static_cast<long>(cut));
                InflateResult result = inflateWithStream(shortened, false, original.size());
                EXPECT_TRUE(result.bytes == original)
                    << kindName(kind) << " level " << level << " cut " << cut;
                EXPECT_EQ(result.status, Status::Finished);
            }
        }
    }
}

// Every cut inside the deflate data ends the stream as truncated, after a prefix of the
// original: truncated data never decodes to bytes that were not there.
TEST(InflaterAgainstZlib, EveryCutInsideTheDataEndsEarlyWithAPrefix) {
    Bytes original = textBytes(6000, 3);
    Bytes noise = randomBytes(1500, 4);
    // Noise in the middle of the text gives 7500 bytes with both matches and stretches of
    // literals, so the cuts fall into different parts of the format.
    original.insert(original.begin() + 3000, noise.begin(), noise.end());
    struct Variant {
        ZlibOptions options;
        bool raw;
    };
    std::vector<Variant> variants;
    for (int level : {0, 1, 6}) {
        ZlibOptions options;
        options.level = level;
        variants.push_back({options, false});
    }
    ZlibOptions fixed;
    fixed.strategy = Z_FIXED;
    variants.push_back({fixed, false});
    ZlibOptions raw;
    raw.windowBits = -15;
    variants.push_back({raw, true});

    for (const Variant& variant : variants) {
        Bytes compressed = zlibCompress(original, variant.options);
        // Leaves out the checksum, which raw streams do not have. The longest cut version then
        // lacks just the last byte of the deflate data, and the shortest ones are empty or break
        // off in the header.
        size_t dataEnd = compressed.size() - (variant.raw ? 0 : 4);
        for (size_t cut = 0; cut < dataEnd; ++cut) {
            Bytes shortened(compressed.begin(), compressed.begin() + static_cast<long>(cut));
            InflateResult result = inflateWithStream(shortened, variant.raw, original.size());
            ASSERT_EQ(result.status, Status::Truncated)
                << "level " << variant.options.level << " cut " << cut;
            // Must come before the comparison: std::equal reads as many bytes from the original as
            // were decoded, and would run past its end if there were more.
            ASSERT_LE(result.bytes.size(), original.size());
            ASSERT_TRUE(std::equal(result.bytes.begin(), result.bytes.end(), original.begin()))
                << "level " << variant.options.level << " cut " << cut;
        }
    }
}

TEST(InflaterAgainstZlib, SourceDeliveringOneByteAtATimeDecodesTheSame) {
    // Level 0 goes through the copying of stored blocks, level 6 through the Huffman decoder; both
    // have to wait for input again and again.
    for (int level : {0, 6}) {
        Bytes original = textBytes(80000, 11);
        ZlibOptions options;
        options.level = level;
        Bytes compressed = zlibCompress(original, options);
        auto stream = makeRef<InflaterInputStream>(makeRef<PiecewiseInputStream>(compressed, 1), false);
        ByteArrayRef buffer = makeRef<ByteArray>(static_cast<int32_t>(original.size()) + 10);
        // A single call must return everything, so the stream has to go on asking its source when
        // little arrives at a time. The 10 spare bytes would show surplus output.
        int32_t got = stream->read(buffer, 0, buffer->length());
        EXPECT_EQ(got, static_cast<int32_t>(original.size()));
        EXPECT_TRUE(bytesOf(buffer, got) == original) << "level " << level;
        EXPECT_EQ(stream->status(), Status::Finished);
    }
}

TEST(InflaterAgainstZlib, SingleByteReadsAndSkipsFollowTheData) {
    Bytes original = imageBytes(70000, 5);
    Bytes compressed = zlibCompress(original);
    auto stream = makeRef<InflaterInputStream>(makeRef<ByteArrayInputStream>(byteArrayOf(compressed)), false);
    size_t position = 0;
    // The fixed seed gives the same mix of reads and skips on each run.
    std::mt19937 random(9);
    while (position < original.size()) {
        if (random() % 3 == 0) {
            // Skips of up to 39999 bytes can pass over more than a whole window. Near the end
            // fewer bytes may be skipped than asked, so the position moves by the returned count.
            int64_t skipped = stream->skip(random() % 40000);
            ASSERT_GE(skipped, 0);
            position += static_cast<size_t>(skipped);
        } else {
            ASSERT_EQ(stream->read(), original[position]) << "at " << position;
            ++position;
        }
    }
    // Holds only if the last skip did not count bytes beyond the end.
    EXPECT_EQ(position, original.size());
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->skip(10), 0);
    EXPECT_EQ(stream->available(), -1);
}
