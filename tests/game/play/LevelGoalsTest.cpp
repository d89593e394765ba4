// The level goals: the plain goal's colour counts, the progress of every goal type, the target
// colour's changes, whether a goal can still be reached, and the goal texts.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;
using rule_test::world;

// Drives the goal rules through shared state: a test fills the board, the goals and the game mode,
// calls a rule, then reads back goal fields, board cells and queued messages. That state is
// reached through accessors such as goals() and boardState(), so a value written in one step is
// still there in the next unless the test resets it. goalMode() sets up a typed goal with zero
// progress, and any starting progress therefore has to be written after it. Expected texts are
// compared as key strings such as "T146:{0}".
class LevelGoalsTest : public RuleFixture {
protected:
    // Stops at messageCount rather than at the array's size, so only queued entries are
    // dereferenced and the order of queueing is kept.
    static std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < messageQueue().messageCount; ++i)
            texts.push_back(messageQueue().messages[static_cast<size_t>(i)]->toUtf8());
        return texts;
    }
    // Maps a null reference to "(null)", which lets a test expect a missing text by comparing
    // strings instead of dereferencing null.
    static std::string text(const StringRef& value) { return value ? value->toUtf8() : "(null)"; }
    // Leaves colourCount, targetColour, the colour counters and the board alone; a test that
    // depends on those sets them itself.
    static void goalMode(int32_t goalType, int32_t target, int32_t mode = GameModes::CHALLENGE) {
        mainStatics().GameMode = mode;
        goals().goalType = goalType;
        goals().goalTarget = target;
        goals().goalProgress = 0;
    }
};

TEST_F(LevelGoalsTest, ThePlainGoalTellsOfEachCompleteColourAndEndsWithTheLast) {
    goals().colourCount = 3;
    goals().piecesPerColour = 10;
    // Colour n is counted in slot n - 1. All three colours stand one short of the ten needed, so a
    // single removal completes one.
    goals().colourCounters = {9, 9, 9, 0};
    EXPECT_FALSE(countColourRemoval(2));
    EXPECT_FALSE(countColourRemoval(1));
    EXPECT_FALSE(countColourRemoval(1));  // already complete: nothing more
    // The last colour makes the call return true and queues no message of its own, which is why
    // two messages are expected for three completed colours.
    EXPECT_TRUE(countColourRemoval(3));
    EXPECT_EQ(messages(), (std::vector<std::string>{"T144:{0}", "T144:{0}"}));
    EXPECT_FALSE(countColourRemoval(0));
    EXPECT_FALSE(countColourRemoval(5));
    // Colour 1 went 9, 10, 11: counting goes on past the ten needed. Colours 0 and 5 lie outside
    // the range and changed no slot.
    EXPECT_EQ(goals().colourCounters, (std::array<int32_t, 4>{11, 10, 10, 0}));
}

TEST_F(LevelGoalsTest, TheTutorialNeverCompletesThePlainGoal) {
    mainStatics().GameMode = GameModes::TUTORIAL;
    goals().colourCount = 1;
    goals().piecesPerColour = 4;
    goals().colourCounters = {3, 0, 0, 0};
    EXPECT_FALSE(countColourRemoval(1));
    EXPECT_FALSE(allColoursCollected());
    EXPECT_TRUE(messages().empty());
}

TEST_F(LevelGoalsTest, ProgressCountsScoringRemovalsAndTheRelicsLeft) {
    // Codes 6, 7 and 8 are the three relics that the last case below counts on the board.
    setBoard({"6 7 1 2", "8 1 1 1"});
    struct Case {
        int32_t goalType;
        int32_t points;
        int32_t colour;
        int32_t relics;
        bool countZeroPoints;
        int32_t expected;
    };
    // Decides the two zero-point cases with countZeroPoints set: colour 2 matches and advances the
    // progress to 13, colour 1 does not and leaves it at 10.
    goalRuntime().removalColour = 2;
    for (const Case& c :
         {Case{GoalType::HOLES, 30, 1, 0, false, 13}, Case{GoalType::HOLES, 0, 1, 0, false, 10},
          Case{GoalType::HOLES, -50, 1, 0, false, 10}, Case{GoalType::HOLES, 0, 2, 0, true, 13},
          Case{GoalType::HOLES, 0, 1, 0, true, 10}, Case{GoalType::RELICS, 30, 1, 0, false, 10},
          Case{GoalType::RELICS, 30, 1, 1, false, 20 - 3}}) {
        goalMode(c.goalType, 20);
        goals().goalProgress = 10;
        // The holes goal adds the third argument, 10 + 3 = 13, when the removal scores. The relics
        // goal instead sets the progress from what remains on the board: target 20 less three
        // relics gives 17, whatever the progress was before, and with a relics argument of 0 it
        // stays at 10.
        advanceGoalProgress(c.points, c.colour, 3, 1, c.relics, -1, true, c.countZeroPoints);
        EXPECT_EQ(goals().goalProgress, c.expected) << c.goalType << " " << c.points << " " << c.colour;
    }
}

