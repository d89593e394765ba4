// The save blocks one by one: each writes exactly its size, and what it reads back writes the
// same bytes again (so writer and reader list their fields in the same order).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordCodecs.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/RecordFaults.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"

namespace {

std::vector<int8_t> bytesOf(const ByteArray& array, int32_t length) {
    return std::vector<int8_t>(array.data(), array.data() + length);
}

// Bytes that every reader takes back unchanged: flags 0 or 1, counts and cells in range.
template <typename Block>
void fillReadable(ByteArray& buffer, uint32_t seed) {
    std::mt19937 random(seed);
    Block block;
    // Random bytes as the reader sees them, written out again: flags become 0 or 1 and the
    // indexes come inside their ranges.
    for (int32_t i = 0; i < Block::SIZE; ++i)
        buffer[i] = static_cast<int8_t>(random());
    block.read(buffer, 0);
    block.write(buffer, 0);
}

template <typename Block>
void expectStableRoundTrip() {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        ByteArray first(Block::SIZE + 4);
        fillReadable<Block>(first, seed);
        Block block;
        EXPECT_EQ(block.read(first, 0), Block::SIZE);
        ByteArray second(Block::SIZE + 4);
        EXPECT_EQ(block.write(second, 0), Block::SIZE);
        EXPECT_EQ(bytesOf(first, Block::SIZE), bytesOf(second, Block::SIZE)) << seed;
        EXPECT_EQ(second[Block::SIZE], 0);  // nothing written past the block
    }
}

TEST(SaveBlocksTest, EveryBlockReadsBackWhatItWrote) {
    expectStableRoundTrip<CheatFlagBlock>();
    expectStableRoundTrip<LocationUnlocksBlock>();
    expectStableRoundTrip<HighScoreBlock>();
    expectStableRoundTrip<ProgressBlock>();
    expectStableRoundTrip<TutorialBlock>();
    expectStableRoundTrip<StatisticsBlock>();
    expectStableRoundTrip<BoardStateBlock>();
    expectStableRoundTrip<BoardBlock>();
    expectStableRoundTrip<GoalBlock>();
    expectStableRoundTrip<PlayTimingBlock>();
    expectStableRoundTrip<LevelScoreBlock>();
}

TEST(SaveBlocksTest, RecordSizesAreTheStoredLayouts) {
    EXPECT_EQ(CheatFlagBlock::SIZE + LocationUnlocksBlock::SIZE + HighScoreBlock::SIZE + ProgressBlock::SIZE +
                  AudioSettingsBlock::SIZE + TutorialBlock::SIZE + StatisticsBlock::SIZE,
              SaveRecord::SIZE);
    EXPECT_EQ(SaveRecord::SIZE, 292);
    EXPECT_EQ(PuzzleRecord::SIZE, 603);
}

TEST(SaveBlocksTest, AFlagByteOfTwoReadsTrueAndWritesOne) {
    ByteArray buffer(ProgressBlock::SIZE);
    buffer[0] = 2;   // freshProgress
    buffer[32] = 2;  // newAdventure
    ProgressBlock block;
    block.read(buffer, 0);
    EXPECT_TRUE(block.freshProgress);
    EXPECT_TRUE(block.newAdventure);
    block.write(buffer, 0);
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[32], 1);
}

