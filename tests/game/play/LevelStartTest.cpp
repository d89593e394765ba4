// The start of a level: a board left over from a played level is set up afresh with everything a
// new level starts from, the figure is placed (in the tutorial at column 1, row 1; otherwise on a
// random inner cell, drawn as java.util.Random draws it, and never by drawing for ever), and the
// mode's level is the level started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "tests/game/play/JavaDrawVectors.h"
#include "tests/game/play/LevelFixture.h"

namespace {

using level_test::fullLayout;
using level_test::LevelFixture;
using level_test::world;

class LevelStartTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        initEffectPool();
        everyLevel({6, 6, 1, 3, 10});
        // A 6 x 6 board with its corners cut away and a hole in the middle, the tutorial's after it.
        std::vector<int8_t> shape = fullLayout(36);
        for (int32_t cell : {0, 5, 30, 35})
            shape[static_cast<size_t>(cell)] = LevelLayouts::Code::NO_CELL;
        setLayouts({shape, fullLayout(20)}, 0);
    }

    // A board as a played level leaves it: items, a chain, a removal, refills, score, messages.
    static void dirtyTheRecord() {
        BoardStateBlock& s = boardState();
        s.removedTotal = 40;
        s.bonusMask = 0xF0;
        s.bonusKindMask[1] = 0xF0;
        s.chainLength = 3;
        s.chainMask = 7;
        s.moveCount = 33;
        s.chainScored = true;
        s.pendingRefillCount = 2;
        s.pendingRefillCells[0] = 4;
        s.scoredRemovals = 9;
        s.boardSubState = BoardSubState::LEVEL_END_FADE;
        s.subStateTime = 5000;
        s.subStateFrame = 90;
        s.levelOver = true;
        s.levelWon = true;
        s.lastTreasureMove = 12;
        removalState().finalRemovalMask = 0xFF;
        levelScores().levelScore = 4000;
        queueMessage(String::fromUtf8("left over"));
        addPopup(PopupKind::POINTS, 100, 3);
        spawnEffect(0, 10, 10, 0);
        saveRecord().statistics.newExperienceNotices = 1 << 4;
        saveRecord().statistics.longMoveCount = 7;
    }
};

TEST_F(LevelStartTest, ANewBoardStartsFromNothing) {
    dirtyTheRecord();
    world().modeScore = 1234;
    world().modeLevel = 2;
    flowClock().time = 777;
    startNewBoard(2);
    const BoardStateBlock& s = boardState();
    EXPECT_EQ(s.removedTotal, 0);
    EXPECT_EQ(s.bonusMask, 0u);
    EXPECT_EQ(s.bonusKindMask, (std::array<uint64_t, 5>{}));
    EXPECT_EQ(s.maxTreasures, 1);
    EXPECT_EQ(s.lastTreasureMove, -1);
    EXPECT_EQ(s.chainLength, 0);
    EXPECT_EQ(s.chainMask, 0u);
    EXPECT_EQ(s.moveCount, 0);
    EXPECT_FALSE(s.chainScored);
    EXPECT_EQ(s.pendingRefillCount, 0);
    EXPECT_EQ(s.pendingRefillCells, (std::array<int8_t, 18>{}));
    EXPECT_EQ(s.scoredRemovals, 0);
    EXPECT_EQ(s.playableCells, 32);  // 36 cells, four cut away
    EXPECT_EQ(s.jokerThreshold, 32 * 22 / 100);
    EXPECT_EQ(levelScores().carriedScore, 1234);
    EXPECT_EQ(levelScores().levelScore, 0);
    EXPECT_EQ(s.boardSubState, BoardSubState::IDLE);
    EXPECT_EQ(s.subStateTime, 0);
    EXPECT_EQ(s.subStateFrame, 0);
    EXPECT_FALSE(s.levelOver);
    EXPECT_FALSE(s.levelWon);
    EXPECT_EQ(removalState().finalRemovalMask, 0u);
    EXPECT_FALSE(TutorialSteps::statics().tutorialOn);
    EXPECT_EQ(EffectPool::statics().liveEffects, 0);
    EXPECT_EQ(messageQueue().messageCount, 0);
    EXPECT_EQ(scorePopups().popupCount, 0);
    EXPECT_EQ(saveRecord().statistics.newExperienceNotices, 0);
    EXPECT_EQ(saveRecord().statistics.longMoveCount, 0);
    EXPECT_EQ(resultStage().stage, 1);
    EXPECT_EQ(resultStage().start, 777);
    // Three colours of ten pieces at the mode's level 2: 30 x 236 x 10 ms.
    EXPECT_EQ(playTiming().timeLimit, 30 * (3 * 10 + 220 - 7 * 2) * 10);
    EXPECT_EQ(playTiming().timeLeft, playTiming().timeLimit);
    EXPECT_EQ(goals().enabledBonusItems, 0b11);
}