TEST_F(LevelGoalsTest, TheOnlyColourGoalChangesItsTargetOnEvenRemovalsOrWhenAllOfItWasTaken) {
    goalMode(GoalType::ONLY_COLOUR, 50);
    goals().colourCount = 4;
    goals().targetColour = 2;
    seed(3);
    advanceGoalProgress(30, 1, 3, 1, 0, -1, true, false);  // the first removal: no change
    EXPECT_EQ(goals().targetColour, 2);
    advanceGoalProgress(30, 1, 3, 2, 0, -1, true, false);  // the second, whatever its colour
    const int32_t second = goals().targetColour;
    EXPECT_NE(second, 2);
    advanceGoalProgress(30, 3, 3, 3, 0, -1, true, false);  // odd, and not all of the target
    EXPECT_EQ(goals().targetColour, second);
    // The removal number is still the odd 3, so the change comes from the sixth argument naming
    // the target colour; the earlier calls pass -1 there.
    advanceGoalProgress(30, second, 3, 3, 0, second, true, false);
    EXPECT_NE(goals().targetColour, second);
    EXPECT_EQ(messages().size(), 2u);
    // rfind with position 0 is a prefix test. The colour's own text key follows "T150:" and
    // depends on the draw, so the rest is left open.
    EXPECT_EQ(messages()[0].rfind("T150:T", 0), 0u) << messages()[0];
}

TEST_F(LevelGoalsTest, WhenTheGoalIsReached) {
    struct Case {
        int32_t mode;
        int32_t goalType;
        int32_t progress;
        bool expected;
    };
    goals().colourCount = 2;
    goals().piecesPerColour = 5;
    goals().colourCounters = {5, 5, 0, 0};
    // The plain goal is met with progress 0 because both colour counters stand at five, while the
    // long chain goal is not met even with progress 99, as it looks at the chain length. For the
    // other types the progress must be at least the target: 9 of 10 fails, 10 and 11 pass.
    for (const Case& c : {Case{GameModes::CLASSIC, GoalType::NONE, 0, true},
                          Case{GameModes::CHALLENGE, GoalType::PLAIN, 0, true},
                          Case{GameModes::CHALLENGE, GoalType::LONG_CHAIN, 99, false},
                          Case{GameModes::CHALLENGE, GoalType::HOLES, 9, false},
                          Case{GameModes::ADVENTURE, GoalType::HOLES, 10, true},
                          Case{GameModes::ADVENTURE, GoalType::RELICS, 11, true}}) {
        goalMode(c.goalType, 10, c.mode);
        goals().goalProgress = c.progress;
        EXPECT_EQ(isGoalReached(), c.expected) << c.mode << " " << c.goalType;
    }
    goalMode(GoalType::LONG_CHAIN, 7);
    // The chain goal follows the current length: 7 of 7 reaches it, and dropping to 6 makes it
    // unreached again.
    boardState().chainLength = 7;
    EXPECT_TRUE(updateGoalState());
    boardState().chainLength = 6;
    EXPECT_FALSE(updateGoalState());
}

TEST_F(LevelGoalsTest, TheHolesGoalNotesTheColoursThatAreGone) {
    setBoard({"1 13 3 13", "13 3 13 13"});
    goalMode(GoalType::HOLES, 20);
    EXPECT_FALSE(updateGoalState());
    // Bit n stands for colour n, so bit 0 is unused. The board holds colours 1 and 3, which leaves
    // 2 and 4 marked: 4 + 16 = 20.
    EXPECT_EQ(goals().coloursGoneMask, (1 << 2) | (1 << 4));
    setCellCode(0, 13);
    updateGoalState();
    EXPECT_EQ(goals().coloursGoneMask, (1 << 1) | (1 << 2) | (1 << 4));
    setCellCode(0, 2);  // a colour coming back stays marked
    updateGoalState();
    EXPECT_EQ(goals().coloursGoneMask, (1 << 1) | (1 << 2) | (1 << 4));
}

