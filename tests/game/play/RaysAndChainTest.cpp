// The landings along the four rays and the chain rules: what a ray passes over, where it ends,
// which cell wins, which cells join the chain, and how the player's input starts a move.
#include <gtest/gtest.h>

#include <array>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;

constexpr int32_t kUp = MoveDirection::UP;
constexpr int32_t kRight = MoveDirection::RIGHT;
constexpr int32_t kDown = MoveDirection::DOWN;
constexpr int32_t kLeft = MoveDirection::LEFT;

class RaysAndChainTest : public RuleFixture {
protected:
    static std::array<int32_t, 4> landings() {
        return {landingCell(kUp), landingCell(kRight), landingCell(kDown), landingCell(kLeft)};
    }
    static void holdActions(std::initializer_list<int32_t> actions) {
        mainStatics().actionDownMask = 0;
        for (int32_t action : actions)
            mainStatics().actionDownMask |= int64_t{1} << action;
    }
};

struct RayCase {
    const char* name;
    std::vector<std::string> rows;
    int32_t figure;
    std::vector<int32_t> chain;       // cells joined before the scan, in order
    std::vector<int32_t> treasures;   // cells carrying a wandering treasure
    std::array<int32_t, 4> expected;  // landing cell up, right, down, left (-1 none)
};

