// Record stores in a temporary install directory: the file format, damaged files and safe saves.
#include "runtime/rms/RecordStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "runtime/io/InstallDirectory.h"
#include "runtime/rms/RecordStoreFile.h"
#include "runtime/rms/RecordStoreFormat.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A negative length means as long as the bytes given. A longer length leaves a tail after them; a
// shorter one is not allowed, since every byte is copied.
Ref<ByteArray> byteArray(const Bytes& bytes, int32_t length = -1) {
    auto array = makeRef<ByteArray>(length < 0 ? static_cast<int32_t>(bytes.size()) : length);
    // The array's elements are signed, so it is viewed as unsigned to take values such as 0xAA bit
    // for bit.
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(array->data()));
    return array;
}

// With create at 0 a missing store gives null; with 1 it is made on disk at once.
Ref<RecordStore> open(const char* name, int32_t create) {
    return RecordStore::openRecordStore(String::fromUtf8(name), create);
}

// The name of this process's temporary file for a store file.
std::string temporaryName(const std::string& storeFile) {
    return storeFile + "." + std::to_string(::getpid()) + ".tmp";
}

class RecordStoreTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so each one starts with its own empty
    // folder and no store carries over.
    TemporaryInstallFolder folder_;
};

TEST_F(RecordStoreTest, MissingStoreWithoutCreateIsNull) {
    EXPECT_FALSE(open("veskgd", 0));
    // A failed open must not leave an empty file behind, or the next open would find a store.
    EXPECT_FALSE(folder_.exists("veskgd.rs"));
}

TEST_F(RecordStoreTest, CreateWritesTheSingleByteZero) {
    auto store = open("veskgd", 1);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->recordCount(), 0);
    // The one byte is the record count. It is written on creation, before any record is added, so
    // a later open without create succeeds.
    EXPECT_EQ(folder_.readFile("veskgd.rs"), Bytes{0});
    EXPECT_EQ(toUtf8(store->fileName()), "veskgd.rs");
    auto again = open("veskgd", 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->recordCount(), 0);
}

