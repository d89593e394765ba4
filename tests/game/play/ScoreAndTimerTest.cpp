// Scoring and the level timer: the goal types' rules over the points, the popups of a score, the
// time limit, bonuses and penalties of time, the countdown, the shown time, the level ending once,
// and the play screen's frame with its intro and cues.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelEnd.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelScore.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;
using rule_test::RuleTables;
using rule_test::world;

// Sets the game's shared state (goals, timing, board, mode) directly, calls a rule and reads the
// result from that state or from what the fixture recorded, such as sounds and experience events.
// Rules that depend on passing time go through frame(), which moves the clock and then runs the
// update, so a call stands for 60 ms of play unless told otherwise. Tests of running play lay a
// board and call startPlay() first, and only then set their own mode, goal, phase or time, so that
// the frame sees those values. Hooks replaced by a test count calls or fake an answer.
class ScoreAndTimerTest : public RuleFixture {
protected:
    // Advances the flow clock, which the play clock runs on, and runs the play screen's frame.
    static void frame(int32_t ms = 60) {
        // The clock has to move before the update: the first frame already takes its 60 ms off the
        // time left, as the countdown test's step from 150 to 90 shows.
        flowClock().time += ms;
        updatePlayScreen();
    }
    // Events are pairs of kind and value, and only the kind is compared here. A test that cares
    // about the value compares the whole list, as ALevelEndsOnce does.
    static int32_t eventsOf(int32_t kind) {
        return static_cast<int32_t>(std::count_if(world().experienceEvents.begin(),
                                                  world().experienceEvents.end(),
                                                  [kind](const auto& event) { return event.first == kind; }));
    }
};

TEST_F(ScoreAndTimerTest, GoalTypesRuleOverThePoints) {
    // At 10 points a piece, three pieces have a base of 30 and the expected values are multiples
    // of it: -5 times for the avoided colour, 7.5 times for another colour, 5 times for the only
    // colour that scores, 10 times for a relic or a holes goal. The chain of 5 has a base of 50
    // and scores 20 times that.
    pointsPerPiece(10);
    struct Case {
        const char* name;
        int32_t mode;
        int32_t goalType;
        int32_t count;
        int32_t colour;
        int32_t relics;
        int32_t expected;
    };
    // Both targets stay set for the whole table. Colour 2 is the one avoided or wanted, and 5 is
    // the chain length that LONG_CHAIN needs, so 4 pieces give 0 and 5 give 1000.
    goals().targetColour = 2;
    goals().goalTarget = 5;
    for (const Case& c : {
             Case{"AvoidedColourCosts", GameModes::CHALLENGE, GoalType::AVOID_COLOUR, 3, 2, 0, -150},
             Case{"AnotherColourUnderTheAvoidGoal", GameModes::CHALLENGE, GoalType::AVOID_COLOUR, 3, 1, 0,
                  225},
             Case{"OnlyTheTargetColourScores", GameModes::CHALLENGE, GoalType::ONLY_COLOUR, 3, 2, 0, 150},
             Case{"AnotherColourUnderTheOnlyGoal", GameModes::CHALLENGE, GoalType::ONLY_COLOUR, 3, 1, 0, 0},
             Case{"AChainShortOfTheTarget", GameModes::CHALLENGE, GoalType::LONG_CHAIN, 4, 1, 0, 0},
             Case{"AChainReachingTheTarget", GameModes::CHALLENGE, GoalType::LONG_CHAIN, 5, 1, 0, 1000},
             Case{"NoRelicNoPoints", GameModes::ADVENTURE, GoalType::RELICS, 3, 1, 0, 0},
             Case{"ARelicScoresTenfold", GameModes::ADVENTURE, GoalType::RELICS, 3, 1, 1, 300},
             Case{"GoalModesScoreTenfold", GameModes::CHALLENGE, GoalType::HOLES, 3, 1, 0, 300},
             Case{"ThePlainGoalScoresTheBase", GameModes::CHALLENGE, GoalType::PLAIN, 3, 1, 0, 30},
             Case{"TheClassicModeScoresTheBase", GameModes::CLASSIC, GoalType::NONE, 3, 1, 0, 30},
         }) {
        mainStatics().GameMode = c.mode;
        goals().goalType = c.goalType;
        EXPECT_EQ(pointsForRemoval(c.count, c.colour, c.relics, false), c.expected) << c.name;
    }
    // Back to the plain base of 30, so that the last argument alone accounts for the doubling to
    // 60.
    mainStatics().GameMode = GameModes::CLASSIC;
    goals().goalType = GoalType::NONE;
    EXPECT_EQ(pointsForRemoval(3, 1, 0, true), 60);
}

