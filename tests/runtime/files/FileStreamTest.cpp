// The file streams over real files in a temporary install directory.
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/io/Class.h"
#include "runtime/io/FileInputStream.h"
#include "runtime/io/FileOutputStream.h"
#include "runtime/io/FilePath.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

// Byte i is (i * 7 + 3) mod 256, so the data starts 3, 10, 17. As 7 is odd, the values repeat only
// after 256 bytes, and a single byte lost or read twice shows up as a mismatch.
std::vector<uint8_t> patternBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + 3) & 0xFF);
    return bytes;
}

// The name is looked up in the install directory, so a TemporaryInstallFolder must exist before
// the call. A stream that could not be opened comes back as null, and the caller has to test for
// that.
Ref<FileInputStream> openPlain(const char* name) {
    InputStreamRef stream = FilePath(String::fromUtf8(name), FilePath::kPlainFile).openInputStream();
    return refCast<FileInputStream>(stream);
}

TEST(FileStreamTest, PlainPathIsInstallDirectoryBackslashName) {
    TemporaryInstallFolder folder;
    FilePath plain(String::fromUtf8("game.rs"), FilePath::kPlainFile);
    // The joint is a backslash even where the system separates folders with a slash. A resource
    // name, below, is kept as given and gets no folder in front.
    EXPECT_EQ(toUtf8(plain.path()), folder.path().string() + "\\game.rs");
    FilePath resource(String::fromUtf8("/fnt"), FilePath::kResource);
    EXPECT_EQ(toUtf8(resource.path()), "/fnt");
}

TEST(FileStreamTest, MissingFileOrFolderGivesNull) {
    TemporaryInstallFolder folder;
    // On POSIX systems a folder can itself be opened for reading, so a name that exists is not
    // enough: "sub" must still give null.
    std::filesystem::create_directory(folder.file("sub"));
    EXPECT_FALSE(openPlain("absent"));
    EXPECT_FALSE(openPlain("sub"));
    EXPECT_FALSE(getClass()->openResource(String::fromUtf8("absent"), 0));
}

TEST(FileStreamTest, SingleBytesThenArrayReadCrossTheBufferInOrder) {
    TemporaryInstallFolder folder;
    auto expected = patternBytes(1300);
    folder.writeFile("data", expected);
    auto in = openPlain("data");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->available(), 1300);
    std::vector<uint8_t> got;
    got.push_back(static_cast<uint8_t>(in->read()));
    auto block = makeRef<ByteArray>(700);
    // This read has to join what the first read() left in the buffer with bytes taken from the
    // file later, without a gap or a repeat between them.
    int32_t n = in->read(block, 0, 700);
    ASSERT_EQ(n, 700);
    for (int i = 0; i < n; ++i)
        got.push_back(static_cast<uint8_t>((*block)[i]));
    // An int holds the result so that -1 stays apart from the byte 0xFF. The loop takes the 1300 -
    // 701 = 599 bytes still left.
    for (int c = in->read(); c >= 0; c = in->read())
        got.push_back(static_cast<uint8_t>(c));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(in->available(), 0);
}

TEST(FileStreamTest, EndOfFileAnswersMinusOneWithoutGoingNegative) {
    TemporaryInstallFolder folder;
    folder.writeFile("three", {0xFF, 0x80, 0x01});
    auto in = openPlain("three");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->read(), 0xFF);  // bytes come unsigned, so 0xFF is not the end
    EXPECT_EQ(in->read(), 0x80);
    EXPECT_EQ(in->read(), 0x01);
    // Asking again at the end must not count further down, which remaining() shows by still being
    // 0 afterwards.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->remaining(), 0);
    auto block = makeRef<ByteArray>(4);
    (*block)[0] = 42;
    EXPECT_EQ(in->read(block, 0, 4), -1);
    EXPECT_EQ((*block)[0], 42);  // no stale buffer bytes handed out
    EXPECT_EQ(in->skip(10), 0);
}

TEST(FileStreamTest, LimitCapsEveryReader) {
    TemporaryInstallFolder folder;
    auto bytes = patternBytes(2000);
    folder.writeFile("big", bytes);

    struct Case {
        const char* name;
        int32_t limit;
    };
    // The limits lie at zero, below, at and above 512. With 700 the stream has to take more from
    // the file while the limit is in force, and must stop there too.
    for (Case c : {Case{"zero", 0}, Case{"small", 5}, Case{"buffer", 512}, Case{"across", 700}}) {
        SCOPED_TRACE(c.name);
        auto in = openPlain("big");
        ASSERT_TRUE(in);
        EXPECT_EQ(in->read(), bytes[0]);  // fills the buffer far past the limit
        // The limit counts from the current position, not from the start of the file. Byte 0 is
        // already gone, so a limit of 5 still gives bytes 1 to 5.
        in->setLimit(c.limit);
        EXPECT_EQ(in->available(), c.limit);
        // The array is larger than the 2000-byte file, so neither its size nor a short request can
        // be what ends the reading at the limit.
        auto block = makeRef<ByteArray>(4000);
        int32_t total = 0;
        for (int32_t n = in->read(block, total, 4000 - total); n > 0;
             n = in->read(block, total, 4000 - total)) {
            total += n;
        }
        EXPECT_EQ(total, c.limit);
        for (int32_t i = 0; i < total; ++i)
            ASSERT_EQ(static_cast<uint8_t>((*block)[i]), bytes[1 + i]);
        EXPECT_EQ(in->read(), -1);
        EXPECT_EQ(in->skip(100), 0);
        EXPECT_EQ(in->available(), 0);
    }
}

