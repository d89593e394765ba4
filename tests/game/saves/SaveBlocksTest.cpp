// The save blocks one by one: each writes exactly its size, and what it reads back writes the
// same bytes again (so writer and reader list their fields in the same order).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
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