TEST_F(ScoreAndTimerTest, APointsTableRowGivesThePointsPerPiece) {
    RuleTables tables;
    // Row 7 is the row for a removal of seven pieces: 7 x 35 = 245. Six pieces find no points in
    // their own row and give 0, so a neighbouring row is not used instead.
    tables.points[7] = {0, 35};
    installTables(tables);
    EXPECT_EQ(pointsForRemoval(7, 1, 0, false), 245);
    EXPECT_EQ(pointsForRemoval(6, 1, 0, false), 0);
}

TEST_F(ScoreAndTimerTest, AWholeColourScoreShowsTwoHalvesWithItsLabelAndSound) {
    // The popups show 301 / 2 = 150 twice and the odd point is dropped from them, while the level
    // score keeps the full 301. The label takes the first slot, ahead of the halves.
    addScore(301, true, 9, true);
    EXPECT_EQ(levelScores().levelScore, 301);
    const ScorePopupState& popups = scorePopups();
    ASSERT_EQ(popups.popupCount, 3);
    EXPECT_EQ(popups.popupKind[0], PopupKind::LABEL);
    EXPECT_EQ(popups.popupValue[0], 145);
    EXPECT_EQ(popups.popupValue[1], 150);
    EXPECT_EQ(popups.popupValue[2], 150);
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{5}));
}

TEST_F(ScoreAndTimerTest, TheScoreNeverGoesBelowZeroAndZeroPointsShowNothing) {
    // 100 - 150 stops at 0 instead of -50, so the later 50 points count in full. The two popups
    // belong to the 100 and the -150: zero points add none, and the 50 passes false as its second
    // argument, which scores without a popup.
    addScore(100, true, 0, false);
    addScore(-150, true, 0, false);
    EXPECT_EQ(levelScores().levelScore, 0);
    addScore(0, true, 0, false);
    addScore(50, false, 0, false);
    EXPECT_EQ(levelScores().levelScore, 50);
    EXPECT_EQ(scorePopups().popupCount, 2);
}

TEST_F(ScoreAndTimerTest, TheTimeLimitComesFromTheGoalTheColoursAndTheLevel) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t goalType;
        int32_t target;
        int32_t colours;
        int32_t level;
        int32_t event;
        int32_t expected;
    };
    goals().piecesPerColour = 10;
    for (const Case& c : {
             // Three colours of ten pieces make 30 pieces, and 75000 ms is 2500 ms for each. In
             // the rows below, event 6 cuts the 37500 ms of the same relic goal by a fifth to
             // 30000.
             Case{"ThreeColoursOfTen", GameModes::CLASSIC, GoalType::NONE, 0, 3, 0, -1, 75000},
             Case{"RelicsAtLevelForty", GameModes::CHALLENGE, GoalType::RELICS, 5, 4, 40, -1, 37500},
             Case{"TheShortTimeEvent", GameModes::ADVENTURE, GoalType::RELICS, 5, 4, 40, 6, 30000},
             Case{"TheBaseIsAtMost99", GameModes::CHALLENGE, GoalType::LONG_CHAIN, 40, 2, 0, -1,
                  99 * 240 * 10},
         }) {
        mainStatics().GameMode = c.mode;
        goals().goalType = c.goalType;
        goals().goalTarget = c.target;
        goals().colourCount = c.colours;
        world().modeLevel = c.level;
        world().pendingEvent = c.event;
        // The limit and the time left are set together, so a level starts with its full time.
        computeTimeLimit();
        EXPECT_EQ(playTiming().timeLimit, c.expected) << c.name;
        EXPECT_EQ(playTiming().timeLeft, c.expected) << c.name;
    }
}

