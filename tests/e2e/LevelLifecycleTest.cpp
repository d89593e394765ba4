// Levels of every game mode set up from the pack's tables and layouts and played to their end over
// the game's own code, frame by frame on a headless clock: the level is won, fails by time or has
// no move left; then the board fades and posts STAGE_DONE_KEY once the fade has run longer than
// 1600 ms; the level's score and the running game's score show the level's points.
#include <gtest/gtest.h>

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/RoomOffers.h"
#include "tests/e2e/LevelPlay.h"

namespace {

using level_play::LevelPlayFixture;
using level_play::Outcome;

// A level of ten minutes at most: every level ends long before.
constexpr int32_t kFrameLimit = 10000;
constexpr int32_t kFadeMs = 1600;

class LevelLifecycleTest : public LevelPlayFixture {
protected:
    // The level of a mode as the game starts it: the mode entered, the slot at the level (the
    // adventure's room with its offers drawn), the board set up and play started.
    static void startLevel(int32_t mode, int32_t level, int64_t seed) {
        GameClock::gameRandom()->setSeed(seed);
        GameModes::startMode(mode);
        ProgressBlock& progress = saveRecord().progress;
        if (mode == GameModes::ADVENTURE) {
            progress.currentRoom = level;
            rollPuzzleChoices();
            rollAdventureEvent();
        } else if (mode != GameModes::TUTORIAL) {
            progress.modeLevels[static_cast<size_t>(mode)] = level;
            progress.modeScores[static_cast<size_t>(mode)] = 5000;
        }
        ASSERT_TRUE(startPuzzle());
        startLevelPlay();
    }