class RayTest : public RaysAndChainTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTest, LandsWhereTheRulesSay) {
    const RayCase& c = GetParam();
    setBoard(c.rows);
    startPlay(c.figure);
    for (int32_t cell : c.chain)
        addToChain(cell);
    for (int32_t cell : c.treasures)
        setBonusItem(BonusItemKind::TREASURE, cell, true);
    scanRays();
    EXPECT_EQ(landings(), c.expected);
    for (int32_t cell : c.expected) {
        if (cell >= 0) {
            EXPECT_TRUE(testCellBit(boardState().landingMask, cell)) << cell;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    ::testing::Values(
        // A red chain: the ray passes the hole and the empty cell and lands on the blue piece.
        RayCase{"HolesAndEmptyCellsArePassed", {"1 13 0 2", "1 3 3 3"}, 0, {4}, {}, {-1, 3, -1, -1}},
        // The farther red piece continues the chain and wins over the nearer blue one.
        RayCase{"ChainCandidateWinsOverANearerFreeCell", {"1 2 1 3", "1 4 4 4"}, 0, {4}, {}, {-1, 2, -1, -1}},
        RayCase{"AClosedGateEndsTheRay", {"3 19 3 2"}, 0, {}, {}, {-1, -1, -1, -1}},
        RayCase{"AnOpenGateIsAFreeLanding", {"1 18 2 3"}, 0, {}, {}, {-1, 1, -1, -1}},
        RayCase{"AMarkerIsAFreeLanding", {"1 14 2 3"}, 0, {}, {}, {-1, 1, -1, -1}},
        RayCase{"AStoneIsAFreeLanding", {"1 16 2 3"}, 0, {}, {}, {-1, 1, -1, -1}},
        // Special pieces never continue a chain: the open gate loses to the red piece behind it.
        RayCase{"ASpecialPieceNeverContinuesTheChain", {"1 18 1 3"}, 0, {}, {}, {-1, 2, -1, -1}},
        // Without the treasure the red piece at 3 would win; the treasure ends the ray before it.
        RayCase{"ATreasureEndsTheRayInFrontOfIt", {"1 2 3 1"}, 0, {}, {2}, {-1, 1, -1, -1}},
        RayCase{"ATreasureIsNeverALanding", {"1 2"}, 0, {}, {1}, {-1, -1, -1, -1}},
        RayCase{"FromARelicNoRelicIsALanding", {"9 9 2 3", "6 4 4 4"}, 0, {}, {}, {-1, 2, -1, -1}},
        RayCase{"NoLandingOnTheChain", {"1 1 1 2"}, 0, {1, 2}, {}, {-1, 3, -1, -1}},
        // A relic of rank 3 joins a chain of five pieces without a relic...
        RayCase{"ARelicJoinsALongEnoughChain",
                {"1 9 2 3 4 4", "1 1 1 1 1 4"},
                0,
                {6, 7, 8, 9, 10},
                {},
                {-1, 1, -1, -1}},
        // ...but neither joins nor is landed on beside a chain of four.
        RayCase{"ARelicNeedsItsChainLength",
                {"1 9 2 3 4 4", "1 1 1 1 1 4"},
                0,
                {6, 7, 8, 9},
                {},
                {-1, 2, -1, -1}},
        // Standing on a marker, a joker along the ray is only a free cell: the nearer blue wins.
        RayCase{"FromASpecialPieceAJokerIsOnlyFree", {"14 2 5 3"}, 0, {}, {}, {-1, 1, -1, -1}},
        RayCase{"FromAColourAJokerContinuesTheChain", {"3 2 5 4"}, 0, {}, {}, {-1, 2, -1, -1}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RaysAndChainTest, JoiningCellsKeepsTheChainsBookkeeping) {
    setBoard({"5 1 7 1", "2 1 3 4"});
    startPlay(3);
    addToChain(0);  // a joker first: no colour yet
    EXPECT_EQ(boardState().chainColour, -1);
    EXPECT_EQ(boardState().chainJokerCount, 1);
    addToChain(1);  // the first colour gives the chain its colour and counts
    addToChain(2);  // a relic
    addToChain(5);
    const BoardStateBlock& s = boardState();
    EXPECT_EQ(s.chainColour, 1);
    EXPECT_EQ(s.chainColourCount, 2);
    EXPECT_TRUE(s.chainHasRelic);
    EXPECT_EQ(chainCells(), (std::vector<int32_t>{0, 1, 2, 5}));
    EXPECT_EQ(s.chainCodes[2], 7);
    EXPECT_EQ(s.chainIndexOfCell[5], 3);
    EXPECT_TRUE(isInChain(5));
    EXPECT_FALSE(relicFits(12));  // one relic per chain

    clearChain();
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().chainColour, -1);
    EXPECT_FALSE(boardState().chainHasRelic);
    EXPECT_FALSE(isInChain(5));
}

TEST_F(RaysAndChainTest, RelicsNeedAChainOfTheirRankPlusTwo) {
    setBoard({"1 1 1 1 1 1"});
    startPlay(0);
    for (int32_t length = 0; length <= 6; ++length) {
        clearChain();
        for (int32_t cell = 0; cell < length; ++cell)
            addToChain(cell);
        for (int32_t rank = 0; rank <= 6; ++rank)
            EXPECT_EQ(relicFits(6 + rank), length + 1 >= rank + 3) << "rank " << rank << ", chain " << length;
    }
    EXPECT_FALSE(relicFits(5));
}

TEST_F(RaysAndChainTest, AChainOfJokersTakesAnyPieceWhileTheFigureStandsOnAColour) {
    setBoard({"2 5 5 3", "6 4 14 1"});
    startPlay(0);
    addToChain(1);
    addToChain(2);
    EXPECT_TRUE(canExtendChain(3));   // another colour
    EXPECT_TRUE(canExtendChain(5));   // a colour
    EXPECT_FALSE(canExtendChain(6));  // a marker never joins
    EXPECT_FALSE(canExtendChain(2));  // already in the chain
    EXPECT_FALSE(canExtendChain(9));  // off the board
}

TEST_F(RaysAndChainTest, LeavingAnyChainablePieceStartsAChainRelicsIncluded) {
    setBoard({"12 2 3 4"});
    startPlay(0);
    move(kRight);
    EXPECT_EQ(chainCells(), (std::vector<int32_t>{0}));
    EXPECT_TRUE(boardState().chainHasRelic);
    EXPECT_EQ(boardState().moveCount, 1);
}

TEST_F(RaysAndChainTest, TheLandingCellDecidesWhetherTheChainEnds) {
    setBoard({"1 1 2 3"});
    startPlay(0);
    moveCursor(kRight);  // leaves a red piece and lands on red: the chain goes on
    EXPECT_FALSE(boardState().landingEndsChain);
    EXPECT_EQ(figureState().moveDistance, 1);
    EXPECT_EQ(boardState().previousCell, 0);
    EXPECT_EQ(boardState().cursorCell, 1);
    EXPECT_EQ(boardState().figureFacing, kRight);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::MOVING);
}

TEST_F(RaysAndChainTest, TheChainIsOffTargetUnderTheColourGoals) {
    goals().targetColour = 2;
    struct Case {
        int32_t goalType;
        int32_t chainColour;
        bool expected;
    };
    for (const Case& c : {Case{GoalType::AVOID_COLOUR, 2, true}, Case{GoalType::AVOID_COLOUR, 1, false},
                          Case{GoalType::ONLY_COLOUR, 1, true}, Case{GoalType::ONLY_COLOUR, 2, false},
                          Case{GoalType::ONLY_COLOUR, -1, false}, Case{GoalType::PLAIN, 2, false}}) {
        goals().goalType = c.goalType;
        boardState().chainColour = static_cast<int8_t>(c.chainColour);
        EXPECT_EQ(isChainOffTarget(), c.expected) << c.goalType << " " << c.chainColour;
    }
}

TEST_F(RaysAndChainTest, OneHeldDirectionMovesAndTwoNeverDo) {
    setBoard({"1 2 3 4", "2 3 4 1"});
    startPlay(0);
    playTiming().playFrame = 10;
    holdActions({KeyState::ACTION_RIGHT, KeyState::ACTION_DOWN});
    handleBoardInput();
    EXPECT_EQ(boardState().moveCount, 0);
    holdActions({KeyState::ACTION_RIGHT});
    handleBoardInput();
    EXPECT_EQ(boardState().moveCount, 1);
    EXPECT_EQ(boardState().cursorCell, 1);
}

TEST_F(RaysAndChainTest, TheSameDirectionWaitsThreeFramesAfterTheSubStateStarted) {
    setBoard({"1 2 3 4 1 2"});
    startPlay(0);
    boardState().subStateFrame = 10;
    figureState().lastDirection = kRight;
    holdActions({KeyState::ACTION_RIGHT});
    playTiming().playFrame = 13;
    handleBoardInput();
    EXPECT_EQ(boardState().moveCount, 0);
    playTiming().playFrame = 14;
    handleBoardInput();
    EXPECT_EQ(boardState().moveCount, 1);
}

TEST_F(RaysAndChainTest, ATouchedLandingComesBeforeTheCarriedDirectionAndTheKeys) {
    setBoard({"1 2 3", "2 3 4", "3 4 1"});
    startPlay(4);
    playTiming().playFrame = 20;
    holdActions({KeyState::ACTION_UP});
    figureState().carriedDirection = kLeft;
    figureState().pointerDirection = kDown;
    handleBoardInput();
    EXPECT_EQ(boardState().cursorCell, 7);
    EXPECT_EQ(figureState().pointerDirection, 0);
    EXPECT_EQ(figureState().carriedDirection, kLeft);  // still waiting for the next frame

    boardState().boardSubState = BoardSubState::INPUT;
    scanRays();
    handleBoardInput();
    EXPECT_EQ(boardState().cursorCell, 6);
    EXPECT_EQ(figureState().carriedDirection, -1);
}

TEST_F(RaysAndChainTest, AnOverLevelStartsTheFadeInsteadOfMoving) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    boardState().levelOver = true;
    holdActions({KeyState::ACTION_RIGHT});
    playTiming().playFrame = 50;
    handleBoardInput();
    EXPECT_EQ(boardState().moveCount, 0);
    EXPECT_EQ(rule_test::world().fadeStarts, 1);
}

TEST_F(RaysAndChainTest, ALongSlideIsReportedToTheExperiences) {
    setBoard({"1 13 13 13 13 2", "3 4 3 4 3 4"});  // the row below leaves a way on from the landing
    startPlay(0);
    move(kRight);
    EXPECT_EQ(figureState().moveDistance, 0);  // back to 0 once landed
    EXPECT_EQ(rule_test::world().experienceEvents, (std::vector<std::pair<int32_t, int32_t>>{{9, 5}}));
}

}  // namespace