TEST_F(ScoreAndTimerTest, AddedTimeRaisesTheLimitAndTakenTimeCanEndTheLevel) {
    playTiming().timeLimit = 75000;
    playTiming().timeLeft = 70000;
    // 70000 + 15000 = 85000 passes the old limit of 75000, so the limit rises with it and the time
    // left never exceeds it. The penalty below would leave -1000, which is held at 0 and fails the
    // level at once, without waiting for a frame.
    addTime(15000);
    EXPECT_EQ(playTiming().timeLeft, 85000);
    EXPECT_EQ(playTiming().timeLimit, 85000);
    addTime(-86000);
    EXPECT_EQ(playTiming().timeLeft, 0);
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);
    EXPECT_EQ(eventsOf(8), 1);
    EXPECT_EQ(eventsOf(5), 1);
}

// Down by a quarter (rounded toward minus infinity) below -4, by one from -4 to -1 and from 1 to
// 7, up by a quarter from 8.
TEST_F(ScoreAndTimerTest, TheShownTimeEasesTowardTheTimeLeft) {
    struct Case {
        int32_t shown;
        int32_t left;
        int32_t next;
    };
    // Examples of the rounding: from 5 to 0 the difference is -5, and -5 / 4 = -1.25 goes down to
    // -2, which gives 3. From 0 to 35 the step is 35 / 4 = 8.75, cut to 8. The minimum step of one
    // is what lets the shown time reach its goal, since a quarter of a small difference would
    // round to nothing.
    for (const Case& c :
         {Case{10000, 0, 7500}, Case{7500, 0, 5625}, Case{5, 0, 3}, Case{4, 0, 3}, Case{1, 0, 0},
          Case{0, 6, 1}, Case{0, 7, 1}, Case{0, 8, 2}, Case{0, 35, 8}, Case{100, 100, 100}}) {
        levelTimer().shownTime = c.shown;
        playTiming().timeLeft = c.left;
        easeDisplayedTime();
        EXPECT_EQ(levelTimer().shownTime, c.next) << c.shown << " toward " << c.left;
    }
}

TEST_F(ScoreAndTimerTest, EasingAsksForARepaintAndTheTimerTextEveryTime) {
    static int repaints = 0;
    static int timerTexts = 0;
    // The counters are static so that the captureless hooks can reach them, which also means they
    // outlive a run of the test and must be cleared here.
    repaints = timerTexts = 0;
    // A partial repaint would add 100, so the expected 1 proves both that there was one request
    // and that it was for a full repaint. No repaint is asked for while the shown time already
    // equals the time left, but the text is refreshed even then.
    playRuleHooks().requestRepaint = [](bool full) { repaints += full ? 1 : 100; };
    playRuleHooks().refreshTimerText = [] { ++timerTexts; };
    levelTimer().shownTime = 0;
    playTiming().timeLeft = 0;
    easeDisplayedTime();
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(timerTexts, 1);
    playTiming().timeLeft = 100;
    easeDisplayedTime();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(timerTexts, 2);
}

TEST_F(ScoreAndTimerTest, TheTimeRunsDownWithThePlayClockAndItsEndFailsTheLevel) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    // Two frames leave 150 - 120 = 30, and the third would go to -30 but stops at 0 and fails the
    // level. The fourth frame finds the level over and must not record a second event of kind 8.
    playTiming().timeLeft = 150;
    frame();
    EXPECT_EQ(playTiming().playFrame, 1);
    EXPECT_EQ(playTiming().timeLeft, 90);
    frame();
    EXPECT_FALSE(boardState().levelOver);
    frame();
    EXPECT_EQ(playTiming().timeLeft, 0);
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);
    frame();
    EXPECT_EQ(eventsOf(8), 1);
}

TEST_F(ScoreAndTimerTest, TheTimeEndWinsAFillGoalThatMetItsTarget) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    mainStatics().GameMode = GameModes::CHALLENGE;
    goals().goalType = GoalType::WALLS;
    goals().goalTarget = 10;
    goals().goalProgress = 12;
    // A single frame uses up the 60 ms. Progress 12 against a target of 10 then turns the time-out
    // into a win.
    playTiming().timeLeft = 60;
    playTiming().timeLimit = 60000;
    frame();
    EXPECT_TRUE(boardState().levelWon);
}

