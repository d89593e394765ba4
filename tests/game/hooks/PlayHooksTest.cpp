// The hooks of a level's play: the start of a fresh and of a restored level (its clock, phase and
// music), suspending and resuming it, stopping it, leaving a level that has ended, and the
// conditions over the play.
#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayViewHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "tests/game/hooks/HookFixture.h"

namespace {

using hook_test::music;
using hook_test::QueuedSound;
using hook_test::stopMusic;

// Both helpers return references into the game's shared records. A test writes its starting state
// through them, calls run() with an action, and reads the result from the same objects, so nothing
// is copied back and a change made by the hook shows at once.
class PlayHooksTest : public hook_test::HookTest {
protected:
    static PlayTimingBlock& timing() { return puzzleRecord().timing; }
    static GameClock& playClock() { return *mainStatics().playClock; }
};

// Each field is first given a value that the start must not leave behind: time 5000, a paused
// clock, frame 77 and saved phase 2. A start that forgot one of them would fail its check instead
// of passing on a default.
TEST_F(PlayHooksTest, AFreshLevelStartsItsClockIntroAndOneOfTheThreeTunes) {
    playClock().time = 5000;
    playClock().state = GameClock::PAUSED;
    timing().playFrame = 77;
    timing().savedPlayPhase = 2;
    // The left action is marked as held before play begins. The last check expects no direction
    // bits, so a start that left this mask alone would fail there.
    mainStatics().actionDownMask = int64_t{1} << KeyState::ACTION_LEFT;
    run(ActionId::startLevelPlay);
    EXPECT_EQ(playClock().state, GameClock::RUNNING);
    EXPECT_EQ(playClock().time, 0);
    EXPECT_EQ(timing().playFrame, 0);
    EXPECT_EQ(timing().playPhase, 1);
    EXPECT_EQ(timing().savedPlayPhase, -1);
    // The tune is a random draw, so the test checks its range and then derives the sound from it:
    // index 0 gives music 21 and index 2 gives music 23. The assertions end the test on a value
    // outside 0 to 2, before the sound is compared.
    const int32_t tune = GameStores::statics().levelMusicIndex;
    ASSERT_GE(tune, 0);
    ASSERT_LE(tune, 2);
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{music(21 + tune)}));
    EXPECT_EQ(KeyState::directionBits(0), 0);  // a key held from the screen before does not move
}

// The draw is |next int| mod 3 of the shared generator. java.util.Random(42) gives -1170105035 and
// then 234785527 (tests/fixtures/java/random/random-vectors.txt): tunes 21 + 2 and 21 + 1.
TEST_F(PlayHooksTest, TheTuneOfAFreshLevelIsTheSharedGeneratorsDrawModuloThree) {
    // The lambda below captures nothing, so it can reach the generator only because this variable
    // is static.
    static Ref<Random> generator;
    generator = makeRef<Random>(42);
    const GameRandomSource previous = setGameRandomSource([] { return generator; });
    run(ActionId::startLevelPlay);
    run(ActionId::startLevelPlay);
    // The earlier source goes back before the generator is cleared. In the other order the
    // installed source would hand out an empty reference, and without this line later tests would
    // draw from it.
    setGameRandomSource(previous);
    generator.clear();
    // The digits of 1170105035 add up to 23, which leaves 2 after division by 3, and those of
    // 234785527 add up to 43, which leaves 1. The second tune also shows that one start uses up
    // exactly one draw.
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{music(23), music(22)}));
}

// The start of play is the tutorial's first trigger: in mode 1 a goal type played for the first time
// opens its explanation, which pauses the clock; once explained it does not come again.
TEST_F(PlayHooksTest, TheStartOfPlayExplainsANewGoalType) {
    mainStatics().GameMode = 1;
    puzzleRecord().goal.goalType = 3;
    // The field is set to a known value so that the hint command can only come from the start. It
    // is set again before the second start, because the first command would otherwise still be
    // there.
    mainStatics().postedCommand = -1;
    run(ActionId::startLevelPlay);
    EXPECT_EQ(mainStatics().postedCommand, FlowCodes::HINT_KEY);
    EXPECT_EQ(playClock().state, GameClock::PAUSED);
    run(ActionId::advanceTutorial);  // the explanation closes
    // Explained goal types are kept as one bit each: type 3 is bit 3, so the field reads 8. The
    // second start finds this bit and lets the clock run.
    EXPECT_EQ(saveRecord().tutorial.seenGoalHelp, 1 << 3);
    mainStatics().postedCommand = -1;
    run(ActionId::startLevelPlay);
    EXPECT_EQ(mainStatics().postedCommand, -1);
    EXPECT_EQ(playClock().state, GameClock::RUNNING);
}

