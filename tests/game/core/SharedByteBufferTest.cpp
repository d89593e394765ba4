/*
 * Checks how resource names become paths and how resource streams are read to their end, into the
 * shared buffer or a given array. readWholeResource opens a path through the installed source,
 * fills the shared buffer from offset zero and answers the byte count, or -1 on failure; it needs
 * the buffer to exist, so calls belong between initStatics and releaseStatics. The streams come
 * from memory, from a stream that delivers small pieces, and at the end from an archive file in a
 * temporary install folder.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GameDatabaseFixture.h"
#include "MemoryResources.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourcePath.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceStreams.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StreamReads.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"
#include "tests/support/ArchiveBuilder.h"

namespace {

StringRef text(const char16_t* units) {
    return String::fromUtf16(units);
}

// A stream over bytes that hands out at most `step` bytes per read, as a file or network stream
// may do.
class TrickleStream : public InputStream {
public:
    TrickleStream(Bytes bytes, int32_t step) : bytes_(std::move(bytes)), step_(step) {}
    using InputStream::read;
    int32_t available() override { return static_cast<int32_t>(bytes_.size()) - position_; }
    void close() override {}
    // The stored byte is unsigned, so 0xFF comes back as 255 and cannot be taken for the end mark
    // -1.
    int32_t read() override { return available() > 0 ? bytes_[static_cast<size_t>(position_++)] : -1; }
    int32_t read(ByteArrayRef b, int32_t off, int32_t len) override {
        // The smallest of the request, the step and what is left. With step 333 and large
        // requests, 5000 bytes arrive as 15 pieces of 333 and a last one of 5.
        int32_t n = std::min({len, step_, available()});
        if (n <= 0) return -1;
        std::copy_n(bytes_.begin() + position_, n, b->data() + off);
        position_ += n;
        return n;
    }
    int64_t skip(int64_t) override { return 0; }

private:
    Bytes bytes_;
    int32_t step_;
    int32_t position_ = 0;
};

// Gives 3, 10, 17 and so on, modulo 256. Neighbouring bytes differ and the sequence repeats after
// 256 bytes, so a piece of 333 bytes that is lost or stored twice shows up in the comparison.
Bytes pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// Compares as many bytes as expected holds and says nothing about what follows them. The buffer
// must exist and be at least that long.
bool bufferStartsWith(const Bytes& expected) {
    ByteArrayRef buffer = SharedByteBuffer::get();
    return std::equal(expected.begin(), expected.end(), reinterpret_cast<const uint8_t*>(buffer->data()));
}

class SharedByteBufferTest : public ::testing::Test {
protected:
    void SetUp() override { SharedByteBuffer::initStatics(); }
    void TearDown() override { SharedByteBuffer::releaseStatics(); }
    MemoryResources resources;
};

// A slash is added only where the name does not start with one: "//x" keeps both of its slashes,
// and the empty name becomes "/". A null name stays null.
TEST(ResourcePathTest, NamesGetExactlyOneLeadingSlash) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"dbmeta", "/dbmeta"}, {u"/dbmeta", "/dbmeta"}, {u"//x", "//x"}, {u"", "/"}, {u"/", "/"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(toUtf8(normaliseResourcePath(text(name))), expected) << toUtf8(text(name));
    EXPECT_FALSE(normaliseResourcePath(nullptr));
}

TEST_F(SharedByteBufferTest, BufferHasItsFixedLength) {
    ASSERT_TRUE(SharedByteBuffer::get());
    EXPECT_EQ(SharedByteBuffer::get()->length(), 74738);
    ByteArray* first = SharedByteBuffer::get().get();
    // A second initStatics keeps the existing buffer, so references taken earlier still point at
    // the current one.
    SharedByteBuffer::initStatics();
    EXPECT_EQ(SharedByteBuffer::get().get(), first);
    SharedByteBuffer::releaseStatics();
    EXPECT_FALSE(SharedByteBuffer::get());
}

TEST_F(SharedByteBufferTest, ReadsTheWholeResourceFromOffsetZero) {
    resources.put("/fnt", pattern(1000));
    // Asked for without a slash but stored as "/fnt": the name is normalised before the source
    // sees it.
    EXPECT_EQ(readWholeResource(text(u"fnt")), 1000);
    EXPECT_TRUE(bufferStartsWith(pattern(1000)));
}

TEST_F(SharedByteBufferTest, ReadsUntilTheStreamEndsWhenItDeliversInPieces) {
    // Takes the place of the fixture's memory source for this test. The fixture's destructor still
    // puts the earlier source back, which drops this one too.
    setResourceStreamSource([](StringRef) { return makeRef<TrickleStream>(pattern(5000), 333); });
    EXPECT_EQ(readWholeResource(text(u"/anything")), 5000);
    EXPECT_TRUE(bufferStartsWith(pattern(5000)));
}

TEST_F(SharedByteBufferTest, ResourceOfExactlyTheBufferLengthFits) {
    resources.put("/big", pattern(SharedByteBuffer::LENGTH));
    EXPECT_EQ(readWholeResource(text(u"/big")), SharedByteBuffer::LENGTH);
}

TEST_F(SharedByteBufferTest, MissingOrTooLongResourceFails) {
    // One byte more than fits, the nearest failing neighbour of the exact-length case above.
    resources.put("/big", pattern(SharedByteBuffer::LENGTH + 1));
    EXPECT_EQ(readWholeResource(text(u"/big")), -1);
    EXPECT_EQ(readWholeResource(text(u"/missing")), -1);
    // Without the buffer even a resource of 10 bytes fails, although it is present and short
    // enough.
    SharedByteBuffer::releaseStatics();
    resources.put("/small", pattern(10));
    EXPECT_EQ(readWholeResource(text(u"/small")), -1);
}

TEST(ReadBytesFullyTest, RepeatsShortReadsUntilTheCountIsComplete) {
    InputStreamRef stream = makeRef<TrickleStream>(pattern(100), 7);
    // Reading 100 bytes to offset 10 ends at 110, inside the 120. At 7 bytes a read that takes 14
    // full pieces and one of 2.
    ByteArrayRef array = makeRef<ByteArray>(120);
    EXPECT_EQ(readBytesFully(stream, array, 10, 100), 100);
    Bytes expected = pattern(100);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), reinterpret_cast<uint8_t*>(array->data()) + 10));
}

TEST(ReadBytesFullyTest, FailsWhenTheStreamEndsFirstOrTheRangeIsOutside) {
    ByteArrayRef array = makeRef<ByteArray>(50);
    // The stream holds 20 bytes and 21 are wanted. The following streams hold 60, more than is
    // asked for, so there it is the range in the array that fails: 51 exceeds 50, -1 lies before
    // the start, and 45 + 6 is 51.
    EXPECT_EQ(readBytesFully(makeRef<TrickleStream>(pattern(20), 7), array, 0, 21), -1);
    EXPECT_EQ(readBytesFully(makeRef<TrickleStream>(pattern(60), 7), array, 0, 51), -1);
    EXPECT_EQ(readBytesFully(makeRef<TrickleStream>(pattern(60), 7), array, -1, 5), -1);
    EXPECT_EQ(readBytesFully(makeRef<TrickleStream>(pattern(60), 7), array, 45, 6), -1);
    EXPECT_EQ(readBytesFully(nullptr, array, 0, 1), -1);
    // An empty range right at the end of the array is still inside it, so this succeeds with 0
    // bytes.
    EXPECT_EQ(readBytesFully(makeRef<TrickleStream>(pattern(60), 7), array, 50, 0), 0);
}

// The game's own path: resources come from the archive in the install directory.
TEST(ArchiveResourcesTest, DatabaseAndResourcesAreReadFromTheArchive) {
    TemporaryInstallFolder folder;
    DatabaseSpec db = standardDatabase();
    archive::ArchiveBuilder builder;
    builder.addEntry(u"dbmeta", encodeDefinitions(db));
    builder.addEntry(u"db", encodeRows(db, 0, 10));
    builder.addEntry(u"dbgame", encodeRows(db, 10, 16));
    builder.addEntry(u"big", pattern(SharedByteBuffer::LENGTH + 1));
    // No memory source is installed in this test, so the archive must be on disk before the
    // definitions are loaded from it.
    ASSERT_TRUE(builder.writeTo(folder.file("vesk.res")));

    SharedByteBuffer::initStatics();
    GameData::initStatics();
    EXPECT_EQ(GameData::loadDefinitions(), GameData::Status::Loaded);
    EXPECT_EQ(gameDataCell(9, 2, 1), 902);
    // A resource that is present but one byte too long gives the same -1 as a missing one.
    EXPECT_EQ(readWholeResource(text(u"big")), -1);
    EXPECT_EQ(readWholeResource(text(u"/none")), -1);
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
}

}  // namespace
