// What a landing does: a chain goes on, a short chain is dropped, a chain of three or more is
// removed and refilled, a dead end ends the chain; the refill of each goal type, the time bonus,
// the long slide, special pieces and jokers; and the faults mended on the way (a short chain gains
// nothing, and is dropped rather than animated when a closing gate cuts it off).
#include <gtest/gtest.h>

#include <map>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/SpecialPieces.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;
using rule_test::RuleTables;
using rule_test::world;

constexpr int32_t kRight = MoveDirection::RIGHT;
constexpr int32_t kLeft = MoveDirection::LEFT;

class LandingResolutionTest : public RuleFixture {
protected:
    static std::string messageText(int32_t slot) {
        const StringRef& text = messageQueue().messages[static_cast<size_t>(slot)];
        return text ? text->toUtf8() : "(none)";
    }
};

TEST_F(LandingResolutionTest, ALandingThatFitsExtendsTheChain) {
    setBoard({"1 1 2 3"});
    startPlay(0);
    move(kRight);
    EXPECT_EQ(chainCells(), (std::vector<int32_t>{0}));
    EXPECT_EQ(boardState().chainColour, 1);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(landingCell(kRight), 2);
    EXPECT_EQ(landingCell(kLeft), -1);        // the chain's cell is no landing
    EXPECT_EQ(boardLayout().cellAnim[1], 6);  // the landing mark
    EXPECT_TRUE(world().sounds.empty());
}

TEST_F(LandingResolutionTest, AShortChainEndedByALandingIsDroppedWithoutGain) {
    setBoard({"1 1 2 3 4", "4 3 2 4 3"});
    startPlay(0);
    move(kRight);
    move(kRight);  // leaves the second red piece and lands on blue: a chain of two ends
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"1 1 2 3 4", "4 3 2 4 3"}));
    EXPECT_EQ(levelScores().levelScore, 0);
    EXPECT_EQ(boardState().scoredRemovals, 0);
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{10}));
    EXPECT_EQ(landingCell(kLeft), 1);  // the dropped cells can be landed on again
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
}

TEST_F(LandingResolutionTest, AChainOfThreeIsRemovedRefilledAndScored) {
    pointsPerPiece(10);
    setBoard({"1 1 1 2 3 4", "4 3 2 1 4 3", "2 2 3 3 4 4", "3 3 4 4 2 2", "4 2 3 2 4 3", "2 4 2 4 2 4"});
    startPlay(0);
    move(kRight);
    move(kRight);
    seed(5);
    Random reference(5);
    moveCursor(kRight);  // leaves the third red piece and lands on blue
    resolveLanding();
    EXPECT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    EXPECT_EQ(boardState().removingLength, 3);
    EXPECT_EQ(boardState().lastPoints, 30);
    EXPECT_FALSE(boardState().lastAllOfColour);  // another red piece is left at cell 9
    EXPECT_EQ(boardState().removedTotal, 3);
    EXPECT_EQ(boardState().scoredRemovals, 1);
    for (int32_t cell : {0, 1, 2})
        EXPECT_EQ(cellCode(cell), 1 + randomBelow(reference, 4)) << cell;
    EXPECT_GE(randomBelow(reference, 100), 2) << "premise: no special piece with this seed";
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{2}));
    EXPECT_EQ(levelScores().levelScore, 0);  // the points come with the removal animation

    showRemovalScore();
    finishRemoval();
    EXPECT_EQ(levelScores().levelScore, 30);
    EXPECT_EQ(scorePopups().popupCount, 1);
    EXPECT_EQ(scorePopups().popupCell[0], 2);  // over the chain's last cell
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(goals().colourCounters[0], 3);
    EXPECT_EQ(std::count(world().experienceEvents.begin(), world().experienceEvents.end(),
                         std::pair<int32_t, int32_t>{4, 0}),
              3);  // one per removed piece
}