TEST_F(LevelGoalsTest, TheMarkersGoalTurnsARemovedColourIntoMarkers) {
    setBoard({"1 2 1 3", "1 4 2 1"});
    goalMode(GoalType::MARKERS, 20);
    convertColourOnMarkerGoal(1, 2);  // a removal of two: nothing
    EXPECT_EQ(countCellsWithCode(14), 0);
    convertColourOnMarkerGoal(1, 3);
    // All four pieces of colour 1 turn into code 14 wherever they lie, not just a connected group,
    // and a single message covers them.
    EXPECT_EQ(rowsOfBoard(), (std::vector<std::string>{"14 2 14 3", "14 4 2 14"}));
    EXPECT_EQ(messages(), (std::vector<std::string>{"T146:{0}"}));
    // The goal type is still the markers goal here, so it is the mode alone that keeps both pieces
    // of colour 2.
    mainStatics().GameMode = GameModes::CLASSIC;
    convertColourOnMarkerGoal(2, 3);
    EXPECT_EQ(countCellsWithCode(2), 2);
}

TEST_F(LevelGoalsTest, TheTargetColourChangesToAnotherAndStaysWithOneColour) {
    goalMode(GoalType::AVOID_COLOUR, 20);
    goals().colourCount = 4;
    // Thirty seeds exercise different draws, since one seed could miss the current colour by luck.
    for (int64_t s = 1; s <= 30; ++s) {
        seed(s);
        goals().targetColour = 3;
        rerollTargetColour();
        EXPECT_NE(goals().targetColour, 3);
        EXPECT_GE(goals().targetColour, 1);
        EXPECT_LE(goals().targetColour, 4);
    }
    goals().colourCount = 1;
    goals().targetColour = 1;
    rerollTargetColour();  // no other colour: the target stays, and the draw ends
    EXPECT_EQ(goals().targetColour, 1);
}

TEST_F(LevelGoalsTest, TheAvoidGoalAnnouncesItsNewColourUnlessTheLevelIsOver) {
    goalMode(GoalType::AVOID_COLOUR, 20);
    goals().colourCount = 2;
    goals().targetColour = 1;
    announceTargetColourAvoid();
    // With two colours the only other choice is certain, so the exact colour can be expected
    // without a seed.
    EXPECT_EQ(goals().targetColour, 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"T149:T211:{0}"}));
    // The end of the level silences the message but not the change: the target still goes from 2
    // back to 1.
    boardState().levelOver = true;
    announceTargetColourAvoid();
    EXPECT_EQ(goals().targetColour, 1);
    EXPECT_EQ(messages().size(), 1u);
    // For another goal type the call does nothing; had it redrawn, the target would be 2.
    goals().goalType = GoalType::ONLY_COLOUR;
    announceTargetColourAvoid();
    EXPECT_EQ(goals().targetColour, 1);
}

// countLine passes over other pieces, counts the start's code and jokers, and stops at a closed
// gate or the edge.
TEST_F(LevelGoalsTest, LinesCountLikePiecesAndJokersUpToAClosedGate) {
    setBoard({"1 1 2 5 19 1", "2 3 3 3 3 3", "5 2 2 2 2 2"});
    // The starting piece is not part of the count. The 1 in the last column lies behind the gate
    // and is not reached.
    EXPECT_EQ(countLine(0, MoveDirection::RIGHT), 2);  // red, blue passed, joker, then the gate
    EXPECT_EQ(countLine(0, MoveDirection::DOWN), 1);   // the joker two rows down
    EXPECT_EQ(countLine(5, MoveDirection::LEFT), 0);   // the gate right beside it
    EXPECT_EQ(countLine(7, MoveDirection::RIGHT), 4);
    EXPECT_TRUE(cellHasRemovableGroup(7));
    // Cell 6 holds a 2 and finds only the joker below it, which makes two pieces with the start,
    // too few for a group.
    EXPECT_FALSE(cellHasRemovableGroup(6));
}

TEST_F(LevelGoalsTest, AFillGoalIsUnreachableWithoutAGroupOfThree) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int32_t progress;
        bool expected;
    };
    // Two things can rule the goal out. Pieces may be too few: at progress 12 the target of 20
    // needs eight more, and the board holds six. Or no group can form: two 1s with a joker between
    // them fail, while a third 1 beyond the joker passes. A gate splits a line, but arms at a
    // right angle add up, as with the 1s above and right of the corner.
    for (const Case& c : {
             Case{"TwoColourPiecesAreTooFew", {"1 13 13 1", "13 13 13 13"}, 19, false},
             Case{"TwoOfAColourAndAJokerAreTooFew", {"1 5 1 13", "13 13 13 13"}, 19, false},
             Case{"ThreeOfAColourWithAJokerBetween", {"1 5 1 1", "13 13 13 13"}, 19, true},
             Case{"NoColourPieceAtAll", {"5 5 5 13", "14 14 14 14"}, 0, false},
             Case{"FewerPiecesThanTheTargetNeeds", {"1 1 1 2", "2 2 13 13"}, 12, false},
             Case{"ThreeInALineBrokenByAGate", {"1 19 1 1", "2 3 4 2"}, 18, false},
             Case{"ThreeAroundACorner", {"1 2 3 4", "1 1 4 2"}, 18, true},
         }) {
        setBoard(c.rows);
        goalMode(GoalType::HOLES, 20);
        goals().goalProgress = c.progress;
        EXPECT_EQ(isGoalReachable(), c.expected) << c.name;
    }
}

