// Bonus items by the player and by a refill, items made from jokers, the one-item-per-cell rule,
// wandering treasures, gates and cracking stones.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusClear.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;
using rule_test::world;

constexpr int32_t kRight = MoveDirection::RIGHT;
constexpr int32_t kLeft = MoveDirection::LEFT;

// The tests set cells, items and the figure's place directly, then either play a whole move with
// move() or call a single rule. Cells are numbered row by row from 0, so on a board four wide cell
// 9 is the second cell of the third row.
class BonusItemsTest : public RuleFixture {
protected:
    // Counts the shared mask of all kinds, so a cell with an item counts once whatever its kind.
    static int32_t itemCount() { return countCellBits(boardState().bonusMask); }
    // An empty slot reads "(none)", so a missing message fails the comparison with readable text
    // instead of dereferencing an empty reference.
    static std::string messageText(int32_t slot) {
        const StringRef& text = messageQueue().messages[static_cast<size_t>(slot)];
        return text ? text->toUtf8() : "(none)";
    }
    // The assignment replaces the whole set of enabled kinds, leaving treasures as the only one.
    static void enableTreasures() { goals().enabledBonusItems = 1 << BonusItemKind::TREASURE; }
};

TEST_F(BonusItemsTest, PointsItemLandedOnGivesAThousandWithItsLabelAndSound) {
    setBoard({"1 1 2 3"});
    startPlay(0);
    setBonusItem(BonusItemKind::POINTS, 1, true);
    move(kRight);  // lands on red: the chain goes on
    EXPECT_EQ(levelScores().levelScore, 1000);
    // The item fills two popup slots, first the label's text number and then the points.
    EXPECT_EQ(scorePopups().popupValue[0], 214);
    EXPECT_EQ(scorePopups().popupValue[1], 1000);
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{14}));
    EXPECT_EQ(world().experienceEvents, (std::vector<std::pair<int32_t, int32_t>>{{2, 0}}));
    EXPECT_EQ(itemCount(), 0);
}

TEST_F(BonusItemsTest, TimeItemGivesFifteenSecondsButNoSoundWhenTheLandingEndsTheChain) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    setBonusItem(BonusItemKind::TIME, 1, true);
    move(kRight);  // leaves red, lands on blue: the landing ends the chain
    EXPECT_EQ(playTiming().timeLeft, 75000);
    // Both the time left and the limit must read 75000; raising only one would put them out of
    // step.
    EXPECT_EQ(playTiming().timeLimit, 75000);
    EXPECT_EQ(std::count(world().sounds.begin(), world().sounds.end(), 14), 0);
    EXPECT_EQ(scorePopups().popupKind[1], PopupKind::SECONDS);
    EXPECT_EQ(scorePopups().popupValue[1], 15);
}

// On this board the specials are the codes 14, 15, 18 and 19 at cells 2, 3, 4 and 10. The treasure
// lies on cell 9, an ordinary colour, so its collection shows that the clear reaches treasures
// outside the special pieces. Each cleared special must come back as a colour.
TEST_F(BonusItemsTest, SpecialsClearByThePlayerClearsEverySpecialPieceAndCollectsTheTreasures) {
    pointsPerPiece(10);
    setBoard({"1 1 14 15", "18 2 3 4", "2 3 19 4"});
    startPlay(0);
    setBonusItem(BonusItemKind::SPECIALS_CLEAR, 1, true);
    setBonusItem(BonusItemKind::TREASURE, 9, true);
    move(kRight);
    for (int32_t cell : {2, 3, 4, 10})
        EXPECT_TRUE(isColourCode(cellCode(cell))) << cell;
    EXPECT_EQ(boardState().removalCount, 0);  // the animation has finished the clear
    EXPECT_FALSE(hasTreasure(9));
    EXPECT_EQ(levelScores().levelScore, 2000 + 2000);  // the item and the treasure
    EXPECT_EQ(messageText(0), "T156:{0}");
}

