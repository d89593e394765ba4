// The key gem board: its three shapes, the choice of the open slot and the list of empty cells
// (against java.util.Random), the stored cells as unsigned bytes, the earned gem, the regions and
// their treasure (against a breadth-first labelling written here).
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "AdventureFixture.h"
#include "JavaDrawVectors.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GemRegions.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/KeyGemBoard.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::javaDrawVectors;
using KeyGemBoard::BLOCKED;
using KeyGemBoard::EMPTY;

class KeyGemBoardTest : public AdventureTest {
protected:
    // The location's board with the given stored cells; the cells after them stay empty.
    static void setBoard(int32_t location, const std::vector<int>& cells) {
        progress().currentLocation = location;
        KeyGemBoard::emptyBoard(location);
        for (size_t i = 0; i < cells.size(); ++i)
            KeyGemBoard::cells()[i] = static_cast<uint8_t>(cells[i]);
    }
    // A board of `count` cells, cell i empty when bit i of the mask is set, else a gem.
    static void setMaskBoard(int32_t count, int64_t emptyMask) {
        progress().keyGemCellCount = count;
        KeyGemBoard::cells().fill(EMPTY);
        for (int32_t i = 0; i < count; ++i)
            KeyGemBoard::cells()[i] = (emptyMask >> i & 1) != 0 ? EMPTY : 1;
    }
};

TEST_F(KeyGemBoardTest, LocationTwoStoresItsRowsBetweenTheCutCorners) {
    const std::vector<int32_t> gridOfCell = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12,
                                             13, 14, 15, 16, 17, 18, 19, 21, 22, 23};
    for (int32_t cell = 0; cell < 21; ++cell) {
        EXPECT_EQ(KeyGemBoard::gridIndexOfCell(2, cell), gridOfCell[cell]);
        EXPECT_EQ(KeyGemBoard::cellOfGridIndex(2, gridOfCell[cell]), cell);
    }
    for (int32_t corner : {0, 4, 20, 24})
        EXPECT_EQ(KeyGemBoard::cellOfGridIndex(2, corner), -1);
    // The square boards store their grid as it is.
    EXPECT_EQ(KeyGemBoard::gridIndexOfCell(1, 15), 15);
    EXPECT_EQ(KeyGemBoard::cellOfGridIndex(0, 8), 8);
    for (int32_t location : {0, 1, 2}) {
        KeyGemBoard::emptyBoard(location);
        EXPECT_EQ(progress().keyGemCellCount, (std::vector<int32_t>{9, 16, 21}[location]));
        EXPECT_EQ(KeyGemBoard::boardSide(location), location + 3);
    }
}

TEST_F(KeyGemBoardTest, OpenSlotPickMatchesJavaRandom) {
    const auto cases = javaDrawVectors("openSlot");
    ASSERT_EQ(cases.size(), 28u);
    for (const auto& c : cases) {
        seedRandom(c[0]);
        setMaskBoard(static_cast<int32_t>(c[1]), c[2]);
        progress().openSlotPick = -5;
        EXPECT_EQ(KeyGemBoard::pickNewOpenSlot(), c[3]) << "seed " << c[0] << " mask " << c[2];
        EXPECT_EQ(progress().openSlotPick, c[4]) << "seed " << c[0] << " mask " << c[2];
    }
}

TEST_F(KeyGemBoardTest, EmptyCellListMatchesJavaRandom) {
    const auto cases = javaDrawVectors("emptyList");
    ASSERT_EQ(cases.size(), 28u);
    for (const auto& c : cases) {
        seedRandom(c[0]);
        setMaskBoard(static_cast<int32_t>(c[1]), c[2]);
        KeyGemBoard::buildEmptyCellList();
        const KeyGemBoard::State& s = KeyGemBoard::state();
        ASSERT_EQ(s.emptyCellCount, c[3]);
        std::vector<int64_t> list(s.emptyCellList.begin(), s.emptyCellList.begin() + s.emptyCellCount);
        EXPECT_EQ(list, std::vector<int64_t>(c.begin() + 4, c.end())) << "seed " << c[0] << " mask " << c[2];
        EXPECT_TRUE(std::all_of(s.emptyCellList.begin() + s.emptyCellCount, s.emptyCellList.end(),
                                [](uint8_t v) { return v == KeyGemBoard::LIST_END; }));
    }
}

