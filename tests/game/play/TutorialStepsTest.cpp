// The tutorial's script from step 0 to its end on the tutorial board, the board set-ups of steps 5
// and 9, the goal explanations and the treasure hint of the other modes, and the adventure hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameNames.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "tests/game/play/MetaGameFixture.h"

namespace {

using namespace TutorialSteps;

// What a trigger or a closed hint did: the texts in the message queue afterwards, the step reached
// and whether a hint screen was asked for. Before each, the queue holds one old text, so a step
// that empties the queue shows.
struct Outcome {
    std::vector<std::string> messages;
    int32_t step;
    bool hint;
};

class TutorialStepsTest : public MetaGameTest {
protected:
    void TearDown() override {
        clearMessages();
        clearPopups();
        MetaGameTest::TearDown();
    }

    // The tutorial board: 5 x 4 cells of colour 1, the figure at column 1, row 1.
    static void layTutorialBoard() {
        BoardBlock& board = puzzleRecord().board;
        board.width = 5;
        board.rows = 4;
        board.cells.fill(0);
        for (int32_t cell = 0; cell < 20; ++cell)
            board.cells[cell] = 1;
        placeFigure(1, 1, MoveDirection::DOWN, false);
    }

    static void beforeStep() {
        clearMessages();
        queueMessage(String::fromUtf8("old"));
        mainStatics().postedCommand = -1;
    }
    static Outcome outcome() {
        Outcome got{{}, statics().tutorialStep, mainStatics().postedCommand == 56};
        const MessageQueueState& queue = messageQueue();
        for (int32_t i = 0; i < queue.messageCount; ++i)
            got.messages.push_back(queue.messages[i]->toUtf8());
        return got;
    }
    static Outcome trigger(int32_t kind, int32_t value = 0) {
        beforeStep();
        onTutorialEvent(kind, value);
        return outcome();
    }
    static Outcome closeHint() {
        beforeStep();
        EXPECT_TRUE(statics().hintShown);
        closeHintScreen();
        EXPECT_FALSE(statics().hintShown);
        return outcome();
    }
};

void expectOutcome(const char* what, const Outcome& got, std::vector<std::string> messages, int32_t step,
                   bool hint) {
    EXPECT_EQ(got.messages, messages) << what;
    EXPECT_EQ(got.step, step) << what;
    EXPECT_EQ(got.hint, hint) << what;
}

using Texts = std::vector<std::string>;
const Texts untouched = {"old"};  // the step did not run
const Texts emptied = {};         // the step ran and showed a hint

TEST_F(TutorialStepsTest, TheTutorialRunsEveryStepInOrder) {
    progress().freshProgress = true;
    setTutorialMode(true);
    layTutorialBoard();
    EXPECT_TRUE(statics().tutorialOn);
    EXPECT_EQ(GameModes::gameMode(), GameModes::TUTORIAL);
    EXPECT_FALSE(progress().freshProgress);
    EXPECT_EQ(puzzleRecord().goal.goalType, 0);
    EXPECT_EQ(puzzleRecord().goal.targetColour, 1);
    EXPECT_EQ(puzzleRecord().goal.colourCount, 1);
    EXPECT_EQ(puzzleRecord().goal.piecesPerColour, 4);

    expectOutcome("play starts", trigger(Trigger::PLAY_STARTED), emptied, 0, true);
    expectOutcome("hint 0 closes", closeHint(), {"T219"}, 2, false);
    expectOutcome("landing 1", trigger(Trigger::FIGURE_LANDED), {"T220"}, 3, false);
    expectOutcome("landing 2", trigger(Trigger::FIGURE_LANDED), {"T221"}, 4, false);
    expectOutcome("landing 3", trigger(Trigger::FIGURE_LANDED), {"T222"}, 5, false);
    expectOutcome("landing 4", trigger(Trigger::FIGURE_LANDED), untouched, 5, false);
    for (int32_t bit : {1, 2, 4, 8})
        setLanding(bit, -1);
    expectOutcome("a chain", trigger(Trigger::CHAIN_COMPLETED, 0), emptied, 5, true);
    // Step 5's board: colours 1 and 2 around the figure, a joker at column 1, row 1 (under the
    // figure), and the landings found again on it.
    const BoardBlock& board = puzzleRecord().board;
    EXPECT_EQ(board.cells[6], 5);
    bool sawSecondColour = false;
    for (int32_t cell = 0; cell < 20; ++cell) {
        if (cell == 6) continue;
        EXPECT_TRUE(board.cells[cell] == 1 || board.cells[cell] == 2) << cell;
        sawSecondColour = sawSecondColour || board.cells[cell] == 2;
    }
    EXPECT_TRUE(sawSecondColour);
    EXPECT_TRUE(hasAnyLanding());
    expectOutcome("hint 5 closes", closeHint(), {"T224"}, 7, false);
    expectOutcome("chain, no joker", trigger(Trigger::CHAIN_COMPLETED, 0), untouched, 7, false);
    expectOutcome("chain with a joker", trigger(Trigger::CHAIN_COMPLETED, 1), emptied, 7, true);
    expectOutcome("hint 7 closes", closeHint(), {"T226"}, 9, false);
    puzzleRecord().boardState.chainLength = 2;  // a chain begun when the item was collected
    expectOutcome("a points item", trigger(Trigger::POINTS_ITEM), emptied, 9, true);
    // Step 9's board: a long-chain goal of 7 over colour 1 with four cells of colour 2.
    EXPECT_EQ(puzzleRecord().goal.goalType, 1);
    EXPECT_EQ(puzzleRecord().goal.goalTarget, 7);
    EXPECT_EQ(puzzleRecord().boardState.chainLength, 0);
    for (int32_t cell = 0; cell < 20; ++cell) {
        const bool second = cell == 0 || cell == 7 || cell == 9 || cell == 14;
        EXPECT_EQ(board.cells[cell], second ? 2 : 1) << cell;
    }
    expectOutcome("hint 9 closes", closeHint(), {"T228"}, 11, false);
    puzzleRecord().boardState.chainLength = 6;
    expectOutcome("a chain of 6", trigger(Trigger::CHAIN_COMPLETED, 0), untouched, 11, false);
    puzzleRecord().boardState.chainLength = 7;
    expectOutcome("a chain of 7", trigger(Trigger::CHAIN_COMPLETED, 0), emptied, 11, true);
    expectOutcome("hint 11 closes", closeHint(), untouched, 12, false);
    expectOutcome("play starts again", trigger(Trigger::PLAY_STARTED), emptied, 12, true);
    expectOutcome("hint 12 closes", closeHint(), untouched, FINISHED_STEP, false);
    // The end: nothing runs any more, whatever is reported.
    expectOutcome("play starts once more", trigger(Trigger::PLAY_STARTED), untouched, FINISHED_STEP, false);
    expectOutcome("a landing", trigger(Trigger::FIGURE_LANDED), untouched, FINISHED_STEP, false);

    scorePopups().popupCount = 2;
    endTutorial();
    EXPECT_EQ(GameModes::gameMode(), GameModes::CLASSIC);
    EXPECT_EQ(messageQueue().messageCount, 0);
    EXPECT_EQ(scorePopups().popupCount, 0);
}

TEST_F(TutorialStepsTest, TheBoardSetUpsRecolourOnlyTheBoardsCells) {
    // A 4 x 3 board with two cells outside its shape; the cells past 12 hold leftovers.
    BoardBlock& board = puzzleRecord().board;
    board.width = 4;
    board.rows = 3;
    board.cells.fill(9);
    board.cells[3] = 0;
    board.cells[5] = 0;  // the joker's place (width + 1) lies outside the shape
    puzzleRecord().boardState.cursorCell = 1;
    setTutorialMode(true);
    statics().tutorialStep = 5;
    advanceTutorialStep();
    statics().tutorialStep = 9;
    advanceTutorialStep();
    for (int32_t cell = 0; cell < BoardBlock::CELL_COUNT; ++cell) {
        int32_t expected = 1;
        if (cell == 0 || cell == 7 || cell == 9) expected = 2;
        if (cell == 3 || cell == 5) expected = 0;
        if (cell >= 12) expected = 9;
        EXPECT_EQ(board.cells[cell], expected) << cell;
    }
    board.width = 9;  // a damaged size does not reach past the 36 cells
    board.rows = 9;
    statics().tutorialStep = 9;
    advanceTutorialStep();
    EXPECT_EQ(board.cells[35], 1);
}

TEST_F(TutorialStepsTest, GoalsAreExplainedOnceInModesOneAndTwo) {
    struct Case {
        int32_t mode, goal;
        bool hintsOn;
        int32_t seenBefore;
        bool explained;
    };
    const Case cases[] = {
        {GameModes::CHALLENGE, 4, false, 0, true},  {GameModes::CHALLENGE, 4, true, 1 << 4, false},
        {GameModes::CHALLENGE, 0, true, 0, false},  {GameModes::ADVENTURE, 3, true, 0, true},
        {GameModes::ADVENTURE, 3, false, 0, false}, {GameModes::CLASSIC, 3, true, 0, false},
        {GameModes::CHALLENGE, -1, true, 0, false},
    };
    for (const Case& c : cases) {
        resetState();
        GameModes::setGameMode(c.mode);
        puzzleRecord().goal.goalType = c.goal;
        saveRecord().tutorial.adventureHintsOn = c.hintsOn;
        saveRecord().tutorial.seenGoalHelp = c.seenBefore;
        const Outcome got = trigger(Trigger::PLAY_STARTED);
        EXPECT_EQ(got.hint, c.explained) << c.mode << " " << c.goal;
        if (!c.explained) continue;
        closeHint();
        EXPECT_EQ(saveRecord().tutorial.seenGoalHelp, c.seenBefore | 1 << c.goal);
        EXPECT_FALSE(trigger(Trigger::PLAY_STARTED).hint) << "a second level of the same goal";
    }
}

TEST_F(TutorialStepsTest, TheTreasureHintShowsOnceInTheWholeGame) {
    struct Case {
        int32_t mode;
        bool hintsOn;
        bool shown;
    };
    const Case cases[] = {{GameModes::CLASSIC, false, true},
                          {GameModes::CHALLENGE, false, true},
                          {GameModes::ADVENTURE, false, false},
                          {GameModes::ADVENTURE, true, true},
                          {GameModes::TUTORIAL, false, true}};
    for (const Case& c : cases) {
        resetState();
        GameModes::setGameMode(c.mode);
        saveRecord().tutorial.adventureHintsOn = c.hintsOn;
        statics().tutorialStep = 3;
        const Outcome got = trigger(Trigger::TREASURE_APPEARED);
        EXPECT_EQ(got.hint, c.shown) << c.mode;
        EXPECT_EQ(got.step, 3) << c.mode;  // the tutorial does not move on
        if (!c.shown) continue;
        EXPECT_EQ(statics().pendingHintId, TREASURE_HINT);
        closeHint();
        EXPECT_EQ(saveRecord().tutorial.seenHintScreens, 1 << TREASURE_HINT);
        EXPECT_EQ(statics().pendingHintId, NO_HINT);
        EXPECT_EQ(statics().tutorialStep, 3);
        EXPECT_FALSE(trigger(Trigger::TREASURE_APPEARED).hint) << "a second treasure";
    }
}

TEST_F(TutorialStepsTest, AHintPausesThePlayClockUnlessTheGameWaitsForAPause) {
    mainStatics().playClock = makeRef<GameClock>(GameClockRef());
    GameClock& clock = *mainStatics().playClock;
    for (int32_t screen : {ScreenId::WaitForPause, 1}) {
        clock.reset();
        clock.resume();
        mainStatics().currentScreen = screen;
        showHintScreen();
        EXPECT_EQ(clock.state, screen == ScreenId::WaitForPause ? GameClock::RUNNING : GameClock::PAUSED);
        closeHintScreen();
        EXPECT_EQ(clock.state, GameClock::RUNNING);
    }
    mainStatics().playClock.clear();
    mainStatics().currentScreen = 0;
}

TEST_F(TutorialStepsTest, AdventureHintsShowOnceWhileSwitchedOn) {
    setAdventureHints(true);
    EXPECT_TRUE(noAdventureHintPending());
    requestHint(AdventureHint::EVENT_SCENE);
    EXPECT_EQ(mainStatics().postedCommand, 56);
    EXPECT_EQ(statics().tutorialStep, AdventureHint::EVENT_SCENE);
    EXPECT_FALSE(noAdventureHintPending());
    finishAdventureHint();
    EXPECT_EQ(saveRecord().tutorial.seenAdventureHints, 1 << AdventureHint::EVENT_SCENE);
    EXPECT_TRUE(noAdventureHintPending());
    mainStatics().postedCommand = -1;
    requestHint(AdventureHint::EVENT_SCENE);  // seen: nothing
    EXPECT_EQ(mainStatics().postedCommand, -1);
    EXPECT_EQ(statics().tutorialStep, -1);
    requestHint(40);  // no such hint
    EXPECT_EQ(mainStatics().postedCommand, -1);
    // Switching them off forgets what was seen and what was pending.
    requestHint(AdventureHint::ROOM);
    setAdventureHints(false);
    EXPECT_EQ(saveRecord().tutorial.seenAdventureHints, 0);
    EXPECT_EQ(statics().tutorialStep, -1);
    mainStatics().postedCommand = -1;
    requestHint(AdventureHint::ROOM);
    EXPECT_EQ(mainStatics().postedCommand, -1);
    statics().tutorialStep = 2;
    EXPECT_TRUE(noAdventureHintPending());  // off: nothing counts as pending
}

}  // namespace
