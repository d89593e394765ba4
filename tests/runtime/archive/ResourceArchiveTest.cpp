// The resource archive lookup over archives built in code, intact and damaged.
#include "runtime/io/ResourceArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/io/Class.h"
#include "runtime/io/DataInputStream.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"
#include "tests/support/ArchiveBuilder.h"

namespace {

using archive::ArchiveBuilder;
using Bytes = std::vector<uint8_t>;

// The values step by 13 modulo 256, so seed 2 gives 2, 15, 28 and so on. Neighbouring bytes
// differ, which makes a read that starts one byte off or returns another entry's data show up in a
// comparison.
Bytes patternBytes(size_t count, uint8_t seed) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

// Entry i of the many-entries archive: "e", a letter, "_" and one character beyond Latin-1.
std::u16string manyEntryName(int i) {
    // The letter repeats every 26 entries, so 1 and 27 both start with "eB_"; only the last
    // character, U+0101 against U+011B, tells them apart.
    return std::u16string(u"e")
        .append(1, static_cast<char16_t>(u'A' + i % 26))
        .append(u"_")
        .append(1, static_cast<char16_t>(0x100 + i));
}

// Everything the stream delivers through array reads.
Bytes readAll(const InputStreamRef& in) {
    Bytes out;
    auto block = makeRef<ByteArray>(97);
    // A count of 0 or -1 ends the loop. Blocks of 97 bytes do not divide 512 evenly, so reads fall
    // across the stream's buffer boundaries.
    for (int32_t n = in->read(block, 0, 97); n > 0; n = in->read(block, 0, 97)) {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(block->data());
        // Only the first n bytes are new; the rest of the block may still hold an earlier read.
        out.insert(out.end(), data, data + n);
    }
    return out;
}

// Passes the name on unchanged, with any slash, and gives a null reference when the lookup finds
// nothing.
InputStreamRef open(const char16_t* name) {
    return ResourceArchive::openEntry(makeRef<String>(name));
}

class ResourceArchiveTest : public ::testing::Test {
protected:
    // A failed assertion here leaves only this helper; the calling test runs on.
    void writeArchive(const ArchiveBuilder& builder) {
        ASSERT_TRUE(builder.writeTo(folder_.file("vesk.res")));
    }

    // googletest builds a new fixture for each test, so a test that writes no archive finds none.
    TemporaryInstallFolder folder_;
};

TEST_F(ResourceArchiveTest, FindsEntriesByNameWithOrWithoutTheSlash) {
    ArchiveBuilder builder;
    builder.addEntry("dbmeta", "meta");
    builder.addEntry("fnt", "font bytes");
    builder.addEntry("/slashed", "one slash kept");
    builder.addEntry(u"caf\u00e9\u20ac", Bytes{1, 2, 3});
    writeArchive(builder);

    struct Case {
        const char16_t* request;
        std::string expected;
    };
    // One leading slash is dropped from a request: "//slashed" looks for "/slashed" and finds it.
    for (Case c : {Case{u"/fnt", "font bytes"}, Case{u"fnt", "font bytes"}, Case{u"/dbmeta", "meta"},
                   Case{u"//slashed", "one slash kept"}, Case{u"/caf\u00e9\u20ac", "\x01\x02\x03"}}) {
        InputStreamRef in = open(c.request);
        ASSERT_TRUE(in) << toUtf8(String::fromUtf16(c.request));
        EXPECT_EQ(in->available(), static_cast<int32_t>(c.expected.size()));
        Bytes got = readAll(in);
        EXPECT_EQ(std::string(got.begin(), got.end()), c.expected);
    }
    // "/slashed" becomes "slashed", which no entry has. The others cover letter case, a shortened
    // and a lengthened name, and the empty name.
    for (const char16_t* missing : {u"/FNT", u"/slashed", u"fn", u"fntx", u"", u"/"}) {
        EXPECT_FALSE(open(missing)) << toUtf8(String::fromUtf16(missing));
    }
}

TEST_F(ResourceArchiveTest, FirstEntryOfANameWins) {
    ArchiveBuilder builder;
    builder.addEntry("texts", "first");
    builder.addEntry("texts", "second");
    writeArchive(builder);
    Bytes got = readAll(open(u"/texts"));
    EXPECT_EQ(std::string(got.begin(), got.end()), "first");
}

TEST_F(ResourceArchiveTest, EmptyEntryHasNothingAvailable) {
    ArchiveBuilder builder;
    builder.addEntry("empty", "");
    // This data follows the empty entry directly, so a reader that ignored the zero size would
    // deliver it.
    builder.addEntry("next", "must not leak");
    writeArchive(builder);
    InputStreamRef in = open(u"/empty");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->skip(5), 0);
    EXPECT_TRUE(readAll(in).empty());
}

