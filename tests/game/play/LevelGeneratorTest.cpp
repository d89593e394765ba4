// A level number turned into a board: the size, colours and counts from the level table (held to
// what the board holds, without overflow for any level), the bonus items a level allows, the goal
// type and its target, the relic pieces, and the scenery. Draws are checked against
// java.util.Random (tests/fixtures/java/level/LevelDraws.java says how the reference was made).
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGenerator.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Scenery.h"
#include "tests/game/play/JavaDrawVectors.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::fullLayout;
using level_test::LevelFixture;
using level_test::LevelRow;
using level_test::LevelTables;

std::vector<std::vector<int64_t>> javaLevelDraws(const std::string& kind) {
    return adventure_test::javaVectorLines("level/level-draws.txt", kind);
}

class LevelGeneratorTest : public LevelFixture {
protected:
    // A full board of colour 1 of the size, shaped or not, nothing on it.
    void fullBoard(int32_t width, int32_t rows, bool shaped) {
        setLayouts({fullLayout(width * rows, LevelLayouts::Code::FIRST_FIXED_COLOUR), fullLayout(20)},
                   shaped ? 1u : 0u);
        goals().layoutIndex = 0;
        goals().colourCount = 4;
        LevelLayouts::fillBoardFromLayout(width, rows);
    }
};

TEST_F(LevelGeneratorTest, DrawnSizesAreTheFourBoardsOfTheLevels) {
    everyLevel({-1, -1, 1, 3, -1});
    std::set<std::pair<int32_t, int32_t>> sizes;
    for (int64_t s = 1; s <= 60; ++s) {
        seed(s);
        const int32_t width = levelBoardWidth(3);
        sizes.insert({width, levelBoardRows(3, width)});
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int32_t, int32_t>>{{5, 4}, {5, 5}, {6, 5}, {6, 6}}));
}

// Table values beyond what the board holds are held to it: width 4..6, rows 1..6, colours 1..4.
TEST_F(LevelGeneratorTest, TableValuesAreHeldToWhatTheBoardHolds) {
    everyLevel({9, 0, 1, 7, -1});
    EXPECT_EQ(levelBoardWidth(0), 6);
    EXPECT_EQ(levelBoardRows(0, 6), 1);
    EXPECT_EQ(levelColourCount(0), 4);
    everyLevel({2, 12, 1, 0, -1});
    EXPECT_EQ(levelBoardWidth(0), 4);
    EXPECT_EQ(levelBoardRows(0, 4), 6);
    EXPECT_EQ(levelColourCount(0), 1);
}

// Levels from 19 on read row 19; a level below 0 (a damaged save) reads row 0.
TEST_F(LevelGeneratorTest, LevelsPastTheTableReadItsLastRow) {
    LevelTables tables;
    tables.levels[0] = {4, 4, 1, 2, -1};
    tables.levels[19] = {6, 6, 1, 4, -1};
    installLevelTables(tables);
    EXPECT_EQ(levelBoardWidth(19), 6);
    EXPECT_EQ(levelBoardWidth(4000), 6);
    EXPECT_EQ(levelColourCount(std::numeric_limits<int32_t>::max()), 4);
    EXPECT_EQ(levelBoardWidth(-5), 4);
}

struct CountCase {
    int32_t level;
    int64_t tablePieces;
    int32_t width;
    int32_t rows;
    int32_t pieces;
};

TEST_F(LevelGeneratorTest, PiecesPerColourComeFromTheTableOrTheLevelAtMostNinetyNine) {
    const CountCase cases[] = {
        {3, -1, 5, 5, 3 + 25 / 9 + 2},
        {0, -1, 6, 6, 6},
        {40, -1, 6, 6, 46},
        {97, -1, 6, 6, 99},
        {std::numeric_limits<int32_t>::max(), -1, 6, 6, 99},
        {0, 12, 5, 4, 12},
        {0, 120, 5, 4, 99},
    };
    for (const CountCase& c : cases) {
        everyLevel({c.width, c.rows, 1, 3, c.tablePieces});
        goals().colourCounters = {5, 5, 5, 5};
        setLevelCounts(c.level, c.width, c.rows);
        EXPECT_EQ(goals().piecesPerColour, c.pieces) << "level " << c.level;
        EXPECT_EQ(goals().colourCount, 3);
        EXPECT_EQ(goals().colourCounters, (std::array<int32_t, 4>{}));
    }
}

