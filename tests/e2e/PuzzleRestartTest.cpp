// A level saved through its mode's puzzle store in the middle of play (waiting for input with a
// chain begun, in the middle of a move, in the middle of a removal before and after its points
// showed) and read by a fresh process: the fresh process has the same board, chain, items, refills,
// score and time, nothing scored twice and no step half done, and goes on exactly as this process
// goes on from the same record.
//
// The fresh process is this test program run again with the child test below, which only runs
// when it is handed the install folder and the file to write to.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"
#include "tests/e2e/LevelPlay.h"

namespace {

using level_play::LevelPlayFixture;

constexpr char kOutVariable[] = "VESK_RESTART_OUT";
constexpr int32_t kMode = GameModes::CHALLENGE;
// The generator's seed from the restart on, and the frames played after it.
constexpr int64_t kSeedAfterRestart = 271828;
constexpr int32_t kFramesAfterRestart = 400;

// What the puzzle record holds, as text: board, figure, chain, items, removal, refills, goal,
// score and time.
std::string describeRecord() {
    const BoardStateBlock& s = boardState();
    const BoardBlock& b = board();
    const GoalBlock& g = goals();
    std::ostringstream out;
    out << "board " << b.width << " " << b.rows << ":";
    for (int8_t cell : b.cells)
        out << " " << int{cell};
    out << "\nsub " << s.boardSubState << " over " << s.levelOver << " won " << s.levelWon;
    out << "\nfigure " << s.cursorCell << " facing " << s.figureFacing << " moves " << s.moveCount;
    out << "\nchain " << s.chainLength << " colour " << int{s.chainColour} << ":";
    for (int32_t i = 0; i < s.chainLength; ++i)
        out << " " << int{s.chainCells[static_cast<size_t>(i)]};
    out << "\nremoving " << s.removingLength << " popped " << s.poppedMask << " clear " << s.removalMask;
    out << "\nitems " << s.bonusMask;
    for (uint64_t mask : s.bonusKindMask)
        out << " " << mask;
    out << "\nrefills " << s.pendingRefillCount << ":";
    for (int32_t i = 0; i < s.pendingRefillCount; ++i)
        out << " " << int{s.pendingRefillCells[static_cast<size_t>(i)]} << "@"
            << s.pendingRefillDue[static_cast<size_t>(i)];
    out << "\ngoal " << g.goalType << " " << g.goalTarget << " " << g.goalProgress << " " << g.targetColour;
    out << "\nscore " << levelScores().levelScore << " carried " << levelScores().carriedScore << " removed "
        << s.removedTotal << " " << s.scoredRemovals;
    out << "\ntime " << playTiming().timeLeft << " " << playTiming().timeLimit << "\n";
    return out.str();
}

class RestartFixture : public LevelPlayFixture {
protected:
    // Loads the mode's record as the game does after a restart, then plays on: the play start of a
    // restored board, the generator seeded, the frames played. Answers the record loaded and the
    // record after the frames, one after the other.
    static std::string loadAndPlayOn() {
        mainStatics().GameMode = kMode;
        GameStores::RecordDispatch store;
        GameStores::statics().storeErrorFlag = false;
        GameStores::runLoadPuzzleJob(kMode, store);
        if (GameStores::statics().storeErrorFlag) return "the record could not be read\n";
        std::string text = describeRecord();
        startLevelPlay(true);
        GameClock::gameRandom()->setSeed(kSeedAfterRestart);
        playFramesOn(kFramesAfterRestart);
        return text + "--\n" + describeRecord();
    }
};

class PuzzleRestartChild : public RestartFixture {};

// The fresh process: reads the record and plays on, writing both states to the file it was given.
TEST_F(PuzzleRestartChild, ReadsTheSavedLevelAndPlaysOn) {
    const char* out = std::getenv(kOutVariable);
    if (out == nullptr || std::getenv(level_play::FOLDER_VARIABLE) == nullptr)
        GTEST_SKIP() << "run by PuzzleRestartTest";
    std::ofstream(out) << loadAndPlayOn();
}

struct Moment {
    const char* label;
    int32_t subState;  // the sub-state the level is saved in, two frames or more into it
    bool scoreShown;   // in a removal: its points showed before the save
};

// Whether the level is at the moment: two removals scored, not over, in the sub-state (waiting
// with a chain begun; a removal before or after its points showed).
bool atMoment(const Moment& moment, int32_t framesInSubState) {
    const BoardStateBlock& s = boardState();
    if (s.boardSubState != moment.subState || s.scoredRemovals < 2 || s.levelOver || framesInSubState < 2)
        return false;
    if (moment.subState == BoardSubState::INPUT) return s.chainLength > 0;
    if (moment.subState == BoardSubState::REMOVAL) return removalState().scorePopupShown == moment.scoreShown;
    return true;
}

class PuzzleRestartTest : public RestartFixture, public ::testing::WithParamInterface<Moment> {
protected:
    // Runs this test program again as the child test above, in the same install folder.
    std::string runFreshProcess() {
        const std::string out = (folder_ / "child-out").string();
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv(level_play::FOLDER_VARIABLE, folder_.c_str(), 1);
            ::setenv(kOutVariable, out.c_str(), 1);
            const char* argv[] = {"child", "--gtest_filter=PuzzleRestartChild.ReadsTheSavedLevelAndPlaysOn",
                                  nullptr};
            ::execv("/proc/self/exe", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fresh process failed: " << status;
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_P(PuzzleRestartTest, TheLevelGoesOnInAFreshProcess) {
    const Moment& moment = GetParam();
    GameClock::gameRandom()->setSeed(77);
    GameModes::startMode(kMode);
    saveRecord().progress.modeLevels[kMode] = 5;
    ASSERT_TRUE(startPuzzle());
    startLevelPlay();
    // Play until the level has scored twice and is in the wanted sub-state the wanted frames.
    int32_t frames = 0;
    int32_t framesIn = 0;
    int32_t subState = -1;
    while (frames < 20000 && !atMoment(moment, framesIn)) {
        playFramesOn(1);
        ++frames;
        framesIn = boardState().boardSubState == subState ? framesIn + 1 : 0;
        subState = boardState().boardSubState;
    }
    ASSERT_EQ(boardState().boardSubState, moment.subState) << "no such moment in " << frames << " frames";
    ASSERT_FALSE(boardState().levelOver);
    if (moment.subState == BoardSubState::REMOVAL) {
        ASSERT_EQ(removalState().scorePopupShown, moment.scoreShown);
    }
    const bool removalUnscored = moment.subState == BoardSubState::REMOVAL && !moment.scoreShown;
    const int32_t scoreBefore = levelScores().levelScore;
    const int32_t pointsPending = removalUnscored ? boardState().lastPoints : 0;

    GameStores::RecordDispatch store;
    GameStores::runSavePuzzleJob(kMode, store);
    ASSERT_FALSE(GameStores::statics().storeErrorFlag);
    const std::string saved = describeRecord();
    // Saved at rest: waiting for input, the chain of a move still running removed, its points once.
    EXPECT_EQ(boardState().boardSubState, BoardSubState::INPUT);
    EXPECT_EQ(boardState().removingLength, 0);
    if (moment.subState != BoardSubState::MOVING) {
        EXPECT_EQ(levelScores().levelScore, scoreBefore + pointsPending);
    }

    const std::string fresh = runFreshProcess();
    const size_t split = fresh.find("--\n");
    ASSERT_NE(split, std::string::npos) << fresh;
    EXPECT_EQ(fresh.substr(0, split), saved);

    // This process, its puzzle forgotten, reads the same record and plays on the same way.
    puzzleRecord() = PuzzleRecord{};
    resetPuzzleRuleState();
    EXPECT_EQ(loadAndPlayOn(), fresh);
}

INSTANTIATE_TEST_SUITE_P(Moments, PuzzleRestartTest,
                         ::testing::Values(Moment{"WaitingWithAChainBegun", BoardSubState::INPUT, false},
                                           Moment{"InTheMiddleOfAMove", BoardSubState::MOVING, false},
                                           Moment{"InARemovalBeforeItsPoints", BoardSubState::REMOVAL, false},
                                           Moment{"InARemovalAfterItsPoints", BoardSubState::REMOVAL, true}),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