TEST_F(LandingResolutionTest, AChainThatTakesAllOfItsColourScoresDouble) {
    pointsPerPiece(10);
    setBoard({"1 1 1 2 3 4", "4 3 2 3 4 3"});
    startPlay(0);
    move(kRight);
    move(kRight);
    move(kRight);
    EXPECT_EQ(levelScores().levelScore, 60);
    EXPECT_EQ(scorePopups().popupKind[0], PopupKind::LABEL);
    EXPECT_EQ(scorePopups().popupValue[0], 145);
    EXPECT_EQ(scorePopups().popupValue[1], 30);
    EXPECT_EQ(scorePopups().popupValue[2], 30);
}

TEST_F(LandingResolutionTest, ADeadEndEndsTheChainAndSaysNoMoveIsLeft) {
    setBoard({"1 1 1 1"});
    startPlay(0);
    move(kRight);
    move(kRight);
    moveCursor(kRight);  // onto the fourth red piece at the board's edge
    resolveLanding();
    EXPECT_TRUE(chainState().chainEndedByDeadEnd);
    EXPECT_EQ(boardState().removingLength, 3);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    EXPECT_EQ(messageText(0), "T140:7");  // red: 10 - 3 more needed
    EXPECT_EQ(messageText(1), "T139:{0}");
}

TEST_F(LandingResolutionTest, RefillsFollowTheGoalType) {
    struct Case {
        int32_t goalType;
        int32_t expected;  // 0: a random colour
    };
    for (const Case& c : {Case{GoalType::HOLES, 13}, Case{GoalType::WALLS, 19}, Case{GoalType::MARKERS, 14},
                          Case{GoalType::NONE, 0}, Case{GoalType::PLAIN, 0}, Case{GoalType::LONG_CHAIN, 0},
                          Case{GoalType::ONLY_COLOUR, 0}, Case{GoalType::RELICS, 0}}) {
        setBoard({"7 7 7 7"});
        goals().goalType = c.goalType;
        goals().colourCount = 3;
        seed(11);
        Random reference(11);
        refillCell(2);
        EXPECT_EQ(cellCode(2), c.expected != 0 ? c.expected : 1 + randomBelow(reference, 3)) << c.goalType;
    }
}

TEST_F(LandingResolutionTest, UnderTheAvoidGoalARefillKeepsTheTargetColourHalfAsOften) {
    setBoard({"1 1 1 1"});
    goals().goalType = GoalType::AVOID_COLOUR;
    goals().colourCount = 2;
    goals().targetColour = 2;
    seed(2024);
    int32_t target = 0;
    for (int i = 0; i < 4000; ++i) {
        refillCell(0);
        if (cellCode(0) == 2) ++target;
    }
    // A plain draw gives the target half of the time; the refill keeps it a quarter of the time.
    EXPECT_GT(target, 850);
    EXPECT_LT(target, 1150);
}

// With one colour in play there is no other colour to draw: the refill keeps it and ends.
TEST_F(LandingResolutionTest, WithOneColourTheAvoidGoalsRefillEnds) {
    setBoard({"3 3 3 3"});
    goals().goalType = GoalType::AVOID_COLOUR;
    goals().colourCount = 1;
    goals().targetColour = 1;
    for (int64_t s = 1; s <= 20; ++s) {
        seed(s);
        refillCell(1);
        EXPECT_EQ(cellCode(1), 1);
    }
}

TEST_F(LandingResolutionTest, TimeBonusStartsAtAShareOfThePlayableCells) {
    RuleTables tables;
    for (int32_t row = 0; row < 37; ++row)
        tables.points[static_cast<size_t>(row)] = {2 + row, 10};
    installTables(tables);
    boardState().playableCells = 36;  // 36 x 282 / 1000 = 10
    EXPECT_EQ(timeBonusSeconds(9), 0);
    EXPECT_EQ(timeBonusSeconds(10), 2);
    EXPECT_EQ(timeBonusSeconds(14), 6);
    boardState().playableCells = 20;  // 5
    EXPECT_EQ(timeBonusSeconds(5), 2);
    goals().goalType = GoalType::AVOID_COLOUR;
    goals().targetColour = 3;
    boardState().chainColour = 3;
    EXPECT_EQ(timeBonusSeconds(5), -2);
}