TEST_F(BonusItemsTest, ClearAllByThePlayerClearsEveryPieceAndSwallowsTheChain) {
    setBoard({"1 1 1 2", "13 0 3 4"});
    startPlay(0);
    move(kRight);  // chain {0}
    setBonusItem(BonusItemKind::CLEAR_ALL, 2, true);
    // moveCursor and resolveLanding are called separately, where move() would run the removal to
    // its end. That leaves the board in the REMOVAL sub-state, with the kind, the count and the
    // saved board still there to check.
    moveCursor(kRight);
    resolveLanding();
    EXPECT_EQ(boardState().removalKind, BonusItemKind::CLEAR_ALL);
    EXPECT_EQ(boardState().removalCount, 6);  // every cell but the hole and the empty one
    EXPECT_EQ(boardState().chainLength, 0);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::REMOVAL);
    EXPECT_EQ(cellCode(4), 13);
    EXPECT_EQ(cellCode(5), 0);
    // Cell 3 held colour 2 before the clear, and the saved copy still has it.
    EXPECT_EQ(boardState().boardBeforeClear[3], 2);
    // The event is searched for, not compared with the whole list, so other events of the landing
    // do not matter.
    EXPECT_NE(std::find(world().experienceEvents.begin(), world().experienceEvents.end(),
                        std::pair<int32_t, int32_t>{3, 0}),
              world().experienceEvents.end());
}

// Here refillCell, not the figure, sets off the items at cells 1 and 5. Both are used up, but the
// stone at 0 and the closed gate at 2 keep their codes, which a clear started by the player would
// have replaced.
TEST_F(BonusItemsTest, ARefillTriggersItemsWithoutTheirPlayerEffects) {
    setBoard({"15 1 19 14", "2 3 4 1"});
    startPlay(4);
    setBonusItem(BonusItemKind::SPECIALS_CLEAR, 1, true);
    setBonusItem(BonusItemKind::CLEAR_ALL, 5, true);
    refillCell(1);
    refillCell(5);
    EXPECT_EQ(levelScores().levelScore, 2000);  // only the points of the specials clear
    EXPECT_EQ(boardState().removalKind, -1);    // no clear started
    EXPECT_EQ(cellCode(0), 15);
    EXPECT_EQ(cellCode(2), 19);
    EXPECT_EQ(itemCount(), 0);
    EXPECT_TRUE(world().sounds.empty());
}

// The kind is the joker count less one, capped at 3: two jokers give kind 1, and four or five both
// give kind 3. No jokers, or a goal of holes or markers, gives no item. The case without jokers
// also depends on setBoard and startPlay dropping the items of earlier rounds, because it expects
// a count of zero.
TEST_F(BonusItemsTest, JokersInARemovedChainMakeTheItemOfTheirCount) {
    struct Case {
        int32_t jokers;
        int32_t goalType;
        int32_t expectedKind;  // -1: none
    };
    for (const Case& c : {Case{1, GoalType::NONE, 0}, Case{2, GoalType::NONE, 1}, Case{3, GoalType::NONE, 2},
                          Case{4, GoalType::NONE, 3}, Case{5, GoalType::NONE, 3}, Case{0, GoalType::NONE, -1},
                          Case{3, GoalType::HOLES, -1}, Case{3, GoalType::MARKERS, -1}}) {
        setBoard({"1 1 1 2 2 2", "3 3 3 4 4 4"});
        // The figure stands on the last cell, away from the chain, so its own place cannot rule
        // out a chain cell.
        startPlay(11);
        for (int32_t cell : {0, 1, 2})
            addToChain(cell);
        goals().goalType = c.goalType;
        createBonusFromJokers(c.jokers);
        // bonusSpawnCell is looked up only when an item is expected; for the other cases the item
        // count below decides.
        EXPECT_EQ(c.expectedKind < 0 ? -1 : bonusKindAt(bonusItemState().bonusSpawnCell), c.expectedKind)
            << c.jokers;
        EXPECT_EQ(itemCount(), c.expectedKind < 0 ? 0 : 1) << c.jokers;
    }
}

// Both chain cells are ruled out for different reasons: cell 0 already holds an item and cell 1 is
// a gate. The one item counted at the end is the TIME item placed by the test.
TEST_F(BonusItemsTest, AChainWithoutAFreeCellPlacesNoItem) {
    setBoard({"1 1 2 3"});
    startPlay(3);
    addToChain(0);
    addToChain(1);
    setBonusItem(BonusItemKind::TIME, 0, true);
    setCellCode(1, 18);  // an open gate takes no item
    placeBonusFromChain(BonusItemKind::POINTS);
    EXPECT_EQ(bonusItemState().bonusSpawnCell, -1);
    EXPECT_EQ(itemCount(), 1);
}