TEST_F(ScoreAndTimerTest, TheTutorialsTimeStopsAtZeroAndEndsNothing) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    mainStatics().GameMode = GameModes::TUTORIAL;
    playTiming().timeLeft = 60;
    frame();
    frame();
    EXPECT_EQ(playTiming().timeLeft, 0);
    EXPECT_FALSE(boardState().levelOver);
}

// The first end decides: a later end, a time-out or a penalty changes neither the result, nor the
// time bonus, nor the experience events.
TEST_F(ScoreAndTimerTest, ALevelEndsOnce) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    // The time bonus is 25 points for each second left, here 40 x 25 = 1000. The event of kind 8
    // carries the milliseconds left at the win, and the later penalty of 50000 adds no event of
    // kind 5.
    playTiming().timeLeft = 40000;
    endLevelWon();
    EXPECT_EQ(levelScores().levelScore, 40 * 25);
    endLevelFailed();
    endLevel(true);
    endLevelNoMoves();
    addTime(-50000);
    EXPECT_TRUE(boardState().levelWon);
    EXPECT_EQ(levelScores().levelScore, 40 * 25);
    EXPECT_EQ(eventsOf(8), 1);
    EXPECT_EQ(eventsOf(5), 0);
    EXPECT_EQ(world().experienceEvents, (std::vector<std::pair<int32_t, int32_t>>{{8, 40000}}));
}

TEST_F(ScoreAndTimerTest, NoMoveLeftWinsOnlyAMetHolesOrWallsGoal) {
    struct Case {
        int32_t goalType;
        int32_t progress;
        bool won;
    };
    for (const Case& c : {Case{GoalType::HOLES, 10, true}, Case{GoalType::WALLS, 9, false},
                          Case{GoalType::LONG_CHAIN, 99, false}, Case{GoalType::MARKERS, 10, false}}) {
        // An ended level ignores further ends, so the flag is cleared before each case. The won
        // flag is left from the case before: the first case sets it, and the WALLS case fails if
        // the rule does not write false.
        boardState().levelOver = false;
        goals().goalType = c.goalType;
        goals().goalTarget = 10;
        goals().goalProgress = c.progress;
        endLevelNoMoves();
        EXPECT_EQ(boardState().levelWon, c.won) << c.goalType;
    }
}

TEST_F(ScoreAndTimerTest, TheIntroQueuesItsMessageAndAwaitsTheFirstDirection) {
    setBoard({"1 2 3 4", "2 3 4 1"});
    startPlay(0);
    mainStatics().GameMode = GameModes::CHALLENGE;
    goals().goalType = GoalType::HOLES;
    goals().goalTarget = 12;
    // Levels count from 0 in the state and from 1 in the message, hence "T179:5".
    world().modeLevel = 4;
    boardState().boardSubState = BoardSubState::IDLE;
    playTiming().playPhase = PlayPhase::INTRO;
    playTiming().playFrame = 0;
    for (int i = 0; i < 17; ++i)
        frame();  // 1020 ms
    ASSERT_EQ(messageQueue().messageCount, 1);
    EXPECT_EQ(messageQueue().messages[0]->toUtf8(), "T179:5");
    EXPECT_EQ(playTiming().playPhase, PlayPhase::INTRO);
    for (int i = 0; i < 22; ++i)
        frame();  // 2340 ms: the intro's message rests; no direction yet
    EXPECT_EQ(messageQueue().messageCount, 1);
    // The start of the message is moved along with the clock, which holds its age at 1301 ms for
    // as long as the intro waits for a direction.
    EXPECT_EQ(messageQueue().messageStart, playClockTime() - 1301);
    EXPECT_EQ(playTiming().playPhase, PlayPhase::INTRO);
    // The mask is 64 bits wide, so the 1 is widened before the shift.
    mainStatics().actionDownMask = int64_t{1} << KeyState::ACTION_RIGHT;
    frame();
    EXPECT_EQ(playTiming().playPhase, PlayPhase::PLAY);
    EXPECT_EQ(figureState().carriedDirection, MoveDirection::RIGHT);
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(messageQueue().messageCount, 1);  // queued once
}

