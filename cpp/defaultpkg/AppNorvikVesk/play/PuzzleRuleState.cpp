/*
 * Returns the puzzle modules' working state to its defaults by assigning a newly built value over
 * each one. The start values are therefore the member initialisers in those types, and a field
 * added there is reset without a change here, while a module with a state object of its own needs
 * its own line. The puzzle record's blocks are not touched.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRuleState.h"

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
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"

void resetPuzzleRuleState() {
    boardLayout() = BoardLayoutState{};
    removalState() = RemovalState{};
    bonusItemState() = BonusItemState{};
    chainState() = ChainState{};
    figureState() = FigureState{};
    gateState() = GateState{};
    goalRuntime() = GoalRuntime{};
    levelTimer() = LevelTimerState{};
    messageQueue() = MessageQueueState{};
    playUpdateState() = PlayUpdateState{};
    scorePopups() = ScorePopupState{};
    treasureState() = TreasureState{};
}