TEST_F(ResourceArchiveTest, EntryReadersNeverReachTheNextEntry) {
    // The first entry ends inside the first 512-byte buffer fill, the second crosses it.
    Bytes small = patternBytes(40, 1);
    // With a 5-byte header and 2 + name + 4 bytes ahead of each entry's data, "small" occupies
    // offsets 16 to 55 and "crossing" 70 to 969.
    Bytes crossing = patternBytes(900, 2);
    Bytes after = patternBytes(300, 3);
    ArchiveBuilder builder;
    builder.addEntry(u"small", small);
    builder.addEntry(u"crossing", crossing);
    builder.addEntry(u"after", after);
    writeArchive(builder);

    EXPECT_EQ(readAll(open(u"/small")), small);
    EXPECT_EQ(readAll(open(u"/crossing")), crossing);
    EXPECT_EQ(readAll(open(u"/after")), after);

    // One byte first, then array reads: in order across the buffer's boundary.
    InputStreamRef in = open(u"/crossing");
    // The braces make a vector holding this one byte, not a vector of that size.
    Bytes got{static_cast<uint8_t>(in->read())};
    Bytes rest = readAll(in);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, crossing);

    // Asking for more than the entry holds delivers only the entry.
    in = open(u"/small");
    auto big = makeRef<ByteArray>(4096);
    // A short count is returned instead of an error; the end is reported by the next read.
    EXPECT_EQ(in->read(big, 0, 4096), 40);
    EXPECT_EQ(in->read(big, 0, 4096), -1);
    EXPECT_EQ(in->read(), -1);
    in = open(u"/small");
    EXPECT_EQ(in->skip(1000), 40);
    EXPECT_EQ(in->read(), -1);

    // Single-byte reads stop at the entry's end too.
    in = open(u"/small");
    Bytes singles;
    // Bytes must come back as 0 to 255, with -1 kept for the end. The pattern reaches 131 at index
    // 10, which would end this loop early if it were read as signed.
    for (int c = in->read(); c >= 0; c = in->read())
        singles.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(singles, small);
}

TEST_F(ResourceArchiveTest, EntryStreamReadsTypedValues) {
    ArchiveBuilder builder;
    // A two-byte count of 2 and "hi" for readUTF, then 0xFFFFFFFE, which is -2 as a big-endian
    // int; together they use up all 8 bytes.
    builder.addEntry(u"numbers", Bytes{0x00, 0x02, 'h', 'i', 0xFF, 0xFF, 0xFF, 0xFE});
    writeArchive(builder);
    auto data = refCast<DataInputStream>(getClass()->getResourceAsStreamLiteral(u"/numbers"));
    ASSERT_TRUE(data);
    EXPECT_EQ(toUtf8(data->readUTF()), "hi");
    EXPECT_EQ(data->readInt(), -2);
    EXPECT_EQ(data->available(), 0);
}

TEST_F(ResourceArchiveTest, ClassHandleOpensResourcesAndPlainFiles) {
    ArchiveBuilder builder;
    builder.addEntry("cfg", "archive entry");
    writeArchive(builder);
    // The same name exists in the archive and in the folder, so the text returned shows which
    // source each call used.
    folder_.writeText("cfg", "plain file");
    auto handle = getClass();
    EXPECT_FALSE(handle->getName());
    Bytes resource = readAll(handle->getResourceAsStream(String::fromUtf8("/cfg")));
    EXPECT_EQ(std::string(resource.begin(), resource.end()), "archive entry");
    Bytes plain = readAll(handle->openResource(String::fromUtf8("cfg"), 0));
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "plain file");
}