TEST_F(PlayHooksTest, ARestoredBoardKeepsItsTuneAndEmptiesTheMessagesAndPopups) {
    // This flag separates the two kinds of start. With it set, tune 2 and saved phase 2 survive,
    // where a fresh start draws a tune and sets the saved phase to -1. The messages, popups and
    // chain time are emptied all the same.
    GameStores::statics().boardRestored = true;
    GameStores::statics().levelMusicIndex = 2;
    timing().savedPlayPhase = 2;
    queueMessage(String::fromUtf16(u"left over"));
    addPopup(0, 100, 3);
    chainState().chainAddTime = 900;
    run(ActionId::startLevelPlay);
    EXPECT_EQ(GameStores::statics().levelMusicIndex, 2);
    EXPECT_EQ(timing().savedPlayPhase, 2);
    EXPECT_EQ(messageQueue().messageCount, 0);
    EXPECT_EQ(scorePopups().popupCount, 0);
    EXPECT_EQ(chainState().chainAddTime, 0);
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{music(23)}));
}

TEST_F(PlayHooksTest, SuspendingAndResumingReturnsToThePhaseAndTheTune) {
    GameStores::statics().levelMusicIndex = 1;
    timing().playPhase = 2;
    playClock().resume();
    screenHookState().roomViewShown = true;
    // Suspending stores the current phase 2 in savedPlayPhase, sets the phase to 3, pauses the
    // clock and hides the room view. Resuming depends on that stored phase.
    run(ActionId::suspendPlay);
    EXPECT_EQ(timing().playPhase, 3);
    EXPECT_EQ(timing().savedPlayPhase, 2);
    EXPECT_EQ(playClock().state, GameClock::PAUSED);
    EXPECT_TRUE(isPlaySuspended());
    EXPECT_FALSE(screenHookState().roomViewShown);
    run(ActionId::resumePlay);
    EXPECT_EQ(timing().playPhase, 2);
    EXPECT_EQ(playClock().state, GameClock::RUNNING);
    EXPECT_FALSE(isPlaySuspended());
    // The queue holds the sounds of both actions in order: the stop comes from suspending and the
    // music from resuming, where tune index 1 gives 21 + 1 = 22.
    EXPECT_EQ(queuedSounds(), (std::vector<QueuedSound>{stopMusic(), music(22)}));

    // Suspended twice in a row, the second keeps the suspension itself as the phase to return to.
    run(ActionId::suspendPlay);
    run(ActionId::suspendPlay);
    EXPECT_EQ(timing().savedPlayPhase, 3);
}

TEST_F(PlayHooksTest, ResumingWithoutASavedPhaseKeepsThePhase) {
    // -1 is what a fresh start leaves, 4 is one past the suspended phase 3, and -7 is further
    // below the range. The phase is set back to 1 for each value, so one round cannot hide a
    // failure in the next.
    for (int32_t saved : {-1, 4, -7}) {
        SCOPED_TRACE(saved);
        timing().playPhase = 1;
        timing().savedPlayPhase = saved;
        run(ActionId::resumePlay);
        EXPECT_EQ(timing().playPhase, 1);
    }
}

// Stopping differs from suspending: the clock goes to NOT_STARTED and loses its 800 ms, and the
// phase becomes 0.
TEST_F(PlayHooksTest, StoppingThePlay) {
    timing().playPhase = 2;
    puzzleRecord().boardState.levelOver = true;
    screenHookState().roomViewShown = true;
    playClock().resume();
    playClock().time = 800;
    run(ActionId::stopPlay);
    EXPECT_EQ(timing().playPhase, 0);
    EXPECT_FALSE(puzzleRecord().boardState.levelOver);
    EXPECT_FALSE(screenHookState().roomViewShown);
    EXPECT_EQ(playClock().state, GameClock::NOT_STARTED);
    EXPECT_EQ(playClock().time, 0);
}