TEST_F(LandingResolutionTest, LongSlidesEarnTimeAndCostItWithTheAvoidedColour) {
    struct Case {
        int32_t goalType;
        int32_t distance;
        int32_t expectedMs;
    };
    for (const Case& c :
         {Case{GoalType::NONE, 3, 0}, Case{GoalType::NONE, 4, 1000}, Case{GoalType::NONE, 5, 3000},
          Case{GoalType::NONE, 6, 3000}, Case{GoalType::AVOID_COLOUR, 4, -1000}}) {
        goals().goalType = c.goalType;
        goals().targetColour = 2;
        boardState().chainColour = 2;
        playTiming().timeLeft = playTiming().timeLimit = 50000;
        clearPopups();
        longMoveBonus(c.distance, 7);
        EXPECT_EQ(playTiming().timeLeft, 50000 + c.expectedMs) << c.distance;
        EXPECT_EQ(scorePopups().popupCount, c.expectedMs != 0 ? 1 : 0);
    }
}

// The chance of a special piece grows with the scored removals; which piece comes from a second
// draw: 40 % markers, 25 % stones, 35 % gates (open on an odd draw); more gates, or none, under
// the adventure's events.
TEST_F(LandingResolutionTest, SpecialPiecesFollowTheirChances) {
    struct Case {
        int32_t mode;
        int32_t event;
        std::array<int32_t, 3> chances;
        bool gates;
    };
    for (const Case& c :
         {Case{GameModes::CLASSIC, -1, {40, 25, 35}, true}, Case{GameModes::ADVENTURE, 5, {30, 20, 50}, true},
          Case{GameModes::ADVENTURE, 4, {40, 25, 35}, false}}) {
        mainStatics().GameMode = c.mode;
        world().pendingEvent = c.event;
        std::map<int32_t, int> seen;
        for (int64_t s = 1; s <= 300; ++s) {
            setBoard({"1 1 1 1 1 1"});
            startPlay(5);
            for (int32_t cell : {0, 1, 2, 3})
                addToChain(cell);
            boardState().scoredRemovals = 50;  // a sure chance
            seed(s);
            Random reference(s);
            randomBelow(reference, 100);  // the chance, sure here
            const int32_t target = randomBelow(reference, 4);
            const int32_t r = randomBelow(reference, 100);
            int32_t expected = 14;
            if (r >= c.chances[0]) expected = 15;
            if (r >= c.chances[0] + c.chances[1]) expected = c.gates ? (r % 2 != 0 ? 18 : 19) : 1;
            placeSpecialPiece(4, false);
            EXPECT_EQ(cellCode(target), expected) << "seed " << s;
            ++seen[cellCode(target)];
        }
        EXPECT_GT(seen[14], 0);
        EXPECT_GT(seen[15], 0);
        EXPECT_EQ(seen[18] > 0 && seen[19] > 0, c.gates);
    }
}

TEST_F(LandingResolutionTest, NoSpecialPieceBelowItsChanceOrUnderTheSpecialGoals) {
    setBoard({"1 1 1 1 1 1"});
    startPlay(5);
    for (int32_t cell : {0, 1, 2})
        addToChain(cell);
    boardState().scoredRemovals = 0;  // a chance of 0 %
    seed(1);
    placeSpecialPiece(3, false);
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"1 1 1 1 1 1"}));
    boardState().scoredRemovals = 50;
    for (int32_t goalType : {GoalType::HOLES, GoalType::WALLS, GoalType::MARKERS}) {
        goals().goalType = goalType;
        placeSpecialPiece(3, false);
    }
    goals().goalType = GoalType::NONE;
    placeSpecialPiece(2, false);
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"1 1 1 1 1 1"}));
}

TEST_F(LandingResolutionTest, AChainAsLongAsTheJokerThresholdLeavesAJoker) {
    setBoard({"1 1 1 1 1 1", "2 2 2 2 2 2"});
    startPlay(11);
    EXPECT_EQ(boardState().jokerThreshold, 2);  // 12 playable cells x 22 %
    for (int32_t cell : {0, 1, 2})
        addToChain(cell);
    seed(8);
    Random reference(8);
    placeJoker(2);  // a removal exactly as long as the threshold already earns the joker
    EXPECT_EQ(cellCode(randomBelow(reference, 3)), 5);
    EXPECT_EQ(countCellsWithCode(5), 1);

    setBoard({"1 1 1 1 1 1", "2 2 2 2 2 2"});
    placeJoker(1);  // one below the threshold
    goals().goalType = GoalType::MARKERS;
    placeJoker(3);
    goals().goalType = GoalType::NONE;
    clearChain();
    placeJoker(3);  // an empty chain places nothing
    EXPECT_EQ(countCellsWithCode(5), 0);
}

