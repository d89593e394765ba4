#include "GreedyPlayer.h"

#include <optional>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GatesAndStones.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayUpdate.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace GreedyPlayer {

namespace {

constexpr int32_t kFrameMs = 60;
constexpr int32_t kLongestPlayMs = 15 * 60 * 1000;
constexpr int32_t kMoveIntervalMs = 1000;
// A chain is removed from this many pieces on; a shorter one is dropped for nothing.
constexpr int32_t kShortestRemovedChain = 3;
// The generator's seed is kept scrambled with this value (Random::setSeed).
constexpr int64_t kSeedScramble = 0x5DEECE66D;

// Copies a part of the live state into its saved place (taking) or back (restoring).
template <class T>
void transfer(T& saved, T& live, bool taking) {
    if (taking) {
        saved = live;
    } else {
        live = saved;
    }
}

// Everything a move can change: the puzzle record, the rules' own state, the tutorial's and the
// game generator. A move tried on the side is taken back by restoring it.
class RuleSnapshot {
public:
    RuleSnapshot() : seed_(GameClock::gameRandom()->seed()) { transferAll(true); }

    void restore() {
        transferAll(false);
        GameClock::gameRandom()->setSeed(seed_ ^ kSeedScramble);
    }

private:
    void transferAll(bool taking) {
        transfer(record_, puzzleRecord(), taking);
        transfer(layout_, boardLayout(), taking);
        transfer(removal_, removalState(), taking);
        transfer(items_, bonusItemState(), taking);
        transfer(chain_, chainState(), taking);
        transfer(figure_, figureState(), taking);
        transfer(gates_, gateState(), taking);
        transfer(goal_, goalRuntime(), taking);
        transfer(timer_, levelTimer(), taking);
        transfer(messages_, messageQueue(), taking);
        transfer(update_, playUpdateState(), taking);
        transfer(popups_, scorePopups(), taking);
        transfer(treasures_, treasureState(), taking);
        transfer(tutorial_, TutorialSteps::statics(), taking);
    }

    int64_t seed_;
    PuzzleRecord record_;
    BoardLayoutState layout_;
    RemovalState removal_;
    BonusItemState items_;
    ChainState chain_;
    FigureState figure_;
    GateState gates_;
    GoalRuntime goal_;
    LevelTimerState timer_;
    MessageQueueState messages_;
    PlayUpdateState update_;
    ScorePopupState popups_;
    TreasureState treasures_;
    TutorialSteps::Statics tutorial_;
};

// What a move leads to, as the player judges it.
struct MoveOutcome {
    int32_t bit = 0;
    int32_t chainLength = 0;  // the chain once the figure has left its cell
    bool continues = false;   // the landing cell extends the chain further
    bool onTarget = true;     // the chain's colour is one the goal counts

    // The chain's worth: its length when it goes on or is long enough to be removed; nothing for a
    // short chain that is dropped; less than nothing for a chain of a colour the goal punishes.
    int32_t worth() const {
        const bool removable = chainLength >= kShortestRemovedChain;
        if (onTarget) return continues || removable ? chainLength : 0;
        if (continues) return -1;
        return removable ? -chainLength : 0;
    }
    // Longest chain first; at equal worth a chain that goes on before one that ends.
    bool betterThan(const MoveOutcome& other) const {
        if (worth() != other.worth()) return worth() > other.worth();
        return worth() > 0 && continues && !other.continues;
    }
};

// The move made with the game's own rules and taken back.
MoveOutcome tryMove(int32_t bit) {
    RuleSnapshot before;
    moveCursor(bit);
    const BoardStateBlock& s = boardState();
    const MoveOutcome outcome{bit, s.chainLength, !s.landingEndsChain, !isChainOffTarget()};
    before.restore();
    return outcome;
}

// The play screen's start of a level: the play clock from 0, the intro phase, the tutorial's
// start trigger.
void startPlay() {
    resetPlayClock();
    resumePlayClock();
    playTiming().playFrame = 0;
    playTiming().playPhase = PlayPhase::INTRO;
    clearIntroSteps();
    removalState().figureCellCleared = false;
    TutorialSteps::onTutorialEvent(TutorialSteps::Trigger::PLAY_STARTED, 0);
}

// One frame of the play screen, with a hint screen read and closed at once.
void runFrame() {
    flowClock().time += kFrameMs;
    updatePlayScreen();
    mainStatics().postedCommand = 0;
    if (TutorialSteps::statics().hintShown) TutorialSteps::closeHintScreen();
}

// The direction bit of the move the player makes now, 0 when the figure has no landing.
int32_t chooseMove() {
    std::optional<MoveOutcome> best;
    for (int32_t bit : {MoveDirection::UP, MoveDirection::RIGHT, MoveDirection::DOWN, MoveDirection::LEFT}) {
        if (!hasLanding(bit)) continue;
        const MoveOutcome outcome = tryMove(bit);
        if (!best || outcome.betterThan(*best)) best = outcome;
    }
    return best ? best->bit : 0;
}

}  // namespace

LevelResult playLevel() {
    startPlay();
    LevelResult result;
    result.timeLimitMs = playTiming().timeLimit;
    int32_t movesSeen = boardState().moveCount;
    int32_t nextMoveAt = 0;
    int32_t playStart = -1;
    while (playClockTime() < kLongestPlayMs) {
        runFrame();
        const BoardStateBlock& s = boardState();
        const PlayTimingBlock& timing = playTiming();
        const int32_t now = playClockTime();
        if (playStart < 0 && timing.playPhase == PlayPhase::PLAY) playStart = now;
        if (s.moveCount != movesSeen) {
            movesSeen = s.moveCount;
            nextMoveAt = now + kMoveIntervalMs;
        }
        if (s.levelOver) {
            result.outcome = s.levelWon ? Outcome::Won : Outcome::Failed;
            break;
        }
        const bool ready = timing.playPhase == PlayPhase::INTRO
                               ? now > INTRO_END_MS
                               : timing.playPhase == PlayPhase::PLAY &&
                                     s.boardSubState == BoardSubState::INPUT && now >= nextMoveAt;
        if (ready) figureState().pointerDirection = chooseMove();
    }
    result.playedMs = playStart < 0 ? 0 : playClockTime() - playStart;
    result.timeLeftMs = playTiming().timeLeft;
    result.moves = boardState().moveCount;
    return result;
}

}  // namespace GreedyPlayer