// One game runs through three calls of the same action: level not over, level won, level failed.
// The state carries over from call to call, so the expected numbers of the later steps build on
// the earlier ones.
TEST_F(PlayHooksTest, LeavingAnEndedLevel) {
    BoardStateBlock& board = puzzleRecord().boardState;
    ProgressBlock& progress = saveRecord().progress;
    mainStatics().GameMode = 0;
    progress.modesInProgress = 1;
    progress.modeLevels[0] = 2;
    progress.modeScores[0] = 900;
    puzzleRecord().levelScore.levelScore = 500;
    run(ActionId::continueAfterLevelEnd);  // the level is not over: nothing
    EXPECT_EQ(progress.modeLevels[0], 2);
    board.levelOver = true;
    board.levelWon = true;
    queueMessage(String::fromUtf16(u"well done"));
    hook_test::playSomeMoves();
    run(ActionId::continueAfterLevelEnd);
    EXPECT_EQ(progress.modeLevels[0], 3);
    // The level's 500 points are added to the 900 the game already had, and the level number goes
    // from 2 to 3.
    EXPECT_EQ(progress.modeScores[0], 1400);
    EXPECT_EQ(saveRecord().highScores.tables[0][0], 0);  // a won level enters nothing
    EXPECT_TRUE(hook_test::puzzleStarted());
    EXPECT_EQ(messageQueue().messageCount, 0);
    board.levelOver = true;  // the new board's level ends failed: the game is over
    board.levelWon = false;
    puzzleRecord().levelScore.levelScore = 100;
    run(ActionId::continueAfterLevelEnd);
    // The failed level still counts: 1400 + 100 = 1500 enters the first row of table 0. Only then
    // may the mode's level and score be cleared, as the entry is made from them.
    EXPECT_EQ(saveRecord().highScores.tables[0][0], 1500);
    EXPECT_EQ(progress.modeLevels[0], 0);
    EXPECT_EQ(progress.modeScores[0], 0);
    EXPECT_EQ(progress.modesInProgress, 0);
}

TEST_F(PlayHooksTest, AFailedLevelEndsTheGameAndInTheAdventureFinishesTheRoom) {
    ProgressBlock& progress = saveRecord().progress;
    puzzleRecord().levelScore.levelScore = 1234;
    mainStatics().GameMode = 1;
    progress.modeScores[1] = 66;
    run(ActionId::failLevel);
    // 66 points from earlier levels and 1234 from this one make 1300, entered in the table of mode
    // 1.
    EXPECT_EQ(saveRecord().highScores.tables[1][0], 1300);
    EXPECT_EQ(progress.modeScores[1], 0);
    mainStatics().GameMode = 2;
    progress.currentRoom = 3;
    saveRecord().highScores.adventureScore = 1000;
    // The level score of 1234 is not set again, so the expected 2234 (1000 + 1234) also relies on
    // the first failLevel leaving it in place.
    run(ActionId::failLevel);
    EXPECT_EQ(progress.currentRoom, 4);
    EXPECT_EQ(saveRecord().highScores.adventureScore, 2234);
    EXPECT_EQ(saveRecord().highScores.tables[2][0], 0);  // a room enters no high score
}

TEST_F(PlayHooksTest, ConditionsOverThePlayAndTheRoomView) {
    struct Case {
        int32_t mode;
        bool roomView, won, puzzleShown, levelWon;
    };
    // The table holds two rules. The puzzle condition is true in modes 1 and 2 while the room view
    // is hidden. The won condition follows the board's flag except in mode 3, where it stays false
    // even when the flag is set.
    const Case cases[] = {
        {0, false, true, false, true},  {0, true, true, false, true},  {1, false, false, true, false},
        {1, true, true, false, true},   {2, false, true, true, true},  {2, true, false, false, false},
        {3, false, true, false, false}, {3, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " room view " << c.roomView);
        mainStatics().GameMode = c.mode;
        screenHookState().roomViewShown = c.roomView;
        puzzleRecord().boardState.levelWon = c.won;
        EXPECT_EQ(test(ConditionId::isModeOneOrTwoPuzzle), c.puzzleShown);
        EXPECT_EQ(test(ConditionId::isLevelWon), c.levelWon);
        EXPECT_EQ(test(ConditionId::isRoomViewShown), c.roomView);
    }
}

}  // namespace
