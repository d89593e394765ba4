#include "cpp/defaultpkg/AppNorvikVesk/play/LevelStart.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureEvents.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGenerator.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTimer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/NewBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ResultStage.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

// The tutorial's figure starts here, facing down.
constexpr int32_t kTutorialStartX = 1;
constexpr int32_t kTutorialStartY = 1;

// A start cell: inside the board's edges, no item on it, the figure may stand there, and not of
// the colour the avoid-a-colour goal punishes.
bool fitsStart(int32_t x, int32_t y) {
    const BoardBlock& b = board();
    if (x == 0 || x == b.width - 1 || y == 0 || y == b.rows - 1) return false;
    const int32_t cell = cellAt(x, y);
    const GoalBlock& goal = goals();
    return !hasBonusItem(cell) && canHoldBonus(cell) &&
           !(goal.goalType == GoalType::AVOID_COLOUR && cellCode(cell) == goal.targetColour);
}

void putFigure(int32_t cell) {
    BoardStateBlock& s = boardState();
    s.cursorX = cellColumn(cell);
    s.cursorY = cellRow(cell);
    s.cursorCell = cell;
    s.figureFacing = MoveDirection::DOWN;
    figureState().ropeAnchorX = -1;
}

// The start cell: random draws (row, then column) until one fits. A board whose inner cells
// rarely or never fit must not hold the level: after 100 draws the first fitting cell is taken,
// and when none fits, the first cell the figure may stand on.
int32_t chooseStartCell() {
    const BoardBlock& b = board();
    for (int32_t draw = 0; draw < LevelGenerator::MAX_CELL_DRAWS; ++draw) {
        const int32_t y = randomBelow(b.rows);
        const int32_t x = randomBelow(b.width);
        if (fitsStart(x, y)) return cellAt(x, y);
    }
    for (int32_t cell = 0; cell < boardCellCount(); ++cell)
        if (fitsStart(cellColumn(cell), cellRow(cell))) return cell;
    for (int32_t cell = 0; cell < boardCellCount(); ++cell)
        if (canHoldBonus(cell)) return cell;
    return 0;
}

void placeItemsOfTreasureDrop() {
    if (currentGameMode() != GameModes::ADVENTURE ||
        playRuleHooks().pendingEventKind() != AdventureEvents::TREASURE_DROP)
        return;
    goals().enabledBonusItems |= 1 << BonusItemKind::POINTS;
    for (int32_t i = 0; i < board().width; ++i)
        placeBonusItem(BonusItemKind::POINTS);
}

}  // namespace

bool startPuzzle() {
    const int32_t mode = currentGameMode();
    startNewBoard(inTutorial() ? 0 : playRuleHooks().modeLevel(mode));
    return true;
}

void startNewBoard(int32_t level) {
    setupLevel(level);
    resetRulesForNewBoard();
    placeStartCell();
    TutorialSteps::setTutorialMode(inTutorial());
    clearEffects();
    placeItemsOfTreasureDrop();
    computeTimeLimit();
    Experiences::clearForNewBoard();
    startTally();
}

void placeStartCell() {
    if (inTutorial()) {
        placeFigure(kTutorialStartX, kTutorialStartY, MoveDirection::DOWN, false);
    } else {
        putFigure(chooseStartCell());
    }
    figureState().moveDistance = 0;
    scanRays();
}
