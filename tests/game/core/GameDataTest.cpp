/*
 * Writes a small game database into in-memory resources, loads it through GameData and checks
 * cells, loaded tables and the returned status. loadDefinitions reads the table shapes and the
 * start-up rows; loadGroupTables then loads or drops the other tables to suit a group mask, and it
 * fails if no definitions came first. Most expected numbers follow from the standard database,
 * where column 1 of an ordinary table holds 100 x table + row. The broken databases each spoil one
 * detail of that same database and expect the matching status.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "GameDatabaseFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"

namespace GameData {
// A failed expectation names the reader's answer.
static void PrintTo(Status status, std::ostream* out) {
    *out << describe(status);
}
}  // namespace GameData

namespace {

using GameData::Status;

class GameDataTest : public ::testing::Test {
protected:
    // The byte buffer is created first and released last, because the row resources are read
    // through it: one longer than the buffer is refused in the cases below.
    void SetUp() override {
        SharedByteBuffer::initStatics();
        GameData::initStatics();
    }
    void TearDown() override {
        GameData::releaseStatics();
        SharedByteBuffer::releaseStatics();
    }

    Status load(const DatabaseSpec& db) {
        putDatabase(resources, db);
        // Clears the counters after the resources are written, so that opens() reports only what
        // loading itself does.
        resources.resetCounts();
        // Tests read cells straight after this call, so it has to bring in the start-up tables as
        // well as the definitions.
        return GameData::loadDefinitions();
    }

    // As a member it exists before SetUp and until after TearDown, so it covers the whole life of
    // the statics.
    MemoryResources resources;
};

TEST_F(GameDataTest, CellsAreBigEndianWithTheFirstByteSigned) {
    DatabaseSpec db = standardDatabase();
    TableSpec& cells = db.tables[0];
    cells.widths = {1, 2, 3, 4};
    // The rows hold the extremes of each width. For example, 0xFFFFFE is stored as FF FF FE; the
    // first byte counts as -1, so the cell is -65536 + 0xFFFE = -2. In the same way 0x800000 is
    // -128 x 65536 = -8388608.
    cells.rows = {
        {0xFF, 0x8000, 0xFFFFFE, 0x7FFFFFFF},
        {0x7F, 0x7FFF, 0x800000, 0x80000000},
        {0x80, 0x0102, 0x010203, 0x01020304},
    };
    ASSERT_EQ(load(db), Status::Loaded);
    struct Case {
        int row, column;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 0, -1},   {0, 1, -32768}, {0, 2, -2},       {0, 3, 2147483647},
        {1, 0, 127},  {1, 1, 32767},  {1, 2, -8388608}, {1, 3, INT32_MIN},
        {2, 0, -128}, {2, 1, 0x0102}, {2, 2, 0x010203}, {2, 3, 0x01020304},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameDataCell(0, c.row, c.column), c.expected) << "row " << c.row << " column " << c.column;
}

TEST_F(GameDataTest, CellsAreFoundColumnByColumn) {
    DatabaseSpec db = standardDatabase();
    TableSpec& table = db.tables[1];
    table.widths = {1, 2, 4};
    table.rows.clear();
    // Every cell gets a different value, so an offset that is wrong by a row or a column cannot
    // give the right answer by chance.
    for (int r = 0; r < 5; ++r)
        table.rows.push_back({r + 1, 1000 + r, 0x11223300 + r});
    ASSERT_EQ(load(db), Status::Loaded);
    // Cell (3, 2) starts at 5 x 1 + 5 x 2 + 3 x 4 = 27 of the blob.
    Bytes blob = encodeBlob(table);
    ASSERT_EQ(blob.size(), 5u * (1 + 2 + 4));
    EXPECT_EQ(Bytes(blob.begin() + 27, blob.begin() + 31), (Bytes{0x11, 0x22, 0x33, 0x03}));
    EXPECT_EQ(gameDataCell(1, 3, 2), 0x11223303);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(gameDataCell(1, r, 0), r + 1);
        EXPECT_EQ(gameDataCell(1, r, 1), 1000 + r);
        EXPECT_EQ(gameDataCell(1, r, 2), 0x11223300 + r);
    }
}

TEST_F(GameDataTest, ReadsOutsideTheTablesGiveZero) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    // A valid cell of table 2 comes first, to show that the zeros below are due to the indexes and
    // not to an empty table.
    EXPECT_EQ(gameDataCell(2, 3, 1), 203);
    // The standard tables are 0 to 15, with rows 0 to 3 and columns 0 and 1 in table 2, so the
    // first six entries miss by one. Tables 11 and 7 are defined but not loaded at start-up, and
    // they answer zero too.
    const int outside[][3] = {{-1, 0, 0}, {16, 0, 0}, {2, -1, 0}, {2, 4, 0},
                              {2, 0, -1}, {2, 0, 2},  {11, 0, 0}, {7, 0, 0}};
    for (const auto& cell : outside)
        EXPECT_EQ(gameDataCell(cell[0], cell[1], cell[2]), 0) << cell[0] << "," << cell[1] << "," << cell[2];
}

TEST_F(GameDataTest, StartupLoadsOnlyAlwaysNeededDbTables) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbmeta"), 1);
    EXPECT_EQ(resources.opens("/db"), 1);
    // Table 10 is needed by every mask but lies in "/dbgame", so it waits for the first
    // loadGroupTables.
    EXPECT_EQ(resources.opens("/dbgame"), 0);
    // Table 7 sits in "/db" yet belongs to group 3, so its block is passed over at start-up.
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(GameData::isLoaded(t), t != 7) << "table " << t;
    for (int t = 10; t < 16; ++t)
        EXPECT_FALSE(GameData::isLoaded(t)) << "table " << t;
    EXPECT_EQ(GameData::rowCount(8), 25);
    // A table after the skipped one is read from its own block.
    EXPECT_EQ(gameDataCell(9, 2, 1), 902);
}

TEST_F(GameDataTest, GroupTablesAreLoadedDroppedAndReloadedByMask) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    // Forgets the start-up reads, so the counts below belong to the group loads alone.
    resources.resetCounts();

    ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(2)), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbgame"), 1);
    EXPECT_TRUE(GameData::isLoaded(10));
    // Groups 1 and 2 use different mask bits, bit 1 and bit 2 of byte 0, so the mask of group 2
    // leaves table 11 out.
    EXPECT_FALSE(GameData::isLoaded(11));
    EXPECT_TRUE(GameData::isLoaded(12));
    EXPECT_EQ(gameDataCell(12, 3, 1), 1203);
    EXPECT_EQ(gameDataCell(10, 1, 1), 1001);

    // Group 1 no longer needs table 12: it is dropped and table 11 is loaded.
    ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(1)), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbgame"), 2);
    EXPECT_TRUE(GameData::isLoaded(11));
    EXPECT_FALSE(GameData::isLoaded(12));
    // A dropped table reads as zero, like an index out of range, so callers get no stale value.
    EXPECT_EQ(gameDataCell(12, 3, 1), 0);
    EXPECT_EQ(gameDataCell(11, 0, 1), 1100);

    // Asking for group 2 again reloads table 12 from "/dbgame".
    ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(2)), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbgame"), 3);
    EXPECT_EQ(gameDataCell(12, 3, 1), 1203);
}

TEST_F(GameDataTest, DbgameIsReadOnlyWhenATableHasToBeLoaded) {
    DatabaseSpec db = standardDatabase();
    db.tables[10].group = 5;  // no "/dbgame" table is needed by every mask
    ASSERT_EQ(load(db), Status::Loaded);
    // With the resource gone, an attempt to read it would return RowsMissing, so the Loaded status
    // below also proves that nothing was read.
    resources.remove("/dbgame");
    resources.resetCounts();
    // Group 17 has bit 1 of byte 2, which none of the groups used by the tables has, so no table
    // needs loading.
    EXPECT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(17)), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbgame"), 0);

    // Dropping needs no read either.
    putDatabase(resources, db);
    // Group 4 brings in tables 13 to 15, which gives the next call something to drop.
    ASSERT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(4)), Status::Loaded);
    EXPECT_TRUE(GameData::isLoaded(15));
    resources.remove("/dbgame");
    resources.resetCounts();
    EXPECT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(17)), Status::Loaded);
    EXPECT_EQ(resources.opens("/dbgame"), 0);
    EXPECT_FALSE(GameData::isLoaded(15));
}

TEST_F(GameDataTest, MissingRowsResourceFailsTheLoad) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    resources.remove("/dbgame");
    EXPECT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(1)), Status::RowsMissing);
    EXPECT_FALSE(GameData::isLoaded(11));
}

TEST_F(GameDataTest, LoadingBeforeDefinitionsFails) {
    EXPECT_EQ(GameData::loadStartupTables(), Status::NoDefinitions);
    EXPECT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(1)), Status::NoDefinitions);
    EXPECT_EQ(gameDataCell(0, 0, 0), 0);
    // Without the mask table no group counts as needed, not even group 1 under its own mask.
    EXPECT_FALSE(ResourceGroups::isGroupNeeded(1, ResourceGroups::maskOf(1)));
}

// Each case breaks one rule of the database; loading it must be refused with the reason of that
// rule, without touching memory outside the resource (the sanitizer build checks that).
struct BrokenDatabase {
    const char* name;
    Status reason;
    // A plain function pointer is enough because the lambdas below capture nothing; all they
    // change comes in through the two arguments.
    void (*breakIt)(MemoryResources&, DatabaseSpec&);
};

class BrokenDatabaseTest : public GameDataTest, public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(BrokenDatabaseTest, FailsCleanly) {
    DatabaseSpec db = standardDatabase();
    putDatabase(resources, db);
    // Runs on top of a complete valid database. A case either replaces one resource, or edits the
    // spec and writes all three again so that they still agree with each other.
    GetParam().breakIt(resources, db);
    EXPECT_EQ(GameData::loadDefinitions(), GetParam().reason);
    EXPECT_EQ(gameDataCell(0, 0, 1), 0);
}

// keep must not exceed the size, since resize would then pad with zeros where a cut is wanted.
Bytes truncated(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

const BrokenDatabase brokenDatabases[] = {
    {"MissingDbmeta", Status::DefinitionsMissing,
     [](MemoryResources& r, DatabaseSpec&) { r.remove("/dbmeta"); }},
    {"MissingDb", Status::RowsMissing, [](MemoryResources& r, DatabaseSpec&) { r.remove("/db"); }},
    {"EmptyDbmeta", Status::CountsPastEnd, [](MemoryResources& r, DatabaseSpec&) { r.put("/dbmeta", {}); }},
    {"DbmetaWithoutTheSecondCount", Status::CountsPastEnd,
     [](MemoryResources& r, DatabaseSpec& db) { r.put("/dbmeta", truncated(encodeDefinitions(db), 4)); }},
    {"DbmetaCutInDefinitions", Status::DefinitionPastEnd,
     [](MemoryResources& r, DatabaseSpec& db) { r.put("/dbmeta", truncated(encodeDefinitions(db), 20)); }},
    {"DbmetaWithoutGroupBytes", Status::GroupsPastEnd,
     [](MemoryResources& r, DatabaseSpec& db) {
         Bytes meta = encodeDefinitions(db);
         // The group bytes come last in "/dbmeta", one per table, so dropping one byte leaves
         // table 15 without a group.
         r.put("/dbmeta", truncated(meta, meta.size() - 1));
     }},
    {"FewerThanSixteenTables", Status::TooFewTables,
     [](MemoryResources& r, DatabaseSpec& db) {
         db.tables.pop_back();
         putDatabase(r, db);
     }},
    {"ColumnWidthZero", Status::BadColumnWidth,
     [](MemoryResources& r, DatabaseSpec& db) {
         // A cell of width 0 adds no bytes to the blob, so the block size still matches the
         // definition and only the width rule is broken. Widths 1 to 4 are allowed.
         db.tables[3].widths = {1, 0};
         putDatabase(r, db);
     }},
    {"ColumnWidthFive", Status::BadColumnWidth,
     [](MemoryResources& r, DatabaseSpec& db) {
         db.tables[3].widths = {5, 2};
         putDatabase(r, db);
     }},
    {"GroupBeyondMaskTable", Status::UnknownGroup,
     [](MemoryResources& r, DatabaseSpec& db) {
         // The mask table has 25 rows, for groups 0 to 24, so 25 is the first group without a
         // mask.
         db.tables[12].group = 25;
         putDatabase(r, db);
     }},
    {"NegativeGroup", Status::UnknownGroup,
     [](MemoryResources& r, DatabaseSpec& db) {
         // Taken as a signed byte, 0x80 is -128, below the first group.
         db.tables[12].group = 0x80;
         putDatabase(r, db);
     }},
    {"MaskTableInDbgame", Status::MaskTableNotAtStartup,
     [](MemoryResources& r, DatabaseSpec& db) {
         // Moves tables 8 and 9 to "/dbgame". The masks decide which group tables are needed, so
         // they have to be in "/db" and loaded before any group is asked for.
         db.dbTableCount = 8;
         putDatabase(r, db);
     }},
    {"MaskTableInAGroup", Status::MaskTableNotAtStartup,
     [](MemoryResources& r, DatabaseSpec& db) {
         // A mask table that depends on a group could itself be dropped or never loaded, so its
         // group must be 0.
         db.tables[8].group = 1;
         putDatabase(r, db);
     }},
    {"MaskTableNotThreeBytesWide", Status::MaskTableMisshaped,
     [](MemoryResources& r, DatabaseSpec& db) {
         db.tables[8].widths = {2};
         putDatabase(r, db);
     }},
    {"BlockSizeDiffersFromDefinition", Status::BlockSizeMismatch,
     [](MemoryResources& r, DatabaseSpec& db) {
         Bytes rows = encodeRows(db, 0, 10);
         // The 4 header bytes are followed by a big-endian short, so index 5 is its low byte.
         // Table 0 has 4 rows of 3 bytes, and its size goes from 12 to 13.
         rows[4 + 1] = static_cast<uint8_t>(rows[4 + 1] + 1);  // table 0's size, one byte more
         r.put("/db", rows);
     }},
    {"BlockPastTheEnd", Status::BlockPastEnd,
     [](MemoryResources& r, DatabaseSpec& db) {
         Bytes rows = encodeRows(db, 0, 10);
         // The cut takes the last byte of table 9, whose size still says 12 while 11 bytes remain.
         r.put("/db", truncated(rows, rows.size() - 1));
     }},
    {"DbCutInABlockSize", Status::BlockPastEnd,
     [](MemoryResources& r, DatabaseSpec& db) { r.put("/db", truncated(encodeRows(db, 0, 10), 5)); }},
    {"DbLongerThanTheSharedBuffer", Status::RowsMissing,
     [](MemoryResources& r, DatabaseSpec& db) {
         Bytes rows = encodeRows(db, 0, 10);
         // The added zeros lie behind ten valid blocks, so it is the total length, one byte over
         // the buffer, that gets the resource refused.
         rows.resize(SharedByteBuffer::LENGTH + 1);
         r.put("/db", rows);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, BrokenDatabaseTest, ::testing::ValuesIn(brokenDatabases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, BadDefinitionsKeepThePreviousOnes) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    // Three header bytes and the first count, 16, but no second count. The check must fail before
    // the old definitions and rows are given up.
    resources.put("/dbmeta", {0, 0, 0, 16});
    EXPECT_EQ(GameData::loadDefinitions(), Status::CountsPastEnd);
    EXPECT_EQ(GameData::tableCount(), 16);
    EXPECT_EQ(gameDataCell(2, 3, 1), 203);
}

// The fuzz target's seed must be a valid database, or fuzzing would never get past the checks.
TEST_F(GameDataTest, FuzzSeedIsAValidDatabase) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/fuzz/corpus/GameDataFuzz/valid", std::ios::binary);
    Bytes seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t position = 0;
    // Cuts the next piece off the seed and moves position past it, so the calls must follow the
    // order of the file. A piece starts with its length as two big-endian bytes, for example 01 02
    // for 258; the last has no length and takes what is left.
    auto part = [&](bool rest) {
        size_t length =
            rest ? seed.size() - position : size_t{seed.at(position)} << 8 | seed.at(position + 1);
        if (!rest) position += 2;
        Bytes bytes(seed.begin() + static_cast<std::ptrdiff_t>(position),
                    seed.begin() + static_cast<std::ptrdiff_t>(position + length));
        position += length;
        return bytes;
    };
    resources.put("/dbmeta", part(false));
    resources.put("/db", part(false));
    resources.put("/dbgame", part(true));
    ASSERT_EQ(GameData::loadDefinitions(), Status::Loaded);
    EXPECT_EQ(GameData::loadGroupTables(ResourceGroups::maskOf(4)), Status::Loaded);
    // Table 15 belongs to group 4, so this cell can be read only after the group load above.
    EXPECT_EQ(gameDataCell(15, 3, 1), 1503);
}

TEST_F(GameDataTest, ReleaseDropsEverything) {
    ASSERT_EQ(load(standardDatabase()), Status::Loaded);
    // TearDown releases once more after this, so a second release in a row has to work.
    GameData::releaseStatics();
    EXPECT_EQ(GameData::tableCount(), 0);
    EXPECT_EQ(gameDataCell(2, 3, 1), 0);
    EXPECT_FALSE(GameData::statics().dbmetaResourceName);
}

}  // namespace