// A value the game never stores reads as one in range and is noted as a fault of the record.
TEST(SaveBlocksTest, ADamagedProgressBlockReadsInsideItsRangesAndNotesTheFault) {
    struct Case {
        const char* field;
        int32_t offset, width, stored;
        std::function<int32_t(const ProgressBlock&)> read;
        int32_t expected;
        bool fault;  // the value is one the game never stores there
    };
    const auto location = [](const ProgressBlock& b) { return b.currentLocation; };
    const auto room = [](const ProgressBlock& b) { return b.currentRoom; };
    const auto phase = [](const ProgressBlock& b) { return b.adventurePhase; };
    const auto event = [](const ProgressBlock& b) { return b.pendingEventKind; };
    const auto goalB = [](const ProgressBlock& b) { return b.offerGoalTypeB; };
    const auto gemA = [](const ProgressBlock& b) { return b.offerGemKindA; };
    const auto variant1 = [](const ProgressBlock& b) {
        return static_cast<int32_t>(b.modeSceneryVariants[1]);
    };
    const auto cell = [](const ProgressBlock& b) { return static_cast<int32_t>(b.keyGemBoard[3]); };
    const auto pick = [](const ProgressBlock& b) { return b.openSlotPick; };
    const auto cells = [](const ProgressBlock& b) { return b.keyGemCellCount; };
    const Case cases[] = {
        {"location", 33, 4, 3, location, 0, true},
        {"location", 33, 4, -1, location, 0, true},
        {"room", 37, 4, 9, room, 9, false},  // location 0 has 9 rooms: all finished
        {"room", 37, 4, 10, room, 0, true},
        {"room", 37, 4, -3, room, 0, true},
        {"phase", 42, 4, 7, phase, 7, false},
        {"phase", 42, 4, 8, phase, 0, true},
        {"event", 46, 4, -1, event, -1, false},
        {"event", 46, 4, 6, event, 6, false},
        {"event", 46, 4, 7, event, -1, true},
        {"event", 46, 4, -2, event, -1, true},
        {"goal B", 54, 4, 8, goalB, 0, true},
        {"gem A", 58, 4, 5, gemA, 5, false},
        {"gem A", 58, 4, 0, gemA, 1, true},
        {"gem A", 58, 4, 6, gemA, 1, true},
        {"variant", 22, 1, 3, variant1, 0, true},
        {"variant", 22, 1, -1, variant1, 0, true},
        {"cell", 70, 1, 5, cell, 5, false},
        {"cell", 70, 1, 6, cell, 255, true},
        {"cell", 70, 1, -2, cell, 254, false},  // stored as the byte 0xFE: a blocked cell
        {"cell", 70, 1, 200, cell, 255, true},
        {"pick", 92, 4, 0x031124, pick, 0, true},          // index 0x24 = 36 is past the board
        {"pick", 92, 4, 0x031811, pick, 0x031811, false},  // index 17 of 24 empty cells, roll 3
        {"pick", 92, 4, 0x000019, pick, 0, true},
        {"cell count", 96, 4, 25, cells, 9, true},  // follows location 0
    };
    for (const Case& c : cases) {
        ByteArray buffer(ProgressBlock::SIZE);
        buffer[58 + 3] = 1;  // valid gem kinds and cell count elsewhere
        buffer[62 + 3] = 1;
        putIntAt(buffer, 96, 9);
        if (c.width == 4)
            putIntAt(buffer, c.offset, c.stored);
        else
            putByteAt(buffer, c.offset, c.stored);
        ProgressBlock block;
        RecordFaults::clear();
        EXPECT_EQ(block.read(buffer, 0), ProgressBlock::SIZE);
        EXPECT_EQ(c.read(block), c.expected) << c.field << " " << c.stored;
        EXPECT_EQ(RecordFaults::first().has_value(), c.fault) << c.field << " " << c.stored;
    }
    // The room's range and the cell count follow the location that was read.
    ByteArray buffer(ProgressBlock::SIZE);
    putIntAt(buffer, 33, 2);
    putIntAt(buffer, 37, 21);
    ProgressBlock block;
    block.read(buffer, 0);
    EXPECT_EQ(block.currentRoom, 21);
    EXPECT_EQ(block.keyGemCellCount, 21);
}

TEST(SaveBlocksTest, TheBoardBlockKeepsAllCellsAndItsSize) {
    BoardBlock board;
    for (int32_t i = 0; i < BoardBlock::CELL_COUNT; ++i)
        board.cells[i] = static_cast<int8_t>(i % 20);
    board.width = 4;
    board.rows = 3;
    ByteArray buffer(BoardBlock::SIZE);
    board.write(buffer, 0);
    BoardBlock read;
    read.read(buffer, 0);
    EXPECT_EQ(read.cells, board.cells);  // also the cells beyond 4 x 3
    EXPECT_EQ(read.width, 4);
    EXPECT_EQ(read.rows, 3);
}

// Cell codes outside 0..19 from a damaged save read as no cell; the rules test codes against bit
// sets of the 20 codes and must never shift by a stray byte.
TEST(SaveBlocksTest, ACellCodeOutsideTheCodesReadsAsNoCell) {
    BoardBlock board;
    board.cells[0] = 19;
    board.cells[1] = 20;
    board.cells[2] = -1;
    board.cells[35] = 127;
    ByteArray buffer(BoardBlock::SIZE);
    board.write(buffer, 0);
    BoardBlock read;
    read.read(buffer, 0);
    EXPECT_EQ(read.cells[0], 19);
    EXPECT_EQ(read.cells[1], 0);
    EXPECT_EQ(read.cells[2], 0);
    EXPECT_EQ(read.cells[35], 0);
}

}  // namespace
