/*
 * Checks the Win32-style file calls against a real temporary folder on the host. Tests reach a
 * file by two routes: through the calls with a UTF-16 backslash path, and directly through
 * standard streams with a slash path, so that each route can confirm what the other did. Failures
 * are judged by the returned value together with GetLastError, which has to be read before another
 * call can change it. The cases run from opening, reading, seeking and closing to attributes,
 * deletion, names outside ASCII and replacing a save by a rename.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Utf8Codec.h"

namespace {

using platform::utf8ToUtf16Strict;

// A fresh folder per test, named with backslashes the way the game joins its paths.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vesk-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // The handset form of a file in the folder: the folder, a backslash and the name.
    std::u16string handsetPath(const std::u16string& name) const {
        // The conversion answers an optional. It is dereferenced unchecked because the folder name
        // is plain ASCII, which always converts.
        return *utf8ToUtf16Strict(folder_) + u"\\" + name;
    }
    std::string hostPath(const std::string& name) const { return folder_ + "/" + name; }

    void writeHostFile(const std::string& name, const std::string& contents) const {
        // The stream closes at the end of the statement, so the contents are on the host before
        // the next call opens the file. Binary mode keeps the bytes as given.
        std::ofstream(hostPath(name), std::ios::binary) << contents;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string readHostFile(const std::string& name) const {
        std::ifstream in(hostPath(name), std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }

    // A failed open answers INVALID_HANDLE_VALUE and not null, so callers compare with that
    // constant.
    HANDLE open(const std::u16string& path, DWORD access, DWORD creation) const {
        return CreateFileW(path.c_str(), access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::string folder_;
};

// Reads from the current position until a read succeeds with 0 bytes, which marks the end, or
// fails. The 7-byte chunk makes longer contents take several reads: 19 bytes arrive as 7, 7 and 5.
std::string readAll(HANDLE file) {
    std::string contents;
    char chunk[7];
    DWORD count = 0;
    while (ReadFile(file, chunk, sizeof chunk, &count, nullptr) && count > 0)
        contents.append(chunk, count);
    return contents;
}

TEST_F(FilesTest, WritesThenReadsBackThroughBackslashPath) {
    HANDLE out = open(handsetPath(u"vesk.rs"), GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    // The length is given because the text contains a zero byte, where a plain literal would stop.
    // That byte and the 0xFF also show that nothing is treated as text on the way.
    const std::string bytes("record\0store bytes\xff", 19);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
    EXPECT_TRUE(FlushFileBuffers(out));
    EXPECT_TRUE(CloseHandle(out));

    EXPECT_EQ(readHostFile("vesk.rs"), bytes);
    HANDLE in = open(handsetPath(u"vesk.rs"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(in, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(in, nullptr), bytes.size());
    EXPECT_EQ(readAll(in), bytes);
    // Starts at a value no 1-byte read can give, so the 0 below must have been written by the
    // call.
    DWORD count = 99;
    char byte;
    EXPECT_TRUE(ReadFile(in, &byte, 1, &count, nullptr)) << "the end of the file is not an error";
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(CloseHandle(in));
}

TEST_F(FilesTest, MissingFileAndMissingFolderFailCleanly) {
    struct Case {
        std::u16string path;
        DWORD error;
    };
    // A missing last name and a missing folder on the way have different errors. An empty path
    // counts as the second kind.
    const std::vector<Case> cases = {
        {handsetPath(u"absent.res"), ERROR_FILE_NOT_FOUND},
        {handsetPath(u"no-such-folder\\vesk.res"), ERROR_PATH_NOT_FOUND},
        {u"", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error left by the case before cannot satisfy the
        // check.
        SetLastError(0);
        EXPECT_EQ(open(c.path, GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(GetFileAttributesW(c.path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FilesTest, CreationDispositionsFollowTheHandset) {
    writeHostFile("old", "previous contents");
    SetLastError(0);
    HANDLE replaced = open(handsetPath(u"old"), GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(replaced, INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS sets this error although it succeeds, so a caller must judge success by the
    // handle and not by the last error.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << "succeeds with a remark";
    CloseHandle(replaced);
    EXPECT_EQ(readHostFile("old"), "") << "CREATE_ALWAYS empties an existing file";

    writeHostFile("keep", "kept");
    // CREATE_NEW refuses an existing file and must not touch it: the OPEN_ALWAYS below still reads
    // the old contents.
    EXPECT_EQ(open(handsetPath(u"keep"), GENERIC_WRITE, CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    HANDLE kept = open(handsetPath(u"keep"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(kept, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(kept), "kept");
    CloseHandle(kept);

    HANDLE made = open(handsetPath(u"new"), GENERIC_WRITE, OPEN_ALWAYS);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    // OPEN_ALWAYS reports plain success for a file it had to create.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    CloseHandle(made);
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"new").c_str()), FILE_ATTRIBUTE_NORMAL);

    // 99 is none of the creation values. It is refused as a bad parameter, whatever the path.
    EXPECT_EQ(open(handsetPath(u"x"), GENERIC_WRITE, 99), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FilesTest, AccessIsEnforcedPerHandle) {
    writeHostFile("data", "abc");
    HANDLE reader = open(handsetPath(u"data"), GENERIC_READ, OPEN_EXISTING);
    DWORD count = 0;
    // The host file itself may be written; the refusal comes from the access this handle was
    // opened with. The writer below is the opposite case.
    EXPECT_FALSE(WriteFile(reader, "z", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(reader);
    HANDLE writer = open(handsetPath(u"data"), GENERIC_WRITE, OPEN_EXISTING);
    char byte;
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(writer);
    EXPECT_EQ(readHostFile("data"), "abc");
}

TEST_F(FilesTest, SetFilePointerMovesFromEachOrigin) {
    writeHostFile("digits", "0123456789");
    HANDLE file = open(handsetPath(u"digits"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // One move and what must follow: the position SetFilePointer answers, and the byte then read
    // there.
    struct Step {
        LONG distance;
        DWORD method;
        DWORD position;
        char next;
    };
    // Each read moves the position on by one, which the relative steps count on: after '3' it is
    // 4, so +2 gives 6; after '6' it is 7, so -4 gives 3. From the end, 10 - 1 gives 9.
    const std::vector<Step> steps = {
        {3, FILE_BEGIN, 3, '3'}, {2, FILE_CURRENT, 6, '6'}, {-4, FILE_CURRENT, 3, '3'},
        {-1, FILE_END, 9, '9'},  {0, FILE_BEGIN, 0, '0'},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(SetFilePointer(file, step.distance, nullptr, step.method), step.position);
        char byte = 0;
        DWORD count = 0;
        ASSERT_TRUE(ReadFile(file, &byte, 1, &count, nullptr));
        EXPECT_EQ(byte, step.next);
    }
    // Before the start: refused, and the position stays where it was (after '0', at 1).
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    // Moving by 0 from the current position changes nothing and serves to ask where it is.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 1u);
    // Past the end is allowed and reads nothing.
    EXPECT_EQ(SetFilePointer(file, 20, nullptr, FILE_BEGIN), 20u);
    DWORD count = 7;
    char byte;
    EXPECT_TRUE(ReadFile(file, &byte, 1, &count, nullptr));
    EXPECT_EQ(count, 0u);
    // A 64-bit distance through the high half.
    LONG high = 0;
    // With a pointer for the high half, the distance is 64 bits wide, and the upper half of the
    // new position comes back through the same variable.
    EXPECT_EQ(SetFilePointer(file, 4, &high, FILE_BEGIN), 4u);
    EXPECT_EQ(high, 0);
    // 7 is none of the three origins.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    CloseHandle(file);
}

TEST_F(FilesTest, StaleAndForeignHandlesAreRejected) {
    writeHostFile("data", "abc");
    HANDLE file = open(handsetPath(u"data"), GENERIC_READ, OPEN_EXISTING);
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file)) << "closing twice";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // No file is opened after the close, so the old handle has not been given out again. It is
    // tried beside the two values that never name an open file.
    for (HANDLE bad : {file, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr)}) {
        char byte;
        DWORD count = 5;
        EXPECT_FALSE(ReadFile(bad, &byte, 1, &count, nullptr));
        // The count is set to 0 even when the read is refused, so a caller that looks only at the
        // count does not take old bytes for new ones.
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
        EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    // A handle is not a descriptor: descriptor 0 (standard input) cast to a handle reaches nothing.
    EXPECT_EQ(GetFileSize(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0)), nullptr), INVALID_FILE_SIZE);
}

TEST_F(FilesTest, AttributesTellFilesFromFolders) {
    writeHostFile("file", "x");
    ASSERT_EQ(::mkdir(hostPath("sub").c_str(), 0755), 0);
    writeHostFile("locked", "x");
    // Mode 0444 takes away write permission for everyone, which is what the read-only attribute
    // stands for here.
    ASSERT_EQ(::chmod(hostPath("locked").c_str(), 0444), 0);
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"file").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"locked").c_str()), FILE_ATTRIBUTE_READONLY);
    // A folder cannot be opened as a file nor deleted as one.
    EXPECT_EQ(open(handsetPath(u"sub"), GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // The refused deletion must leave the folder in place, as the attributes confirm.
    EXPECT_FALSE(DeleteFileW(handsetPath(u"sub").c_str()));
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

// A FIFO with no writer would hold an open for reading until one came: it is refused at once, as
// is a device, for reading and for writing.
TEST_F(FilesTest, AFifoOrADeviceIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(hostPath("pipe").c_str(), 0600), 0);
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"pipe").c_str()), FILE_ATTRIBUTE_DEVICE);
    // On the host, opening a FIFO only for writing also blocks until a reader comes, while Linux
    // opens it at once for both. All three ways must give the same refusal.
    for (DWORD access : {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
        EXPECT_EQ(open(handsetPath(u"pipe"), access, OPEN_EXISTING), INVALID_HANDLE_VALUE) << access;
    }
    EXPECT_EQ(GetFileAttributesW(u"/dev/null"), FILE_ATTRIBUTE_DEVICE);
    EXPECT_EQ(open(u"/dev/zero", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    // Access denied and not "file not found": the slash path did reach the device, and its kind is
    // the reason for the refusal.
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, DeleteRemovesOnlyExistingFiles) {
    writeHostFile("gone", "x");
    EXPECT_TRUE(DeleteFileW(handsetPath(u"gone").c_str()));
    EXPECT_EQ(GetFileAttributesW(handsetPath(u"gone").c_str()), INVALID_FILE_ATTRIBUTES);
    // Deleting again shows that the first call really removed the file, and that a missing file is
    // reported as an error.
    EXPECT_FALSE(DeleteFileW(handsetPath(u"gone").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, NonAsciiNamesBecomeUtf8OnTheHost) {
    // The characters cover UTF-8 sequences of two, three and four bytes. The last one is a
    // surrogate pair in UTF-16 and must become one four-byte sequence, not two of three bytes.
    const std::u16string name = u"Spielstand-\u00e4\u00df\u20ac-\U0001F600.rs";
    HANDLE out = open(handsetPath(name), GENERIC_WRITE, CREATE_ALWAYS);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    WriteFile(out, "ok", 2, &count, nullptr);
    CloseHandle(out);
    EXPECT_EQ(readHostFile("Spielstand-\xc3\xa4\xc3\x9f\xe2\x82\xac-\xf0\x9f\x98\x80.rs"), "ok");
    // A lone surrogate names no host file.
    const std::u16string broken = handsetPath(u"bad-") + char16_t(0xD800) + u".rs";
    EXPECT_EQ(open(broken, GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_EQ(GetFileAttributesW(broken.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FilesTest, SaveThroughTemporaryFileReplacesAtomically) {
    writeHostFile("vesk-gd.rs", "old save");
    // The temporary file lies in the same folder as the target, so the rename stays on one file
    // system, where it can replace the target in a single step.
    const std::u16string temporary = handsetPath(u"vesk-gd.rs.tmp");
    const std::u16string target = handsetPath(u"vesk-gd.rs");
    HANDLE out = open(temporary, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD count = 0;
    WriteFile(out, "new save", 8, &count, nullptr);
    // Flushed before the rename, so that the new contents are handed to the disk before the save's
    // name points to them.
    ASSERT_TRUE(FlushFileBuffers(out));
    CloseHandle(out);
    EXPECT_EQ(readHostFile("vesk-gd.rs"), "old save") << "untouched until the rename";

    EXPECT_FALSE(MoveFileW(temporary.c_str(), target.c_str())) << "plain move never replaces";
    // The refused move leaves both files as they were, which is why the replacing move below can
    // still use the temporary one.
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(readHostFile("vesk-gd.rs"), "old save");

    ASSERT_TRUE(
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readHostFile("vesk-gd.rs"), "new save");
    // The file was moved and not copied: its temporary name is gone.
    EXPECT_EQ(GetFileAttributesW(temporary.c_str()), INVALID_FILE_ATTRIBUTES);

    // Replacing needs a source. Without one the call fails and the target survives, as the move
    // after it shows.
    EXPECT_FALSE(MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(MoveFileW(target.c_str(), handsetPath(u"moved.rs").c_str()));
    EXPECT_EQ(readHostFile("moved.rs"), "new save");
}

TEST_F(FilesTest, CreateDirectoryMakesAFolderOnce) {
    const std::u16string sub = handsetPath(u"stores");
    EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesW(sub.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    // An existing folder is reported as an error, so a caller that only needs the folder to exist
    // has to accept ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

}  // namespace