// Holes count as no cell for the playable cells; a layout makes none, a stored board may.
TEST_F(LevelStartTest, PlayableCellsLeaveOutEmptyCellsAndHoles) {
    startNewBoard(0);
    for (int32_t cell : {7, 8})
        setCellCode(cell, CellCode::HOLE);
    resetRulesForNewBoard();
    EXPECT_EQ(boardState().playableCells, 30);
}

TEST_F(LevelStartTest, TheAdventuresEventsSetTheTreasuresAndItems) {
    mainStatics().GameMode = GameModes::ADVENTURE;
    for (const auto& [event, treasures] : {std::pair{2, 0}, std::pair{3, 2}, std::pair{0, 1}}) {
        world().pendingEvent = event;
        startNewBoard(0);
        EXPECT_EQ(boardState().maxTreasures, treasures) << "event " << event;
    }
    // A treasure dropping near the hero: +1000 items allowed and one placed per board column.
    world().pendingEvent = 1;
    startNewBoard(0);
    EXPECT_NE(goals().enabledBonusItems & 1, 0);
    const int32_t items = countCellBits(boardState().bonusKindMask[BonusItemKind::POINTS]);
    EXPECT_GE(items, 1);
    EXPECT_LE(items, 6);
    EXPECT_EQ(countCellBits(boardState().bonusMask), items);
}

TEST_F(LevelStartTest, TheStartCellIsARandomInnerCellTheFigureMayStandOn) {
    for (int64_t s = 1; s <= 100; ++s) {
        seed(s);
        startNewBoard(0);
        const BoardStateBlock& b = boardState();
        EXPECT_TRUE(b.cursorX > 0 && b.cursorX < 5 && b.cursorY > 0 && b.cursorY < 5) << "seed " << s;
        EXPECT_EQ(b.cursorCell, b.cursorX + 6 * b.cursorY);
        EXPECT_EQ(b.figureFacing, MoveDirection::DOWN);
        EXPECT_EQ(figureState().moveDistance, 0);
        EXPECT_EQ(figureState().ropeAnchorX, -1);
        EXPECT_TRUE(hasAnyLanding());
    }
}

// The start cell on full boards of colour pieces, as java.util.Random draws it.
TEST_F(LevelStartTest, TheStartCellIsDrawnAsTheReferenceDrawsIt) {
    int checked = 0;
    for (const std::vector<int64_t>& c : adventure_test::javaVectorLines("level/level-draws.txt", "start")) {
        const auto width = static_cast<int32_t>(c[1]);
        const auto rows = static_cast<int32_t>(c[2]);
        setLayouts({fullLayout(width * rows, LevelLayouts::Code::FIRST_FIXED_COLOUR), fullLayout(20)}, 0);
        goals().layoutIndex = 0;
        LevelLayouts::fillBoardFromLayout(width, rows);
        resetRulesForNewBoard();
        seed(c[0]);
        placeStartCell();
        EXPECT_EQ(boardState().cursorCell, c[3]) << "seed " << c[0] << ", " << width << " x " << rows;
        ++checked;
    }
    EXPECT_EQ(checked, 20);
}