TEST_F(ScoreAndTimerTest, IntroMessagesOfTheModes) {
    struct Case {
        int32_t mode;
        int32_t level;
        int32_t room;
        const char* expected;
    };
    goals().goalType = GoalType::WALLS;
    goals().goalTarget = 9;
    // Classic and challenge intros show the level, 2 + 1 = 3, while the adventure shows the room,
    // 6 + 1 = 7.
    for (const Case& c :
         {Case{GameModes::CLASSIC, 2, 0, "T137:3"}, Case{GameModes::CHALLENGE, 2, 0, "T179:3"},
          Case{GameModes::ADVENTURE, 2, 6, "T138:7"}}) {
        clearMessages();
        mainStatics().GameMode = c.mode;
        world().modeLevel = c.level;
        world().room = c.room;
        queueIntroMessage();
        EXPECT_EQ(messageQueue().messages[0]->toUtf8(), c.expected);
    }
    // The goal text fills placeholder 1 of the goal modes' intros.
    (*TextTable::statics().texts)[179] = String::fromUtf8("Level {0}: {1}");
    clearMessages();
    mainStatics().GameMode = GameModes::CHALLENGE;
    queueIntroMessage();
    EXPECT_EQ(messageQueue().messages[0]->toUtf8(), "Level 3: T174:9");
}

TEST_F(ScoreAndTimerTest, CuesPlayOnceAndThePauseWaitsForAStillBoard) {
    setBoard({"1 2 3 4"});
    startPlay(0);
    screenHookState().ropeCue = true;
    screenHookState().tallyCue = true;
    // Screen 17 asks for the pause, but command 54 is posted only once the board has left MOVING.
    // The second frame adds no sound, because the first one cleared both cues.
    mainStatics().currentScreen = 17;  // waiting for the pause
    boardState().boardSubState = BoardSubState::MOVING;
    mainStatics().postedCommand = -1;
    frame();
    EXPECT_EQ(world().sounds, (std::vector<int32_t>{11, 16}));
    EXPECT_EQ(mainStatics().postedCommand, -1);
    boardState().boardSubState = BoardSubState::INPUT;
    frame();
    EXPECT_EQ(world().sounds.size(), 2u);
    EXPECT_EQ(mainStatics().postedCommand, 54);
}

TEST_F(ScoreAndTimerTest, TheBoardUpdateRunsInPlayThroughItsHook) {
    static int updates = 0;
    updates = 0;
    playRuleHooks().updateBoard = [] { ++updates; };
    setBoard({"1 2 3 4"});
    startPlay(0);
    frame();
    // Only the first frame, in the play phase, may reach the hook. The intro's frame leaves the
    // count at 1.
    playTiming().playPhase = PlayPhase::INTRO;
    frame();
    EXPECT_EQ(updates, 1);
}

TEST_F(ScoreAndTimerTest, PauseAndAnimationConditions) {
    // The tutorial cannot be paused on its first frame but can from the second, and the fade at a
    // level's end blocks the pause again.
    playTiming().playFrame = 1;
    mainStatics().GameMode = GameModes::TUTORIAL;
    EXPECT_FALSE(canPausePlay());
    playTiming().playFrame = 2;
    EXPECT_TRUE(canPausePlay());
    boardState().boardSubState = BoardSubState::LEVEL_END_FADE;
    EXPECT_FALSE(canPausePlay());
    for (int32_t subState = 0; subState <= 4; ++subState) {
        boardState().boardSubState = subState;
        EXPECT_EQ(isBoardAnimating(), subState == 2 || subState == 3);
    }
    playTiming().playPhase = PlayPhase::IDLE;
    EXPECT_FALSE(isPlayScreenActive());
    // With the phase idle, a result template still being painted is enough to keep the play screen
    // active.
    playRuleHooks().isResultTemplatePainting = [] { return true; };
    EXPECT_TRUE(isPlayScreenActive());
}

}  // namespace