TEST_F(KeyGemBoardTest, OneOrTwoEmptyCellsDrawNothingAndAFullBoardKeepsThePick) {
    Random reference(77);
    seedRandom(77);
    setMaskBoard(9, 0x010);  // only cell 4 empty
    EXPECT_EQ(KeyGemBoard::pickNewOpenSlot(), 0);
    EXPECT_EQ(progress().openSlotPick, 1 << 8);
    setMaskBoard(9, 0x011);  // cells 0 and 4: listed, not shuffled
    KeyGemBoard::buildEmptyCellList();
    EXPECT_EQ(KeyGemBoard::state().emptyCellList[0], 0);
    EXPECT_EQ(KeyGemBoard::state().emptyCellList[1], 4);
    EXPECT_EQ(GameClock::gameRandom()->nextInt(), reference.nextInt());  // no draw was taken

    setMaskBoard(9, 0);
    progress().openSlotPick = 0x20301;
    EXPECT_EQ(KeyGemBoard::pickNewOpenSlot(), -1);
    EXPECT_EQ(progress().openSlotPick, 0x20301);
}

// The stored block keeps each cell as one byte; read back, 0xFE and 0xFF must still be the
// blocked and empty cells, and a damaged cell count must not take any loop past the 25 cells.
TEST_F(KeyGemBoardTest, StoredCellsReadBackAsUnsignedAndLoopsStayOnTheBoard) {
    ProgressBlock written;
    written.keyGemBoard.fill(EMPTY);
    written.keyGemBoard[0] = BLOCKED;
    written.keyGemBoard[1] = 3;
    written.keyGemCellCount = 9;
    ByteArray buffer(ProgressBlock::SIZE);
    written.write(buffer, 0);
    EXPECT_EQ(buffer[67], static_cast<int8_t>(0xFE));
    progress().read(buffer, 0);
    EXPECT_EQ(KeyGemBoard::cells()[0], BLOCKED);
    EXPECT_EQ(KeyGemBoard::cells()[8], EMPTY);
    KeyGemBoard::buildEmptyCellList();
    EXPECT_EQ(KeyGemBoard::state().emptyCellCount, 7);

    for (int32_t damaged : {1000, -3, 26}) {
        progress().keyGemCellCount = damaged;
        KeyGemBoard::cells().fill(EMPTY);
        KeyGemBoard::buildEmptyCellList();
        EXPECT_EQ(KeyGemBoard::state().emptyCellCount, damaged < 0 ? 0 : 25) << damaged;
        const int32_t pick = KeyGemBoard::pickNewOpenSlot();
        EXPECT_LT(pick, 25);
        EXPECT_LE(progress().openSlotPick >> 8 & 0xFF, 25);
    }
}

TEST_F(KeyGemBoardTest, AGemIsEarnedByAWonPuzzleAfterTheFirstRoom) {
    struct Case {
        bool won;
        int32_t room;
        bool earned;
    };
    for (const Case& c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 3, false}}) {
        puzzleRecord().boardState.levelWon = c.won;
        progress().currentRoom = c.room;
        EXPECT_EQ(KeyGemBoard::keyGemEarned(), c.earned) << c.won << " " << c.room;
    }
}

// The room's result lives in the adventure's puzzle record: a run that stops between the puzzle and
// the key gem view finds it again once the record is loaded.
TEST_F(KeyGemBoardTest, TheEarnedGemSurvivesInTheAdventuresPuzzleRecord) {
    progress().currentRoom = 2;
    puzzleRecord().boardState.levelWon = true;
    ByteArray buffer(PuzzleRecord::SIZE);
    saveBoardState(buffer, 0);
    puzzleRecord() = PuzzleRecord{};
    EXPECT_FALSE(KeyGemBoard::keyGemEarned());
    loadBoardState(buffer, 0);
    EXPECT_TRUE(KeyGemBoard::keyGemEarned());
}

// ---- Regions and treasure ----