// Under the avoid-a-colour goal the figure never starts on the colour that costs points, and never
// on an item.
TEST_F(LevelStartTest, TheStartCellAvoidsItemsAndThePunishedColour) {
    setLayouts({fullLayout(16, LevelLayouts::Code::FIRST_FIXED_COLOUR), fullLayout(20)}, 0);
    goals().layoutIndex = 0;
    LevelLayouts::fillBoardFromLayout(4, 4);
    resetRulesForNewBoard();
    setCellCode(5, 2);
    goals().goalType = GoalType::AVOID_COLOUR;
    goals().targetColour = 1;
    for (int64_t s = 1; s <= 30; ++s) {
        seed(s);
        placeStartCell();
        EXPECT_EQ(boardState().cursorCell, 5);
    }
    goals().goalType = GoalType::NONE;
    setBonusItem(BonusItemKind::TIME, 5, true);
    setBonusItem(BonusItemKind::TIME, 6, true);
    setBonusItem(BonusItemKind::TIME, 9, true);
    for (int64_t s = 1; s <= 30; ++s) {
        seed(s);
        placeStartCell();
        EXPECT_EQ(boardState().cursorCell, 10);
    }
}

// Drawing never ends on a board where draws do not meet a fitting cell: after 100 draws the first
// fitting cell by index; without one the first cell the figure may stand on; without that cell 0.
TEST_F(LevelStartTest, TheStartCellIsFoundWithoutDrawingForEver) {
    setLayouts({fullLayout(16, LevelLayouts::Code::FIRST_FIXED_COLOUR), fullLayout(20)}, 0);
    goals().layoutIndex = 0;
    LevelLayouts::fillBoardFromLayout(4, 4);
    resetRulesForNewBoard();
    setGameRandomSource(&level_test::sameNumberSource);  // every draw is cell (0, 0), on the edge
    placeStartCell();
    EXPECT_EQ(boardState().cursorCell, 5);

    for (int32_t cell : {5, 6, 9, 10})
        setCellCode(cell, CellCode::CLOSED_GATE);
    setCellCode(0, CellCode::HOLE);
    placeStartCell();
    EXPECT_EQ(boardState().cursorCell, 1);

    for (int32_t cell = 0; cell < 16; ++cell)
        setCellCode(cell, CellCode::HOLE);
    placeStartCell();
    EXPECT_EQ(boardState().cursorCell, 0);
    EXPECT_FALSE(hasAnyLanding());
}

TEST_F(LevelStartTest, TheTutorialStartsItsBoardAtColumnOneRowOne) {
    everyLevel({5, 4, 1, 3, -1});
    mainStatics().GameMode = GameModes::TUTORIAL;
    world().modeLevel = 4;
    EXPECT_TRUE(startPuzzle());
    EXPECT_EQ(goals().layoutIndex, 1);
    EXPECT_EQ(boardState().cursorCell, 1 + 5);
    EXPECT_EQ(boardState().figureFacing, MoveDirection::DOWN);
    EXPECT_TRUE(TutorialSteps::statics().tutorialOn);
    EXPECT_EQ(TutorialSteps::statics().tutorialStep, 0);
    // The tutorial's own goal: one colour of four pieces.
    EXPECT_EQ(goals().goalType, GoalType::PLAIN);
    EXPECT_EQ(goals().colourCount, 1);
    EXPECT_EQ(goals().piecesPerColour, 4);
}

// The level started is the mode's level: level 12 of the challenge has its pieces per colour
// computed from 12.
TEST_F(LevelStartTest, APuzzleStartsTheModesLevel) {
    everyLevel({6, 6, 1, 3, -1});
    mainStatics().GameMode = GameModes::CHALLENGE;
    world().modeLevel = 12;
    EXPECT_TRUE(startPuzzle());
    EXPECT_EQ(goals().piecesPerColour, 12 + 36 / 9 + 2);
    EXPECT_FALSE(TutorialSteps::statics().tutorialOn);
}

}  // namespace