// Setting a second kind on a cell clears the bit of the first, so the kind masks never share a
// cell here. Clearing works only with the kind that is present.
TEST_F(BonusItemsTest, ACellHoldsOneItemAndAMissingCellNone) {
    setBoard({"1 1 1 1"});
    setBonusItem(BonusItemKind::POINTS, 2, true);
    setBonusItem(BonusItemKind::TIME, 2, true);
    EXPECT_EQ(bonusKindAt(2), BonusItemKind::TIME);
    EXPECT_FALSE(testCellBit(*bonusKindMaskOf(BonusItemKind::POINTS), 2));
    setBonusItem(BonusItemKind::POINTS, 2, false);  // not the kind there: stays
    EXPECT_TRUE(hasBonusItem(2));
    // A cell of -1 and a kind of 7 are both ignored, so the count stays at one.
    setBonusItem(BonusItemKind::TIME, -1, true);
    setBonusItem(7, 1, true);
    EXPECT_EQ(itemCount(), 1);
    EXPECT_EQ(bonusKindMaskOf(5), nullptr);
}

TEST_F(BonusItemsTest, NoCellForANewItemMeansNoItemAndNoDraw) {
    setBoard({"13 19 18 1"});
    startPlay(3);
    seed(7);
    EXPECT_EQ(randomBonusCell(), -1);
    placeBonusItem(BonusItemKind::POINTS);
    EXPECT_EQ(itemCount(), 0);
    // A generator with the same seed gives the same sequence, so equal first values prove that the
    // search took none. A draw made here would shift every later random choice of the game.
    Random reference(7);
    EXPECT_EQ(GameClock::gameRandom()->nextInt(), reference.nextInt());  // nothing was drawn
}

// Of the eight cells only 0 and 6 qualify: 1 is a hole, 2 has the figure, 3 and 4 are gates, 5 has
// an item and 7 is the relic. Fifty seeds make it likely that a wrongly admitted cell would show
// up.
TEST_F(BonusItemsTest, ARandomItemCellIsFreeLandableAndNotTheFigures) {
    setBoard({"1 13 2 19", "18 3 5 9"});
    startPlay(2);
    setBonusItem(BonusItemKind::TIME, 5, true);
    for (int64_t s = 1; s <= 50; ++s) {
        seed(s);
        const int32_t cell = randomBonusCell();
        EXPECT_TRUE(cell == 0 || cell == 6) << cell;  // the relic needs a longer chain
    }
}

// A cheat cell of 3 takes the place of the random choice.
TEST_F(BonusItemsTest, TheCheatsItemGoesWhereTheCheatSays) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    world().cheatCell = 3;
    placeBonusItem(BonusItemKind::SPECIALS_CLEAR);
    EXPECT_EQ(bonusKindAt(3), BonusItemKind::SPECIALS_CLEAR);
}

TEST_F(BonusItemsTest, TreasuresAppearOnlyTwentyMovesAfterTheLastWasCollected) {
    setBoard({"1 2 3 4 1 2", "3 4 1 2 3 4"});
    startPlay(0);
    enableTreasures();
    // The wait is moveCount less lastTreasureMove: 29 - 10 = 19 is one move short, and 30 - 10 =
    // 20 is enough.
    boardState().lastTreasureMove = 10;
    boardState().moveCount = 29;
    for (int64_t s = 1; s <= 40; ++s) {
        seed(s);
        moveTreasures();
    }
    EXPECT_EQ(countCellBits(*bonusKindMaskOf(BonusItemKind::TREASURE)), 0);
    boardState().moveCount = 30;
    int64_t s = 1;
    // An appearance depends on the draw, so seeds are tried until one brings a treasure; the bound
    // ends the loop if none does.
    for (; s < 1000 && countCellBits(*bonusKindMaskOf(BonusItemKind::TREASURE)) == 0; ++s) {
        seed(s);
        moveTreasures();
    }
    EXPECT_EQ(countCellBits(*bonusKindMaskOf(BonusItemKind::TREASURE)), 1);
    EXPECT_EQ(world().tutorialEvents, (std::vector<std::pair<int32_t, int32_t>>{{5, 0}}));
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{15}));
    // With the allowed number on the board, no further one comes.
    for (int64_t more = 1; more <= 100; ++more) {
        seed(more);
        moveTreasures();
    }
    EXPECT_EQ(countCellBits(*bonusKindMaskOf(BonusItemKind::TREASURE)), 1);
}