std::vector<int> sortedSizes() {
    std::vector<int> sizes;
    for (uint8_t size : GemRegions::state().regionSizes)
        if (size > 0) sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

TEST_F(KeyGemBoardTest, RegionsAreNumberedFromTheBottomRightAndTouchOnlyAlongSides) {
    // 1   1 2      region 1 is the 3 in the bottom right corner, 2 the two 2s below each other,
    // 3   2 255    3 the 3 on the left, 4 the 2 in the top right (it meets the others only at a
    // 254 2 3      corner), 5 the two 1s; the blocked and the empty cell belong to none.
    setBoard(0, {1, 1, 2, 3, 2, 255, 254, 2, 3});
    GemRegions::labelGemRegions();
    const GemRegions::State& s = GemRegions::state();
    EXPECT_EQ(std::vector<int>(s.regionLabels.begin(), s.regionLabels.begin() + 9),
              (std::vector<int>{5, 5, 4, 3, 2, 0, 0, 2, 1}));
    EXPECT_EQ(std::vector<int>(s.regionSizes.begin(), s.regionSizes.begin() + 7),
              (std::vector<int>{0, 1, 2, 1, 1, 2, 0}));
    EXPECT_EQ(s.scoredRegion, 1);
}

TEST_F(KeyGemBoardTest, LocationTwoRegionsRunAlongTheCutCornersWithoutThem) {
    // Kind 4 everywhere but two kind-3 cells on either side of the top left corner (grid cells 1
    // and 5, which meet only across the corner) and a blocked cell (grid 6) between them: the 4s
    // run along all four cut corners as one region, the 3s stay two regions.
    std::vector<int> cells(21, 4);
    cells[0] = 3;
    cells[3] = 3;
    cells[4] = 254;
    setBoard(2, cells);
    const KeyGemBoard::Cells before = KeyGemBoard::cells();
    GemRegions::labelGemRegions();
    EXPECT_EQ(sortedSizes(), (std::vector<int>{1, 1, 18}));
    const GemRegions::State& s = GemRegions::state();
    EXPECT_NE(s.regionLabels[0], s.regionLabels[3]);
    for (int cell : {1, 2, 7, 17, 18, 20})
        EXPECT_EQ(s.regionLabels[static_cast<size_t>(cell)], s.regionLabels[5]) << cell;
    EXPECT_EQ(s.regionLabels[4], 0);
    EXPECT_EQ(KeyGemBoard::cells(), before);  // 21..24 were empty and are empty again
}

TEST_F(KeyGemBoardTest, RegionTreasureGrowsWithSize) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 7}, {5, 12}, {6, 18}, {7, 25}, {8, 30}, {10, 40}, {21, 95}};
    for (const auto& [size, treasure] : cases)
        EXPECT_EQ(GemRegions::regionTreasureValue(size), treasure) << size;
}

TEST_F(KeyGemBoardTest, TheBoardsTreasureAddsEveryRegion) {
    struct Case {
        int32_t location;
        std::vector<int> cells;
        int32_t treasure;
        int32_t lastRegion;
    };
    const std::vector<Case> cases = {
        // Regions of 3, 1 and 9 cells: 4 + 1 + (25 + 5 x 2).
        {1, {1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 254, 254, 254}, 40, 3},
        // Nine regions of one cell each.
        {0, {1, 2, 1, 2, 1, 2, 1, 2, 1}, 9, 9},
        // Every room failed: only region 0, worth nothing.
        {0, {254, 254, 254, 254, 254, 254, 254, 254, 254}, 0, 0},
    };
    for (const Case& c : cases) {
        setBoard(c.location, c.cells);
        GemRegions::labelGemRegions();
        progress().adventureTreasure = 5;
        GemRegions::scoreGemRegions();
        EXPECT_EQ(progress().adventureTreasure, 5 + c.treasure) << c.treasure;
        EXPECT_EQ(GemRegions::state().scoredRegion, c.lastRegion) << c.treasure;
    }
}

// A labelling of the same boards breadth first, written independently: the same region sizes, the
// same treasure, one label per region, and the cut corners in none.
struct Reference {
    std::vector<int> sizes;
    int32_t treasure = 0;
    std::vector<int> componentOfCell;  // by stored cell, -1 for no region
};