TEST_F(LevelGoalsTest, AnUnreachableFillGoalEndsTheLevelWonOnlyWhenItsTargetWasMet) {
    setBoard({"1 13 13 2", "13 13 13 13"});
    goalMode(GoalType::HOLES, 20);
    goals().goalProgress = 20;
    checkGoalStillReachable();
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_TRUE(boardState().levelWon);

    // levelWon is left true from the holes goal, so the false expected below shows that the check
    // writes the flag itself.
    boardState().levelOver = false;
    goalMode(GoalType::MARKERS, 20);
    goals().goalProgress = 20;
    checkGoalStillReachable();
    EXPECT_TRUE(boardState().levelOver);
    EXPECT_FALSE(boardState().levelWon);

    boardState().levelOver = false;
    goalMode(GoalType::AVOID_COLOUR, 20);
    checkGoalStillReachable();  // only the fill goals are tested
    EXPECT_FALSE(boardState().levelOver);
}

TEST_F(LevelGoalsTest, GoalTextsNameTheTargetOrTheColour) {
    struct Case {
        int32_t goalType;
        const char* expected;
    };
    goals().targetColour = 3;
    // The colour is named by a nested key that moves with the target: colour 2 gives T211 in the
    // announcement test, and colour 3 gives T212 here.
    for (const Case& c : {Case{GoalType::PLAIN, "T171:{0}"}, Case{GoalType::LONG_CHAIN, "T172:20"},
                          Case{GoalType::WALLS, "T174:20"}, Case{GoalType::AVOID_COLOUR, "T176:T212:{0}"},
                          Case{GoalType::RELICS, "T178:{0}"}}) {
        goalMode(c.goalType, 20);
        EXPECT_EQ(text(goalText()), c.expected);
    }
    mainStatics().GameMode = GameModes::CLASSIC;
    EXPECT_EQ(text(goalText()), "(null)");
    // The name of a goal type is given even in classic mode, where goalText() has just returned
    // null.
    EXPECT_EQ(text(goalTypeName(4)), "T184:{0}");
}

// The running total is the score carried into the level plus the level's points, won or failed:
// a won level's points join the mode's score only when its result is left, so the total shown
// before that already holds them, and after it (the mode's score advanced, the level still the
// same) it does not count them twice.
TEST_F(LevelGoalsTest, TheResultTitleAndTheRunningScore) {
    world().modeScore = 1200;
    levelScores().levelScore = 700;
    levelScores().carriedScore = 1200;
    struct Case {
        int32_t mode;
        bool won;
        int32_t modeScore;  // 1200 before the won level is committed, 1900 after
        const char* title;
        int32_t score;
    };
    // The score is 1200 + 700 = 1900 in every row, although modeScore takes the values 0, 1200 and
    // 1900. The title depends on the mode as well as on the result: a failed challenge and a
    // failed adventure level have different ones.
    for (const Case& c : {Case{GameModes::TUTORIAL, true, 0, "T242:{0}", 1900},
                          Case{GameModes::CLASSIC, true, 1200, "T147:{0}", 1900},
                          Case{GameModes::CLASSIC, true, 1900, "T147:{0}", 1900},
                          Case{GameModes::ADVENTURE, true, 1900, "T147:{0}", 1900},
                          Case{GameModes::ADVENTURE, false, 1200, "T148:{0}", 1900},
                          Case{GameModes::CHALLENGE, false, 0, "T202:{0}", 1900}}) {
        mainStatics().GameMode = c.mode;
        world().modeScore = c.modeScore;
        boardState().levelWon = c.won;
        EXPECT_EQ(text(levelResultTitle()), c.title);
        EXPECT_EQ(runningGameScore(), c.score) << c.mode << " " << c.modeScore;
    }
    // Java's int sum: a total past the largest int wraps as the stored scores do.
    levelScores().carriedScore = 2147483000;
    // The sum 2147483700 is 53 past the largest int and wraps to -2147483596. The LL suffixes keep
    // the expected value itself in 64-bit arithmetic, where it cannot overflow.
    EXPECT_EQ(runningGameScore(), 2147483000LL + 700 - 4294967296LL);
}

}  // namespace