TEST_F(BonusItemsTest, ATreasureStepsOnlyOntoPlainFreeCells) {
    // Around the treasure at 7: the figure (1), a hole (6), an item (8) and an open gate (13).
    setBoard({"2 1 2 2 2 2", "13 3 2 2 2 2", "2 18 2 2 2 2"});
    startPlay(1);
    enableTreasures();
    // An allowance of zero keeps new treasures from appearing, so only the placed one can change
    // the mask.
    boardState().maxTreasures = 0;
    setBonusItem(BonusItemKind::TREASURE, 7, true);
    setBonusItem(BonusItemKind::TIME, 8, true);
    for (int64_t s = 1; s <= 20; ++s) {
        seed(s);
        moveTreasures();
        EXPECT_TRUE(hasTreasure(7));
        // A treasure that stays put still gets a record, with its own cell and direction 0.
        EXPECT_EQ(treasureState().records[0].cell, 7);
        EXPECT_EQ(treasureDirectionAt(7), 0);
    }
    // Cell 13 is now the only free neighbour, so the step down needs no particular seed.
    setCellCode(13, 2);  // the way down opens
    moveTreasures();
    EXPECT_TRUE(hasTreasure(13));
    EXPECT_EQ(treasureDirectionAt(13), MoveDirection::DOWN);
    EXPECT_EQ(treasureState().treasureMoveFrame, playTiming().playFrame);
}

TEST_F(BonusItemsTest, TreasuresBeyondTwoMoveWithoutARecord) {
    setBoard({"1 2 3 4 1 2", "3 4 1 2 3 4", "1 2 3 4 1 2", "3 4 1 2 3 4"});
    startPlay(0);
    enableTreasures();
    boardState().maxTreasures = 0;
    for (int32_t cell : {9, 15, 21})
        setBonusItem(BonusItemKind::TREASURE, cell, true);
    // Cell 99 lies outside this board of 24 cells, so a record that still holds it was not
    // rewritten. There are two records for three treasures; all three must survive the step, and
    // each record must name a cell with a treasure.
    treasureState().records = {TreasureMoveRecord{99, 99}, TreasureMoveRecord{99, 99}};
    moveTreasures();
    EXPECT_EQ(countCellBits(*bonusKindMaskOf(BonusItemKind::TREASURE)), 3);
    for (const TreasureMoveRecord& record : treasureState().records) {
        EXPECT_NE(record.cell, 99);
        EXPECT_TRUE(hasTreasure(record.cell)) << int(record.cell);
    }
}

TEST_F(BonusItemsTest, ACollectedTreasureScoresAndIsReported) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    boardState().moveCount = 12;
    setBonusItem(BonusItemKind::TREASURE, 2, true);
    refillCell(2);
    // Collecting stores the current move count, from which the wait for the next treasure is
    // measured.
    EXPECT_EQ(boardState().lastTreasureMove, 12);
    EXPECT_EQ(levelScores().levelScore, 2000);
    EXPECT_EQ(messageText(0), "T155:{0}");
    EXPECT_EQ(world().experienceEvents, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
}

// Code 18 is an open gate and 19 a closed one. Cell 0 keeps 18 because the figure stands there,
// while cells 1 and 2 swap. The result is false on a board without gates.
TEST_F(BonusItemsTest, GatesSwitchAtEveryLandingButTheOpenGateUnderTheFigureStays) {
    setBoard({"18 19 18 1"});
    startPlay(0);
    EXPECT_TRUE(toggleGates());
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"18 18 19 1"}));
    setBoard({"1 2 3 4"});
    EXPECT_FALSE(toggleGates());
}

// A stone wears one stage each time the figure leaves it: three departures make a hole, filled
// with a random colour after two more scored removals.
TEST_F(BonusItemsTest, AStoneCracksOneStagePerDepartureAndItsHoleIsRefilledLater) {
    setBoard({"15 1 2 3"});
    startPlay(1);
    setBonusItem(BonusItemKind::POINTS, 0, true);
    const std::vector<int32_t> stages = {16, 17, 13};
    for (int32_t stage : stages) {
        // advanceStone works on the cell the figure came from, so setting previousCell stands in
        // for a departure without playing a move.
        boardState().previousCell = 0;
        advanceStone();
        EXPECT_EQ(cellCode(0), stage);
    }
    EXPECT_EQ(levelScores().levelScore, 1000);  // the item under the broken stone
    ASSERT_EQ(boardState().pendingRefillCount, 1);
    // The due value is the number of scored removals at the break plus two, here 0 + 2. At 1 the
    // hole stays, and at 2 it is filled and its entry dropped.
    EXPECT_EQ(boardState().pendingRefillDue[0], 2);
    boardState().scoredRemovals = 1;
    refillDueHoles();
    EXPECT_EQ(cellCode(0), 13);
    boardState().scoredRemovals = 2;
    refillDueHoles();
    EXPECT_TRUE(isColourCode(cellCode(0)));
    EXPECT_EQ(boardState().pendingRefillCount, 0);
}