    // What every finished level shows: the fade began once the level was over, STAGE_DONE_KEY came
    // with the first frame after 1600 ms of fade and not before, and the scores add up.
    static void checkEnd(const Outcome& outcome, const std::string& label) {
        ASSERT_TRUE(outcome.over) << label << " did not end in " << outcome.frames << " frames";
        ASSERT_GE(outcome.fadeFrame, 1) << label;
        ASSERT_GE(outcome.stageDoneFrame, outcome.fadeFrame) << label;
        EXPECT_GT(outcome.stageDoneTime - outcome.fadeStartTime, kFadeMs) << label;
        EXPECT_LE(outcome.stageDoneTime - outcome.fadeStartTime, kFadeMs + level_play::FRAME_MS) << label;
        EXPECT_EQ(boardState().boardSubState, BoardSubState::LEVEL_END_FADE) << label;
        EXPECT_EQ(resultStage().stage, 1) << label;
        for (int8_t anim : boardLayout().cellAnim)
            EXPECT_EQ(anim, 127) << label;

        const int32_t mode = currentGameMode();
        const int32_t levelScore = levelScores().levelScore;
        const int32_t carried = levelScores().carriedScore;
        EXPECT_GE(levelScore, 0) << label;
        if (outcome.won) {
            EXPECT_GT(levelScore, 0) << label;
            // The tally's total holds the level while its result shows, before the level counts
            // for the mode (when the result is left), and stays the same once it has counted.
            EXPECT_EQ(runningGameScore(), carried + levelScore) << label;
            GameModes::completeLevel();
            if (mode == GameModes::CLASSIC || mode == GameModes::CHALLENGE) {
                EXPECT_EQ(GameModes::modeScore(mode), carried + levelScore) << label;
            }
            // (The tutorial's points never join a mode's score, and its result shows no total.)
            if (mode != GameModes::TUTORIAL) {
                EXPECT_EQ(runningGameScore(), GameModes::modeScore(mode)) << label;
            }
        } else {
            EXPECT_EQ(runningGameScore(), carried + levelScore) << label;
        }
    }
};

TEST_F(LevelLifecycleTest, LevelsOfTheScoredModesAndTheAdventureAreWonOrFailed) {
    int won = 0;
    for (const int32_t mode : {GameModes::CLASSIC, GameModes::CHALLENGE, GameModes::ADVENTURE}) {
        for (const int32_t level : {0, 4, 9}) {
            for (const int64_t seed : {3, 11}) {
                const std::string label = "mode " + std::to_string(mode) + " level " + std::to_string(level) +
                                          " seed " + std::to_string(seed);
                startLevel(mode, level, seed);
                ASSERT_EQ(boardState().boardSubState, BoardSubState::IDLE) << label;
                ASSERT_GE(boardCellCount(), 16) << label;
                ASSERT_GT(playTiming().timeLimit, 0) << label;
                const Outcome outcome = playUntilStageDone(kFrameLimit, false);
                EXPECT_GT(outcome.moves, 0) << label;
                checkEnd(outcome, label);
                won += outcome.won ? 1 : 0;
            }
        }
    }
    EXPECT_GT(won, 0);
}

// A player who never moves: the intro waits, the level never starts counting, so the board is
// touched once to begin; then the time runs out and the level fails.
TEST_F(LevelLifecycleTest, ALevelLeftAloneFailsByTime) {
    startLevel(GameModes::CLASSIC, 2, 5);
    figureState().pointerDirection = 0;
    Outcome intro = playUntilStageDone(40, true);
    EXPECT_EQ(playTiming().playPhase, PlayPhase::INTRO);
    EXPECT_EQ(intro.stageDoneFrame, -1);
    const int32_t limit = playTiming().timeLimit;
    EXPECT_EQ(playTiming().timeLeft, limit);  // no time runs in the intro
    for (int32_t bit : {1, 2, 4, 8}) {
        if (!hasLanding(bit)) continue;
        figureState().pointerDirection = bit;
        break;
    }
    const Outcome outcome = playUntilStageDone(kFrameLimit, true);
    checkEnd(outcome, "lazy");
    EXPECT_FALSE(outcome.won);
    EXPECT_TRUE(outcome.timeRanOut);
    // The fade began once the time had run out, after the limit's worth of frames and the intro.
    EXPECT_GE(static_cast<int64_t>(intro.frames + outcome.fadeFrame) * level_play::FRAME_MS, limit);
}

// A level runs out of moves: the pack's level, its board worn down to the figure's crumbling stone
// and one piece beside it. The move onto the piece breaks the stone behind the figure, no move is
// left, and the level ends failed (its goal not met) long before its time is up.
TEST_F(LevelLifecycleTest, ALevelWithNoMoveLeftEnds) {
    startLevel(GameModes::CLASSIC, 3, 4);
    const int32_t figure = boardState().cursorCell;
    clearCellBits(boardState().bonusMask);
    for (CellBitSet& items : boardState().bonusKindMask)
        clearCellBits(items);
    for (int32_t cell = 0; cell < boardCellCount(); ++cell) {
        setCellCode(cell, cell == figure       ? CellCode::CRUMBLING_STONE
                          : cell == figure + 1 ? CellCode::FIRST_COLOUR
                                               : CellCode::NONE);
    }
    scanRays();
    ASSERT_TRUE(hasLanding(MoveDirection::RIGHT));
    const Outcome outcome = playUntilStageDone(kFrameLimit, false);
    checkEnd(outcome, "no move left");
    EXPECT_EQ(boardState().cursorCell, figure + 1);
    EXPECT_FALSE(outcome.landingAtFade);
    EXPECT_FALSE(outcome.won);
    EXPECT_FALSE(outcome.timeRanOut);
}

// The keypad word of the cheat that forces the next level's goal type.
int32_t forcingCode(int32_t goalType) {
    for (const CheatCodes::Code& code : CheatCodes::CODES)
        if (code.effect == CheatCodes::Effect::ForceGoalType && code.value == goalType) return code.word;
    return 0;
}

// A level whose removed pieces leave walls is won by the removal that brings the walls to the
// goal's target, with moves and time left. The goal is forced through the cheat (its only way to
// be chosen on purpose), which serves this one level and is then used up.
TEST_F(LevelLifecycleTest, ALevelOfWallsIsWonWhenTheWallsReachTheTarget) {
    readCheatSetting(String::fromUtf16(u"TRUE"));
    for (const int64_t seed : {2, 6, 13}) {
        const std::string label = "walls seed " + std::to_string(seed);
        applyCheatCode(forcingCode(GoalType::WALLS));
        startLevel(GameModes::CHALLENGE, 9, seed);
        ASSERT_EQ(goals().goalType, GoalType::WALLS) << label;
        EXPECT_EQ(CheatCodes::statics().forcedGoalType, CheatCodes::NONE) << label;
        const Outcome outcome = playUntilStageDone(kFrameLimit, false);
        checkEnd(outcome, label);
        EXPECT_TRUE(outcome.won) << label;
        EXPECT_TRUE(outcome.landingAtFade) << label;
        EXPECT_FALSE(outcome.timeRanOut) << label;
        EXPECT_GE(goals().goalProgress, goals().goalTarget) << label;
        EXPECT_GT(goals().goalTarget, 0) << label;
    }
    EXPECT_TRUE(saveRecord().cheatFlag.cheatUsed);
}

// The tutorial's board is the pack's tutorial layout, the figure at column 1, row 1, and the
// tutorial runs its steps as the player plays: hint screens come and close, texts follow.
TEST_F(LevelLifecycleTest, TheTutorialBoardIsSetUpAndItsStepsRun) {
    startLevel(GameModes::TUTORIAL, 0, 8);
    EXPECT_TRUE(inTutorial());
    EXPECT_EQ(goals().layoutIndex, LevelLayouts::layoutCount() - 1);
    EXPECT_EQ(boardState().cursorCell, 1 + board().width);
    EXPECT_EQ(boardCellCount(), 20);
    const Outcome outcome = playUntilStageDone(3000, false);
    EXPECT_GE(outcome.hintsClosed, 2);
    EXPECT_GE(TutorialSteps::statics().tutorialStep, 5);
    EXPECT_GT(outcome.moves, 10);
    if (outcome.over) checkEnd(outcome, "tutorial");
}

}  // namespace