// Kinds 0..4 from levels 2, 3, 5, 7 and 9 (counted from 1); the treasure only on boards wider than
// 5 with more than 4 rows.
TEST_F(LevelGeneratorTest, BonusItemsComeWithTheLevelsOfTheFlagTable) {
    struct Case {
        int32_t level, width, rows, mask;
    };
    for (const Case& c : {Case{0, 6, 6, 0}, Case{1, 5, 4, 0b1}, Case{2, 5, 4, 0b11}, Case{6, 6, 6, 0b1111},
                          Case{8, 6, 6, 0b11111}, Case{8, 5, 6, 0b1111}, Case{8, 6, 4, 0b1111},
                          Case{std::numeric_limits<int32_t>::max(), 6, 5, 0b11111}}) {
        EXPECT_EQ(enabledBonusItemMask(c.level, c.width, c.rows), c.mask) << c.level << " " << c.width;
    }
}

TEST_F(LevelGeneratorTest, TheGoalTypeIsDrawnOfferedOrForcedOnce) {
    mainStatics().GameMode = GameModes::CLASSIC;
    chooseGoalType();
    EXPECT_EQ(goals().goalType, GoalType::NONE);

    mainStatics().GameMode = GameModes::ADVENTURE;
    ProgressBlock& progress = saveRecord().progress;
    progress.offerGoalTypeA = 6;
    progress.offerGoalTypeB = 2;
    progress.heroOnLeft = true;
    chooseGoalType();
    EXPECT_EQ(goals().goalType, 6);
    progress.heroOnLeft = false;
    chooseGoalType();
    EXPECT_EQ(goals().goalType, 2);

    // A forced type counts only with cheats on, and for one level.
    CheatCodes::statics().forcedGoalType = 7;
    chooseGoalType();
    EXPECT_EQ(goals().goalType, 2);
    CheatCodes::statics().cheatsEnabled = true;
    chooseGoalType();
    EXPECT_EQ(goals().goalType, 7);
    chooseGoalType();
    EXPECT_EQ(goals().goalType, 2);
}

struct TargetCase {
    const char* label;
    int32_t goalType;
    int32_t level;
    int32_t width;
    int32_t rows;
    bool shaped;
    int32_t target;
};

class GoalTargetTest : public LevelGeneratorTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(GoalTargetTest, FollowsTheGoalsFormula) {
    const TargetCase& c = GetParam();
    fullBoard(c.width, c.rows, c.shaped);
    goals().colourCount = 3;
    goals().piecesPerColour = 10;
    goals().goalType = c.goalType;
    goals().goalProgress = 7;
    goals().coloursGoneMask = 6;
    computeGoalTarget(c.level);
    EXPECT_EQ(goals().goalTarget, c.target);
    EXPECT_EQ(goals().goalProgress, 0);
    EXPECT_EQ(goals().coloursGoneMask, 0);
    const bool colourGoal = c.goalType == GoalType::AVOID_COLOUR || c.goalType == GoalType::ONLY_COLOUR;
    if (colourGoal) {
        EXPECT_GE(goals().targetColour, 1);
        EXPECT_LE(goals().targetColour, 3);
    } else {
        EXPECT_EQ(goals().targetColour, 0);
    }
}

constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, GoalTargetTest,
    ::testing::Values(TargetCase{"NoGoal", -1, 5, 5, 5, false, 0}, TargetCase{"Plain", 0, 5, 5, 5, false, 0},
                      TargetCase{"LongChainShapedFiveRows", 1, 0, 5, 5, true, 4},
                      TargetCase{"LongChainPlainFiveRows", 1, 0, 5, 5, false, 5},
                      TargetCase{"LongChainAtAnyLevelAtMost99", 1, kMaxLevel, 6, 6, false, 99},
                      TargetCase{"HolesAtLevelThirty", 2, 30, 6, 6, false, 25},
                      TargetCase{"HolesAtLevelZero", 2, 0, 5, 4, false, 10},
                      TargetCase{"HolesAtAnyLevel", 2, kMaxLevel, 6, 6, false, 25},
                      TargetCase{"WallsAtLevelZero", 3, 0, 5, 4, false, 7},
                      TargetCase{"WallsCapped", 3, 40, 6, 6, false, 21},
                      TargetCase{"MarkersShaped", 4, 0, 6, 6, true, 16},
                      TargetCase{"MarkersPlain", 4, 0, 6, 6, false, 13},
                      TargetCase{"MarkersShapedCapped", 4, 30, 6, 6, true, 21},
                      TargetCase{"AvoidAColour", 5, 0, 5, 5, false, 18},
                      TargetCase{"OnlyAColour", 6, 0, 5, 5, false, 12},
                      TargetCase{"RelicsOnFourByFour", 7, 0, 4, 4, false, 2},
                      TargetCase{"RelicsOnSixBySix", 7, 0, 6, 6, false, 5}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.label); });

// The relics of a 4 x 4 board are coded 6 and 7, shaped or not; a plain 6 x 6 board gets 5 coded
// 8 to 12, a shaped one 6 to 10. Cells and order as java.util.Random draws them.
TEST_F(LevelGeneratorTest, RelicsArePlacedAsTheReferenceDrawsThem) {
    const auto cases = javaLevelDraws("relics");
    ASSERT_EQ(cases.size(), 24u);
    for (const auto& c : cases) {
        const int32_t width = static_cast<int32_t>(c[1]);
        const int32_t rows = static_cast<int32_t>(c[2]);
        fullBoard(width, rows, c[3] != 0);
        boardState().cursorCell = static_cast<int32_t>(c[4]);
        goals().goalType = GoalType::RELICS;
        seed(c[0]);
        computeGoalTarget(0);
        ASSERT_EQ(goals().goalTarget, c[5]);
        std::vector<int32_t> expected = std::vector<int32_t>(static_cast<size_t>(width * rows), 1);
        for (size_t i = 0; i < static_cast<size_t>(c[5]); ++i)
            expected[static_cast<size_t>(c[6 + 2 * i])] = static_cast<int32_t>(c[7 + 2 * i]);
        EXPECT_EQ(cells(), expected) << "seed " << c[0] << ", " << width << " x " << rows;
    }
}

// With room for fewer relics than the goal asks, the goal is the relics placed: on a 6 x 6 board
// of holes with three pieces, one of them under the figure, two relics fit.
TEST_F(LevelGeneratorTest, WithoutRoomForTheRelicsTheGoalIsThoseThatFit) {
    setLayouts({fullLayout(36, LevelLayouts::Code::NO_CELL), fullLayout(20)}, 0);
    goals().layoutIndex = 0;
    LevelLayouts::fillBoardFromLayout(6, 6);
    for (int32_t cell : {3, 17, 30})
        setCellCode(cell, 2);
    setCellCode(10, CellCode::HOLE);
    boardState().cursorCell = 17;
    goals().goalType = GoalType::RELICS;
    computeGoalTarget(0);
    EXPECT_EQ(goals().goalTarget, 2);
    EXPECT_TRUE(isRelicCode(cellCode(3)));
    EXPECT_TRUE(isRelicCode(cellCode(30)));
    EXPECT_EQ(cellCode(17), 2);
    EXPECT_EQ(countCellsInRange(CellCode::FIRST_RELIC, CellCode::LAST_RELIC), 2);
}

// A generator that always gives the same number would never draw the one fitting cell: after 100
// draws the first fitting cell by index is taken, and a board without one answers -1.
TEST_F(LevelGeneratorTest, ARelicCellIsFoundWithoutDrawingForEver) {
    fullBoard(5, 5, false);
    for (int32_t cell = 0; cell < 25; ++cell)
        setCellCode(cell, cell == 13 || cell == 21 ? 3 : CellCode::HOLE);
    boardState().cursorCell = 13;
    setGameRandomSource(&level_test::sameNumberSource);
    EXPECT_EQ(randomRelicCell(), 21);
    setCellCode(21, CellCode::FIRST_RELIC);
    EXPECT_EQ(randomRelicCell(), -1);
}