// With all 18 entries in use a new hole could not be queued for its refill, so the stone keeps
// code 17 instead of breaking. The due value of 100 keeps the entries from falling due.
TEST_F(BonusItemsTest, AStoneWaitsAtItsLastStageWhileEveryPendingHoleIsTaken) {
    setBoard({"17 1 2 3"});
    startPlay(1);
    boardState().pendingRefillCount = 18;
    boardState().pendingRefillDue.fill(100);
    boardState().previousCell = 0;
    advanceStone();
    EXPECT_EQ(cellCode(0), 17);
    EXPECT_EQ(boardState().pendingRefillCount, 18);
}

TEST_F(BonusItemsTest, TheFigureLeavingAStoneWearsIt) {
    setBoard({"15 1 2 3"});
    startPlay(0);
    move(kRight);
    EXPECT_EQ(cellCode(0), 16);
    // Coming back onto the stone does not wear it: three moves contain two departures, taking it
    // from 15 to 16 and then 17.
    move(kLeft);
    move(kRight);
    EXPECT_EQ(cellCode(0), 17);
}

TEST_F(BonusItemsTest, ASpecialsClearOfFewerThanThreeCellsScoresNothing) {
    setBoard({"1 14 2 3"});
    startPlay(0);
    // The clear takes its cells from removalMask, so the mask must be set before the call. One bit
    // marks the joker at cell 1, below the three cells needed for points. The piece is still
    // replaced, but scoredRemovals does not advance, so such a clear brings no pending refill
    // closer.
    boardState().removalMask = CellBitSet{1} << 1;
    startBonusClear(BonusItemKind::SPECIALS_CLEAR);
    EXPECT_EQ(levelScores().levelScore, 0);
    EXPECT_EQ(boardState().scoredRemovals, 0);
    EXPECT_TRUE(isColourCode(cellCode(1)));
    EXPECT_TRUE(boardState().chainScored);
}

// The treasures step after the figure has moved: a treasure never steps onto the cell the figure
// has just landed on, and may step onto the one it left.
TEST_F(BonusItemsTest, TreasuresStepOnceTheFigureHasMoved) {
    for (int64_t s = 1; s <= 20; ++s) {
        // The holes below close the way down, so cell 1 is the treasure's only possible exit. If
        // treasures stepped before the figure moved, cell 1 would still be free and some seed
        // could take the treasure there.
        setBoard({"1 2 3 4", "13 13 13 13", "13 13 13 13"});
        startPlay(0);
        enableTreasures();
        boardState().maxTreasures = 0;
        setBonusItem(BonusItemKind::TREASURE, 2, true);  // between the landing (1) and an item (3)
        setBonusItem(BonusItemKind::TIME, 3, true);
        seed(s);
        moveCursor(kRight);  // the figure lands on 1, beside the treasure
        EXPECT_TRUE(hasTreasure(2)) << "seed " << s;
    }
}

// A bonus clear that scores nothing still counts for the goal the pieces of the colour it met last.
TEST_F(BonusItemsTest, AZeroPointClearCountsTheLastColourItMetForTheGoal) {
    setBoard({"1 2 2 3", "3 4 1 2"});
    startPlay(0);
    mainStatics().GameMode = GameModes::CHALLENGE;
    goals().goalType = GoalType::HOLES;
    // A target of 30 lies far above the progress made here, so the goal is not reached.
    goals().goalTarget = 30;
    boardState().removalMask = ALL_BOARD_CELLS & 0xFF;
    startBonusClear(BonusItemKind::CLEAR_ALL);  // the points table gives nothing
    EXPECT_EQ(levelScores().levelScore, 0);
    // The mask covers all eight cells, but only the three of colour 2, at 1, 2 and 7, are counted.
    // The other colours have two pieces at most, so 3 also tells which colour was used.
    EXPECT_EQ(goals().goalProgress, 3);  // colour 2, met last at cell 7, of which 3 were cleared
    EXPECT_EQ(goalRuntime().removalColour, 2);
}

}  // namespace