TEST_F(ResourceArchiveTest, MissingArchiveGivesNull) {
    EXPECT_FALSE(open(u"/fnt"));
}

// Each damage ends a lookup behind it with null, and the whole-archive check names it (with the
// entry at fault when its name could be read); the intact entry in front is still found.
TEST_F(ResourceArchiveTest, DamagedArchivesEndTheLookupWithNullAndTheCheckNamesTheDamage) {
    using ResourceArchive::ArchiveStatus;
    struct Case {
        const char* name;
        std::function<void(ArchiveBuilder&)> build;
        bool intactFound;  // the intact entry in front of the damage is still found
        ArchiveStatus status;
        const char* faultyEntry;  // "" when the check names none
    };
    auto intact = [](ArchiveBuilder& b) { b.addEntry("good", "ok"); };
    std::vector<Case> cases = {
        {"shorter than the header", [](ArchiveBuilder&) {}, false, ArchiveStatus::HeaderCut, ""},
        {"size past the end",
         [&](ArchiveBuilder& b) {
             intact(b);
             // The entry claims 1000 bytes but only 3 follow.
             b.addRawEntry(u"bad", 1000, Bytes{1, 2, 3});
         },
         true, ArchiveStatus::EntryDataCut, "bad"},
        {"negative size",
         [&](ArchiveBuilder& b) {
             intact(b);
             // Four bytes do follow, so the sign alone makes this size wrong.
             b.addRawEntry(u"bad", -4, Bytes{1, 2, 3, 4});
         },
         true, ArchiveStatus::NegativeSize, "bad"},
        {"largest negative size",
         [&](ArchiveBuilder& b) {
             intact(b);
             // INT32_MIN has no positive counterpart in 32 bits, so a check that negates the size
             // would fail on it.
             b.addRawEntry(u"bad", INT32_MIN, Bytes{});
         },
         true, ArchiveStatus::NegativeSize, "bad"},
        {"name cut off",
         [&](ArchiveBuilder& b) {
             intact(b);
             // The name count is 0x0010, or 16, with two bytes behind it.
             b.appendRaw(Bytes{0x00, 0x10, 'a', 'b'});
         },
         true, ArchiveStatus::EntryHeadCut, ""},
        {"the largest name count over a few bytes",
         [&](ArchiveBuilder& b) {
             intact(b);
             // A count of 65535 with seven bytes left: it must be compared with what remains in
             // the file before the name is read.
             b.appendRaw(Bytes{0xFF, 0xFF, 'a', 'b', 'c', 0x00, 0x00, 0x00, 0x01});
         },
         true, ArchiveStatus::EntryHeadCut, ""},
        {"size cut off",
         [&](ArchiveBuilder& b) {
             intact(b);
             // The name is complete, but only two of the four size bytes are there, so the check
             // reports no name.
             b.appendRaw(Bytes{0x00, 0x01, 'x', 0x00, 0x00});
         },
         true, ArchiveStatus::EntryHeadCut, ""},
        {"one stray byte",
         [&](ArchiveBuilder& b) {
             intact(b);
             // Half of the two-byte name count.
             b.appendRaw(Bytes{0x07});
         },
         true, ArchiveStatus::EntryHeadCut, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveBuilder builder;
        c.build(builder);
        // This case's build adds nothing, since a builder writes at least its header; the 5-byte
        // file is cut to 3 bytes instead.
        if (std::string(c.name) == "shorter than the header") {
            ASSERT_TRUE(
                ArchiveBuilder(std::array<uint8_t, 5>{1, 2, 3, 4, 5}).writeTo(folder_.file("vesk.res")));
            std::filesystem::resize_file(folder_.file("vesk.res"), 3);
        } else {
            writeArchive(builder);
        }
        // "absent" matches no entry, so its lookup has to run into the damage; "bad" asks for the
        // damaged entry itself.
        EXPECT_FALSE(open(u"/absent"));
        EXPECT_FALSE(open(u"/bad"));
        EXPECT_EQ(static_cast<bool>(open(u"/good")), c.intactFound);

        const ResourceArchive::ArchiveCheck check = ResourceArchive::checkArchive();
        EXPECT_EQ(check.status, c.status);
        // Counts the entries passed before the damage; the faulty one is not included.
        EXPECT_EQ(check.entryCount, c.intactFound ? 1 : 0);
        // A null faultyEntry stands for "no name could be read" and is compared as the empty
        // string.
        EXPECT_EQ(check.faultyEntry ? check.faultyEntry->toUtf8() : std::string(), c.faultyEntry);
    }
}

TEST_F(ResourceArchiveTest, TheCheckWalksAWholeArchiveAndTellsAMissingFromAnEmptyOne) {
    using ResourceArchive::ArchiveStatus;
    EXPECT_EQ(ResourceArchive::checkArchive().status, ArchiveStatus::Missing);
    // An empty builder still writes a header, so the file is cut to zero length to get the Empty
    // status.
    ASSERT_TRUE(ArchiveBuilder().writeTo(folder_.file("vesk.res")));
    std::filesystem::resize_file(folder_.file("vesk.res"), 0);
    EXPECT_EQ(ResourceArchive::checkArchive().status, ArchiveStatus::Empty);

    ArchiveBuilder builder;
    // Sizes run from 0 to 273 bytes in steps of 7, so the walk also has to step over an entry
    // without data.
    for (int i = 0; i < 40; ++i)
        builder.addEntry(manyEntryName(i), patternBytes(static_cast<size_t>(i) * 7, static_cast<uint8_t>(i)));
    writeArchive(builder);
    const ResourceArchive::ArchiveCheck whole = ResourceArchive::checkArchive();
    EXPECT_EQ(whole.status, ArchiveStatus::Intact);
    EXPECT_EQ(whole.entryCount, 40);
    EXPECT_FALSE(whole.faultyEntry);
}

// A folder or a FIFO in the archive's place is never opened (a FIFO would hold the open until a
// writer came): every lookup answers null at once and the check names what is wrong.
TEST_F(ResourceArchiveTest, AnArchiveThatIsAFolderOrAFifoIsRefusedAtOnce) {
    using ResourceArchive::ArchiveStatus;
    std::filesystem::create_directory(folder_.file("vesk.res"));
    EXPECT_FALSE(open(u"/fnt"));
    EXPECT_EQ(ResourceArchive::checkArchive().status, ArchiveStatus::NotRegular);
    // mkfifo fails when the path already exists, so the folder has to go first.
    std::filesystem::remove(folder_.file("vesk.res"));

    ASSERT_EQ(::mkfifo(folder_.file("vesk.res").c_str(), 0600), 0);
    EXPECT_FALSE(open(u"/fnt"));
    EXPECT_EQ(ResourceArchive::checkArchive().status, ArchiveStatus::NotRegular);
    EXPECT_STREQ(ResourceArchive::describeArchiveStatus(ArchiveStatus::NotRegular),
                 "the path names no regular file (a folder, FIFO, socket or device)");
}

TEST_F(ResourceArchiveTest, ManyEntriesAreScannedInOrder) {
    ArchiveBuilder builder;
    // Entry i holds i bytes, 44850 in all, so reaching the last one means skipping data of many
    // different lengths.
    for (int i = 0; i < 300; ++i)
        builder.addEntry(manyEntryName(i), patternBytes(static_cast<size_t>(i), static_cast<uint8_t>(i)));
    writeArchive(builder);
    for (int i : {0, 1, 150, 299}) {
        InputStreamRef in =
            ResourceArchive::openEntry(String::fromUtf16(std::u16string(u"/").append(manyEntryName(i))));
        ASSERT_TRUE(in) << i;
        // The seed wraps at 256, so entry 299 starts with 43; the length of 299 still tells it
        // from entry 43.
        EXPECT_EQ(readAll(in), patternBytes(static_cast<size_t>(i), static_cast<uint8_t>(i)));
    }
}

}  // namespace