Reference labelBreadthFirst(int32_t location, const KeyGemBoard::Cells& stored) {
    const int side = location + 3;
    const int cellCount = std::vector<int>{9, 16, 21}[static_cast<size_t>(location)];
    std::vector<int> cellAt(static_cast<size_t>(side * side), -1);  // grid -> stored cell
    for (int g = 0, cell = 0; g < side * side; ++g) {
        const bool corner = location == 2 && (g == 0 || g == 4 || g == 20 || g == 24);
        if (!corner) cellAt[static_cast<size_t>(g)] = cell++;
    }
    Reference r;
    r.componentOfCell.assign(static_cast<size_t>(cellCount), -1);
    const std::vector<int> treasure = {0, 1, 2, 4, 7, 12, 18, 25};
    for (int start = 0; start < side * side; ++start) {
        const int startCell = cellAt[static_cast<size_t>(start)];
        if (startCell < 0 || r.componentOfCell[static_cast<size_t>(startCell)] >= 0) continue;
        const uint8_t kind = stored[static_cast<size_t>(startCell)];
        if (kind < 1 || kind > 5) continue;
        const int component = static_cast<int>(r.sizes.size());
        int size = 0;
        std::deque<int> queue = {start};
        r.componentOfCell[static_cast<size_t>(startCell)] = component;
        while (!queue.empty()) {
            const int g = queue.front();
            queue.pop_front();
            ++size;
            const int x = g % side, y = g / side;
            const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : neighbours) {
                if (n[0] < 0 || n[0] >= side || n[1] < 0 || n[1] >= side) continue;
                const int cell = cellAt[static_cast<size_t>(n[1] * side + n[0])];
                if (cell < 0 || stored[static_cast<size_t>(cell)] != kind ||
                    r.componentOfCell[static_cast<size_t>(cell)] >= 0)
                    continue;
                r.componentOfCell[static_cast<size_t>(cell)] = component;
                queue.push_back(n[1] * side + n[0]);
            }
        }
        r.sizes.push_back(size);
        r.treasure += size <= 7 ? treasure[static_cast<size_t>(size)] : 25 + 5 * (size - 7);
    }
    std::sort(r.sizes.begin(), r.sizes.end());
    return r;
}

TEST_F(KeyGemBoardTest, LabellingAgreesWithABreadthFirstLabellingOnRandomBoards) {
    std::mt19937 random(20260517);
    const std::vector<int> values = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 254, 255, 0};
    for (int round = 0; round < 300; ++round) {
        const int32_t location = round % 3;
        const int32_t count = KeyGemBoard::locationCellCount(location);
        std::vector<int> cells(static_cast<size_t>(count));
        for (int& v : cells)
            v = values[random() % values.size()];
        setBoard(location, cells);
        const KeyGemBoard::Cells before = KeyGemBoard::cells();
        const Reference expected = labelBreadthFirst(location, before);

        GemRegions::labelGemRegions();
        progress().adventureTreasure = 0;
        GemRegions::scoreGemRegions();
        ASSERT_EQ(sortedSizes(), expected.sizes) << "round " << round;
        ASSERT_EQ(progress().adventureTreasure, expected.treasure) << "round " << round;
        ASSERT_EQ(KeyGemBoard::cells(), before) << "round " << round;
        const GemRegions::State& s = GemRegions::state();
        for (int32_t a = 0; a < count; ++a) {
            const int component = expected.componentOfCell[static_cast<size_t>(a)];
            ASSERT_EQ(s.regionLabels[static_cast<size_t>(a)] == 0, component < 0) << "round " << round;
            for (int32_t b = 0; b < count; ++b)
                ASSERT_EQ(component >= 0 && component == expected.componentOfCell[static_cast<size_t>(b)],
                          component >= 0 && s.regionLabels[static_cast<size_t>(a)] ==
                                                s.regionLabels[static_cast<size_t>(b)])
                    << "round " << round;
        }
        for (int32_t cell = count; cell < KeyGemBoard::CELLS; ++cell)
            ASSERT_EQ(s.regionLabels[static_cast<size_t>(cell)], 0);
    }
}

TEST_F(KeyGemBoardTest, ADamagedCellCountStillEndsTheRegionsInsideTheBoard) {
    setBoard(2, std::vector<int>(21, 1));
    GemRegions::labelGemRegions();
    for (int32_t damaged : {0, 1000, -1}) {
        progress().keyGemCellCount = damaged;
        progress().adventureTreasure = 0;
        GemRegions::scoreGemRegions();
        EXPECT_LT(GemRegions::state().scoredRegion, KeyGemBoard::CELLS) << damaged;
    }
}

}  // namespace