TEST(FileStreamTest, SkipDropsBufferedBytesThenMovesInTheFile) {
    TemporaryInstallFolder folder;
    auto bytes = patternBytes(3000);
    folder.writeFile("data", bytes);
    auto in = openPlain("data");
    ASSERT_TRUE(in);
    in->read();
    EXPECT_EQ(in->skip(1000), 1000);  // 511 from the buffer, the rest by moving
    // One byte read and 1000 skipped put the position at 1001. This read moves it to 1002, the
    // number subtracted below.
    EXPECT_EQ(in->read(), bytes[1001]);
    EXPECT_EQ(in->available(), 3000 - 1002);
    in->setLimit(10);
    // The new limit holds for skipping as well: 10 of the 50 bytes are passed, and the next read
    // answers -1 although the file goes on.
    EXPECT_EQ(in->skip(50), 10);
    EXPECT_EQ(in->read(), -1);
}

TEST(FileStreamTest, SkipStopsAtTheEndOfTheFile) {
    TemporaryInstallFolder folder;
    folder.writeFile("short", patternBytes(20));
    auto in = openPlain("short");
    ASSERT_TRUE(in);
    in->setLimit(1000);  // a cap beyond the file, as a damaged entry size would give
    // Moving past the end of a file is no error for the system, so the stream has to cut the step
    // itself. The answer is the 20 bytes passed, not the 1000 that the limit would allow.
    EXPECT_EQ(in->skip(1000), 20);
    EXPECT_EQ(in->read(), -1);
}

TEST(FileStreamTest, OutputReplacesTheFileAndWritesLowBytes) {
    TemporaryInstallFolder folder;
    folder.writeText("out", "old contents that must go");
    {
        // Opening alone must empty the file: nothing is written before close(), yet the old text
        // has to be gone.
        OutputStreamRef out = FilePath(String::fromUtf8("out"), FilePath::kPlainFile).openOutputStream();
        out->close();
    }
    EXPECT_TRUE(folder.readFile("out").empty());

    auto out = refCast<FileOutputStream>(FilePath(String::fromUtf8("out"), 0).openOutputStream());
    ASSERT_TRUE(out);
    // Only the low eight bits are written, so 0x1234 becomes 0x34.
    out->write(0x1234);
    auto block = makeRef<ByteArray>(4);
    for (int i = 0; i < 4; ++i)
        (*block)[i] = static_cast<int8_t>(0xA0 + i);
    // Offset 1 and length 2 pick A1 A2. The next call writes the whole array, A0 to A3, which
    // makes seven bytes in all.
    out->write(block, 1, 2);
    out->write(block);
    // The stream is closed before the file is read back, and failed() can still be asked
    // afterwards.
    out->close();
    EXPECT_FALSE(out->failed());
    EXPECT_EQ(folder.readFile("out"), (std::vector<uint8_t>{0x34, 0xA1, 0xA2, 0xA0, 0xA1, 0xA2, 0xA3}));
}

TEST(FileStreamTest, OutputThatCannotBeCreatedReportsFailure) {
    TemporaryInstallFolder folder;
    // Unlike an input stream, an output stream is handed out even when its file cannot be made,
    // and the failure is kept for failed(). A backslash is an ordinary character in a POSIX file
    // name, so the path must be split at it for this opening to fail.
    auto out =
        refCast<FileOutputStream>(FilePath(String::fromUtf8("missing-folder\\x"), 0).openOutputStream());
    ASSERT_TRUE(out);
    out->write(1);
    out->close();
    EXPECT_TRUE(out->failed());
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing-folder")));
}

TEST(FileStreamTest, ArrayRangeOutsideTheArrayIsCut) {
    TemporaryInstallFolder folder;
    folder.writeFile("data", patternBytes(100));
    auto in = openPlain("data");
    auto block = makeRef<ByteArray>(10);
    // From offset 5 an array of 10 has room for 5 bytes, so the 50 asked for are cut to 5.
    EXPECT_EQ(in->read(block, 5, 50), 5);
    // No room, or a negative offset, gives 0 and not -1, because the stream still has 95 bytes and
    // is not at its end.
    EXPECT_EQ(in->read(block, 10, 5), 0);
    EXPECT_EQ(in->read(block, -1, 5), 0);
}

TEST(FileStreamTest, CloseIsIdempotent) {
    TemporaryInstallFolder folder;
    folder.writeFile("data", patternBytes(10));
    auto in = openPlain("data");
    in->close();
    in->close();
    // A closed stream answers like one at its end, so a late reader needs no separate check.
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->available(), 0);
}

}  // namespace