TEST_F(RecordStoreTest, AddRecordsWritesTheFormat) {
    auto store = open("veskla", 1);
    EXPECT_EQ(store->addRecord(byteArray({0xAA, 0xBB, 0xCC}), 0, 3), 1);
    // The file is the count byte followed, for each record, by a two-byte size with the high byte
    // first and then the bytes. It is complete on disk as soon as addRecord returns.
    EXPECT_EQ(folder_.readFile("veskla.rs"), (Bytes{1, 0, 3, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(store->addRecord(byteArray({0x01, 0x02}), 0, 2), 2);
    EXPECT_EQ(store->recordCount(), 2);
    EXPECT_EQ(folder_.readFile("veskla.rs"), (Bytes{2, 0, 3, 0xAA, 0xBB, 0xCC, 0, 2, 0x01, 0x02}));
    // The temporary file was renamed over the store, so a finished save leaves nothing beside it.
    EXPECT_FALSE(folder_.exists(temporaryName("veskla.rs")));
    // This opens the file afresh, so the count comes from the disk and not from the store object
    // above.
    EXPECT_EQ(open("veskla", 0)->recordCount(), 2);
}

TEST_F(RecordStoreTest, SetRecordStoresOnlyLengthBytes) {
    auto store = open("vesksf", 1);
    store->addRecord(byteArray({9, 9, 9, 9}), 0, 4);
    Bytes payload(292, 0x5A);
    // The array has 4096 bytes but only the first 292 are stored, and they replace the old record
    // of four bytes.
    EXPECT_TRUE(store->setRecord(1, byteArray(payload, 4096), 0, 292));
    EXPECT_EQ(store->recordCount(), 1);
    Bytes file = folder_.readFile("vesksf.rs");
    ASSERT_EQ(file.size(), 1u + 2u + 292u);
    EXPECT_EQ(file[0], 1);
    // 292 is 0x0124, stored as 0x01 and 0x24: 1 * 256 + 36.
    EXPECT_EQ((file[1] << 8) | file[2], 292);
}

TEST_F(RecordStoreTest, SetRecordAboveTheCountAppendsOneRecord) {
    auto store = open("veskaf", 1);
    // An id above the count is not kept as a number: 7 on an empty store becomes record 1, and 50
    // then becomes record 2, with no gap filled in between.
    EXPECT_TRUE(store->setRecord(7, byteArray({1}), 0, 1));
    EXPECT_EQ(store->recordCount(), 1);
    EXPECT_TRUE(store->setRecord(50, byteArray({2}), 0, 1));
    EXPECT_EQ(folder_.readFile("veskaf.rs"), (Bytes{2, 0, 1, 1, 0, 1, 2}));
    EXPECT_TRUE(store->setRecord(1, byteArray({3, 3}), 0, 2));
    // Record 1 grew from one byte to two, so record 2 moved along in the file with its contents
    // unchanged.
    EXPECT_EQ(folder_.readFile("veskaf.rs"), (Bytes{2, 0, 2, 3, 3, 0, 1, 2}));
}

TEST_F(RecordStoreTest, GetRecordDeliversTheRecordAskedFor) {
    folder_.writeFile("veskrf.rs", {2, 0, 3, 'a', 'b', 'c', 0, 2, 'x', 'y'});
    auto store = open("veskrf", 0);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->recordCount(), 2);

    struct Case {
        int32_t id;
        int32_t bufferLength;
        int32_t expected;
        std::string bytes;
    };
    // Ids start at 1, so 0 and 3 both give -1 in a store of two. A short buffer takes what fits
    // and the answer is the number of bytes copied: 2 of "abc", or 0 for a buffer without room.
    for (Case c : {Case{1, 10, 3, "abc"}, Case{2, 10, 2, "xy"}, Case{1, 2, 2, "ab"}, Case{2, 0, 0, ""},
                   Case{3, 10, -1, ""}, Case{0, 10, -1, ""}}) {
        SCOPED_TRACE(c.id);
        auto buffer = makeRef<ByteArray>(c.bufferLength);
        EXPECT_EQ(store->getRecord(c.id, buffer), c.expected);
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ((*buffer)[static_cast<int32_t>(i)], c.bytes[i]);
        // There is a byte to look at only when the buffer is longer than the expected bytes. For
        // the refused ids this checks that the first byte was left untouched.
        if (c.bufferLength > static_cast<int32_t>(c.bytes.size())) {
            EXPECT_EQ((*buffer)[static_cast<int32_t>(c.bytes.size())], 0);  // nothing beyond the record
        }
    }
}

TEST_F(RecordStoreTest, EmptyRecordReadsAsZeroBytes) {
    auto store = open("empty", 1);
    EXPECT_EQ(store->addRecord(makeRef<ByteArray>(0), 0, 0), 1);
    EXPECT_EQ(folder_.readFile("empty.rs"), (Bytes{1, 0, 0}));
    // 0 means a record without bytes, which callers must keep apart from the -1 for a record that
    // is not there.
    EXPECT_EQ(store->getRecord(1, makeRef<ByteArray>(4)), 0);
}

// A damaged file opens as a store without records that names its fault, so that its owner can keep
// the bytes before a save replaces them; a file of no bytes holds nothing and is no fault.
TEST_F(RecordStoreTest, DamagedStoresOpenEmptyNameTheirFaultAndAreReplacedByTheNextSave) {
    using recordstore::StoreFault;
    struct Case {
        const char* name;
        Bytes file;
        StoreFault fault;
    };
    // The fault depends on where reading fails. {3, 0, 1, 7} holds one whole record and then no
    // size for the second, so the head is cut. {1, 0x10, 0x00, 1, 2, 3} announces 4096 bytes and
    // has three, so the record is cut. Counts from 0x80 upwards are refused before any record is
    // read.
    std::vector<Case> cases = {
        {"empty file", {}, StoreFault::None},
        {"count byte 0x80", {0x80, 0, 1, 7}, StoreFault::CountOutOfRange},
        {"count byte 0xFF", {0xFF}, StoreFault::CountOutOfRange},
        {"more records than the file holds", {3, 0, 1, 7}, StoreFault::RecordHeadCut},
        {"size runs past the end", {1, 0x10, 0x00, 1, 2, 3}, StoreFault::RecordCut},
        {"size cut off", {1, 0}, StoreFault::RecordHeadCut},
        {"negative size", {1, 0x80, 0x01, 1}, StoreFault::RecordCut},
        {"size 0xFFFF", {1, 0xFF, 0xFF, 1, 2}, StoreFault::RecordCut},
        {"bytes after the last record", {1, 0, 1, 'z', 0xEE}, StoreFault::TrailingBytes},
        {"a record count of 0 before a record", {0, 0, 1, 'z'}, StoreFault::TrailingBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.writeFile("damaged.rs", c.file);
        auto store = open("damaged", 0);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->fault(), c.fault);
        // Nothing is salvaged: even the whole first record of {3, 0, 1, 7} is not offered.
        EXPECT_EQ(store->recordCount(), 0);
        EXPECT_EQ(folder_.readFile("damaged.rs"), c.file);  // opening changes nothing

        auto saving = open("damaged", 1);
        // The new record gets id 1 because the damaged file contributed none, and the save then
        // replaces all of its bytes.
        EXPECT_EQ(saving->addRecord(byteArray({4, 5}), 0, 2), 1);
        EXPECT_EQ(folder_.readFile("damaged.rs"), (Bytes{1, 0, 2, 4, 5}));
    }
}

TEST_F(RecordStoreTest, AWholeStoreHasNoFault) {
    // The second record has size 0 and ends exactly at the end of the file, so no bytes are cut
    // off or left over.
    folder_.writeFile("whole.rs", {2, 0, 1, 'z', 0, 0});
    auto store = open("whole", 0);
    EXPECT_EQ(store->fault(), recordstore::StoreFault::None);
    EXPECT_EQ(store->recordCount(), 2);
    EXPECT_EQ(open("missing", 1)->fault(), recordstore::StoreFault::None);
}

// A damaged store file set aside becomes NAME.damaged; earlier ones move down a place and the
// oldest of the three kept is dropped. A missing file is not moved.
TEST_F(RecordStoreTest, DamagedFilesAreSetAsideKeepingTheNewestThree) {
    const StringRef name = String::fromUtf8("veskgd.rs");
    EXPECT_FALSE(recordstore::setAsideStoreFile(name));
    // The second byte marks the round. After four rounds the newest file is 4, with 3 and 2 behind
    // it, and 1 has dropped off the end.
    for (uint8_t generation = 1; generation <= 4; ++generation) {
        folder_.writeFile("veskgd.rs", {0x80, generation});
        ASSERT_TRUE(recordstore::setAsideStoreFile(name));
        // The file is moved, not copied, so the store's name is free for a new file.
        EXPECT_FALSE(folder_.exists("veskgd.rs"));
    }
    EXPECT_EQ(folder_.readFile("veskgd.rs.damaged"), (Bytes{0x80, 4}));
    EXPECT_EQ(folder_.readFile("veskgd.rs.damaged.1"), (Bytes{0x80, 3}));
    EXPECT_EQ(folder_.readFile("veskgd.rs.damaged.2"), (Bytes{0x80, 2}));
    EXPECT_FALSE(folder_.exists("veskgd.rs.damaged.3"));
}

TEST_F(RecordStoreTest, FailedSaveKeepsTheOldStoreAndReportsIt) {
    auto store = open("veskgd", 1);
    ASSERT_EQ(store->addRecord(byteArray({1, 2, 3}), 0, 3), 1);
    Bytes before = folder_.readFile("veskgd.rs");

    // A folder where the temporary file would go makes the write fail before anything is renamed.
    std::filesystem::create_directory(folder_.file(temporaryName("veskgd.rs")));
    // Both calls report the failure in their own way, false here and -1 for addRecord. The store
    // object must also fall back to its old records, or the count below would be 2.
    EXPECT_FALSE(store->setRecord(1, byteArray({9, 9}), 0, 2));
    EXPECT_EQ(store->addRecord(byteArray({8}), 0, 1), -1);
    EXPECT_EQ(store->recordCount(), 1);
    EXPECT_EQ(folder_.readFile("veskgd.rs"), before);
    // With the obstacle gone the same store object saves again, so an earlier failure does not
    // make it unusable.
    std::filesystem::remove(folder_.file(temporaryName("veskgd.rs")));

    EXPECT_TRUE(store->setRecord(1, byteArray({9, 9}), 0, 2));
    EXPECT_EQ(folder_.readFile("veskgd.rs"), (Bytes{1, 0, 2, 9, 9}));
}

TEST_F(RecordStoreTest, SaveInterruptedBeforeTheRenameLeavesTheOldStore) {
    folder_.writeFile("veskgd.rs", {1, 0, 2, 'o', 'k'});
    // What a save cut off before its rename leaves behind: a partial temporary file.
    folder_.writeFile(temporaryName("veskgd.rs"), {1, 0, 9, 'p'});
    auto store = open("veskgd", 0);
    ASSERT_TRUE(store);
    // The leftover announces nine bytes and holds one. The count of 1 and the bytes "ok" show that
    // opening reads the store file alone.
    EXPECT_EQ(store->recordCount(), 1);
    auto buffer = makeRef<ByteArray>(4);
    EXPECT_EQ(store->getRecord(1, buffer), 2);
    EXPECT_EQ((*buffer)[1], 'k');
    // The next save writes over the leftover and replaces the store.
    EXPECT_TRUE(store->setRecord(1, byteArray({'n', 'e', 'w'}), 0, 3));
    EXPECT_EQ(folder_.readFile("veskgd.rs"), (Bytes{1, 0, 3, 'n', 'e', 'w'}));
    EXPECT_FALSE(folder_.exists(temporaryName("veskgd.rs")));
}

// Another process's save in progress: its temporary file is neither written over nor renamed, and
// this process's save does not depend on it.
TEST_F(RecordStoreTest, AnotherWritersTemporaryFileIsLeftAlone) {
    folder_.writeFile("veskgd.rs", {1, 0, 2, 'o', 'k'});
    // Temporary names carry the process id, so the next number gives a name that this process does
    // not use for its own saves.
    const std::string otherWriters = "veskgd.rs." + std::to_string(::getpid() + 1) + ".tmp";
    folder_.writeFile(otherWriters, {1, 0, 5, 'o', 't', 'h', 'e', 'r'});
    auto store = open("veskgd", 0);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setRecord(1, byteArray({'n', 'e', 'w'}), 0, 3));
    EXPECT_EQ(folder_.readFile("veskgd.rs"), (Bytes{1, 0, 3, 'n', 'e', 'w'}));
    EXPECT_EQ(folder_.readFile(otherWriters), (Bytes{1, 0, 5, 'o', 't', 'h', 'e', 'r'}));
}

// The stores of an installed game live in the user's data folder, apart from its data.
TEST_F(RecordStoreTest, StoresLiveInTheRecordStoreFolderWhenTheHostNamesOne) {
    TemporaryInstallFolder saves;  // (names itself the install directory too)
    // Making the second folder changed the install directory, so it is pointed back at the first
    // one. Otherwise both settings would name the same folder and the test could not tell them
    // apart.
    setInstallDirectory(String::fromUtf8(folder_.path().string()));
    setRecordStoreDirectory(String::fromUtf8(saves.path().string()));
    auto store = open("veskla", 1);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->addRecord(byteArray({7}), 0, 1), 1);
    EXPECT_EQ(saves.readFile("veskla.rs"), (Bytes{1, 0, 1, 7}));
    EXPECT_FALSE(folder_.exists("veskla.rs"));
    EXPECT_EQ(open("veskla", 0)->recordCount(), 1);
    // Null removes the separate folder, and stores are looked up in the install directory again.
    setRecordStoreDirectory(nullptr);
    EXPECT_FALSE(open("veskla", 0));  // back in the install directory, where there is none
}