// The scenery bytes of a board, drawn as java.util.Random draws them (in the adventure, whose
// location names the scenery set without a draw).
TEST_F(LevelGeneratorTest, SceneryIsDrawnAsTheReferenceDrawsIt) {
    mainStatics().GameMode = GameModes::ADVENTURE;
    const auto cases = javaLevelDraws("scenery");
    ASSERT_EQ(cases.size(), 15u);
    for (const auto& c : cases) {
        saveRecord().progress.currentLocation = static_cast<int32_t>(c[1]);
        seed(c[0]);
        rollScenery();
        const GoalBlock& g = goals();
        EXPECT_EQ((std::vector<int64_t>{g.scenerySet, g.sceneryFrame, g.sceneryVariant, g.sceneryExtra,
                                        static_cast<uint8_t>(g.decorationBitsA),
                                        static_cast<uint8_t>(g.decorationBitsB)}),
                  std::vector<int64_t>(c.begin() + 1, c.end()))
            << "seed " << c[0];
        EXPECT_EQ(decorationNibbleA(true), static_cast<int32_t>(c[5] >> 4));
        EXPECT_EQ(decorationNibbleA(false), static_cast<int32_t>(c[5] & 15));
        EXPECT_EQ(decorationNibbleB(true), static_cast<int32_t>(c[6] >> 4));
        EXPECT_EQ(decorationNibbleB(false), static_cast<int32_t>(c[6] & 15));
    }
}

// Outside the adventure the set is the slot's scenery variant, which level 0 of a slot changes.
TEST_F(LevelGeneratorTest, OutsideTheAdventureTheSlotsVariantIsTheSet) {
    mainStatics().GameMode = GameModes::CHALLENGE;
    ProgressBlock& progress = saveRecord().progress;
    progress.modeLevels[1] = 3;
    progress.modeSceneryVariants[1] = 2;
    rollScenery();
    EXPECT_EQ(goals().scenerySet, 2);
    progress.modeLevels[1] = 5;
    rollScenery();
    EXPECT_NE(goals().scenerySet, 2);
    EXPECT_EQ(goals().scenerySet, progress.modeSceneryVariants[1]);
}

TEST_F(LevelGeneratorTest, TheLocationPreviewDrawsOneByteForEachLocation) {
    seed(42);
    rollLocationScenery();
    seed(42);
    for (int32_t location = 0; location < 3; ++location)
        EXPECT_EQ(AdventureProgress::statics().locationScenery[static_cast<size_t>(location)],
                  rollSceneryByte(location));
    for (int32_t location = 0; location < 3; ++location) {
        const int32_t frame =
            static_cast<uint8_t>(AdventureProgress::statics().locationScenery[location]) >> 4;
        EXPECT_GE(frame, Scenery::RANGES[static_cast<size_t>(location)].frameBase);
    }
}

// The whole set-up of a level: size, counts, items, goal, layout, target and scenery in one go,
// and the background marked for a new render.
TEST_F(LevelGeneratorTest, SetUpFillsTheBoardAndTheGoalBlock) {
    everyLevel({6, 6, 1, 4, -1});
    setLayouts({fullLayout(36), fullLayout(20)}, 0);
    static int32_t backgroundResets;
    backgroundResets = 0;
    playRuleHooks().resetBackgroundCache = [] { ++backgroundResets; };
    mainStatics().GameMode = GameModes::CHALLENGE;
    seed(11);
    setupLevel(9);
    EXPECT_EQ(board().width, 6);
    EXPECT_EQ(board().rows, 6);
    EXPECT_EQ(goals().colourCount, 4);
    EXPECT_EQ(goals().piecesPerColour, 9 + 4 + 2);
    EXPECT_EQ(goals().enabledBonusItems, 0b11111);
    EXPECT_NE(goals().goalType, GoalType::NONE);
    EXPECT_EQ(goals().layoutIndex, 0);
    for (int32_t code : cells())
        EXPECT_TRUE(isColourCode(code) || isRelicCode(code)) << code;
    EXPECT_EQ(backgroundResets, 1);
}

}  // namespace