TEST_F(LandingResolutionTest, APairDroppedOnASmallBoardBecomesNoJokerAndEarnsNoTime) {
    RuleTables tables;
    for (auto& row : tables.points)
        row = {2, 10};
    installTables(tables);
    // Ten playable cells: a pair reaches both the joker threshold (2) and the first time-bonus row.
    setBoard({"1 1 2 3 4", "4 3 4 2 3"});
    startPlay(0);
    ASSERT_EQ(boardState().jokerThreshold, 2);
    ASSERT_EQ(timeBonusSeconds(2), 2);
    seed(3);
    move(kRight);
    move(kRight);
    EXPECT_EQ(countCellsWithCode(5), 0);
    EXPECT_EQ(playTiming().timeLeft, 60000);
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"1 1 2 3 4", "4 3 4 2 3"}));
}

// A gate that closes after a landing can take the figure's last way out. A chain too short to be
// removed is then dropped, and the board waits for input, instead of running a removal animation
// with nothing to remove while the pair stays in the chain.
TEST_F(LandingResolutionTest, AShortChainCutOffByAGateIsDropped) {
    setBoard({"1 1 18 2"});
    startPlay(0);
    move(kRight);  // lands on red; the open gate beyond is the only way on, and it closes
    EXPECT_EQ(cellCode(2), 19);
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().removingLength, 0);
    EXPECT_EQ(landingCell(kLeft), 0);
    EXPECT_FALSE(boardState().levelOver);
}

TEST_F(LandingResolutionTest, AFullChainCutOffByAGateIsRemoved) {
    setBoard({"1 1 1 1 18 2", "3 4 3 13 3 4"});
    startPlay(0);
    move(kRight);
    move(kRight);
    moveCursor(kRight);
    resolveLanding();  // on the fourth red piece; the gate beyond closes
    EXPECT_EQ(boardState().removingLength, 3);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
}

// A chain of two ended on a cell from which only the chain's own cells could be reached: the
// player has trapped the figure, and the level ends for want of a move (failed: the classic mode's
// colours are not all cleared) with the pair still on the board.
TEST_F(LandingResolutionTest, APairBlockingTheOnlyWayEndsTheLevel) {
    setBoard({"1 1 2"});
    startPlay(0);
    move(kRight);
    move(kRight);
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(landingCell(kLeft), -1);
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"1 1 2"}));
}

TEST_F(LandingResolutionTest, WithNoMoveLeftTheLevelEnds) {
    setBoard({"17 2"});
    startPlay(0);
    move(kRight);  // the crumbling stone left behind breaks: no way back
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);
}

TEST_F(LandingResolutionTest, TheClassicModeSaysHowManyOfTheColourAreStillNeeded) {
    setBoard({"2 2 2 1 3 4", "4 3 1 3 4 3"});
    startPlay(0, 4, 10);
    move(kRight);
    move(kRight);
    move(kRight);
    EXPECT_EQ(messageText(0), "T141:7");  // blue: 10 - 3
}

TEST_F(LandingResolutionTest, ABigRemovalIsAnExperienceEvent) {
    std::vector<std::string> rows = {"1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 1 1 1", "1 1 1 2 3 4"};
    setBoard(rows);
    startPlay(0);
    for (int32_t cell = 1; cell < 20; ++cell)
        addToChain(cell);
    addToChain(0);
    boardState().landingEndsChain = true;
    boardState().cursorCell = 19;
    removeChain();
    EXPECT_NE(std::find(world().experienceEvents.begin(), world().experienceEvents.end(),
                        std::pair<int32_t, int32_t>{6, 20}),
              world().experienceEvents.end());
}

}  // namespace