TEST_F(RecordStoreTest, StoreThatCannotBeCreatedIsNull) {
    // The folder blocks the temporary file, so the first write fails. The caller gets null instead
    // of a store that exists only in memory.
    std::filesystem::create_directory(folder_.file(temporaryName("blocked.rs")));
    EXPECT_FALSE(open("blocked", 1));
    EXPECT_FALSE(folder_.exists("blocked.rs"));
}

TEST_F(RecordStoreTest, RequestsOutsideTheFormatAreRefused) {
    auto store = open("limits", 1);
    auto data = byteArray({1, 2, 3});
    EXPECT_FALSE(store->setRecord(0, data, 0, 1));
    EXPECT_FALSE(store->setRecord(1, data, 0, 4));  // longer than the array
    EXPECT_FALSE(store->setRecord(1, data, 0, -1));
    EXPECT_FALSE(store->setRecord(1, nullptr, 0, 0));
    EXPECT_FALSE(store->setRecord(1, makeRef<IntArray>(3), 0, 1));
    // The array is long enough here, so the refusal is due to the size alone: 32768 is one more
    // than a signed two-byte size can hold.
    EXPECT_FALSE(store->setRecord(1, makeRef<ByteArray>(40000), 0, 32768));
    EXPECT_EQ(store->recordCount(), 0);
    // The refused requests left neither a record in memory nor a change on disk.
    EXPECT_EQ(folder_.readFile("limits.rs"), Bytes{0});

    // The largest record allowed is stored first, and 126 small ones then fill the store to 127.
    EXPECT_TRUE(store->setRecord(1, makeRef<ByteArray>(32767), 0, 32767));
    for (int i = 2; i <= 127; ++i)
        ASSERT_EQ(store->addRecord(data, 0, 1), i);
    EXPECT_EQ(store->addRecord(data, 0, 1), -1);  // a 128th record would break the count byte
    // The refused record must not have damaged the file, which still opens with all 127.
    EXPECT_EQ(open("limits", 0)->recordCount(), 127);
}

TEST(RecordStoreFormatTest, RoundTripsAndRefusesBadInput) {
    // An empty record, a short one and one of 300 bytes (0x012C), which needs both bytes of the
    // size.
    std::vector<recordstore::Record> records = {{}, {1}, recordstore::Record(300, 7)};
    auto bytes = recordstore::formatStoreFile(records);
    ASSERT_TRUE(bytes);
    auto parsed = recordstore::parseStoreFile(bytes->data(), bytes->size());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, records);
    // No bytes at a null address are refused, whereas a store file that exists but is empty opens
    // without a fault.
    EXPECT_FALSE(recordstore::parseStoreFile(nullptr, 0));
    // 128 empty records break the count limit and, below, one record of 32768 bytes breaks the
    // size limit, so each limit is tested by itself.
    EXPECT_FALSE(recordstore::formatStoreFile(std::vector<recordstore::Record>(128)));
    EXPECT_FALSE(recordstore::formatStoreFile({recordstore::Record(32768)}));
}

}  // namespace
