/*
 * Turns a level number into a playable board by reading table cells, drawing the values the table
 * leaves open and clamping them to what the grid holds. setupLevel drives the other functions,
 * which pass their results on mainly through the shared goal and board blocks. The order matters:
 * the goal type influences which layout is chosen, and the target is computed from the board and
 * layout that result. Relic goals also write pieces onto the board, so they need it filled first.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGenerator.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelTables.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PickGoalType.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Scenery.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

using namespace LevelGenerator;

namespace {

// Boards wider than this with more rows than that may have a wandering treasure.
constexpr int32_t kTreasureMinWidth = 6;
constexpr int32_t kTreasureMinRows = 5;
// Cells beyond this many give more relics, six cells a relic.
constexpr int32_t kRelicFreeCells = 16;

// Level arithmetic in 64 bits, so that a stored level of any size cannot overflow it, held to the
// most a count or target reaches.
int32_t capped(int64_t value) {
    // Clamping comes before the narrowing cast, so a huge value becomes the maximum instead of
    // wrapping, and a negative one becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, MAX_COUNT));
}

// The target of the goals that count removed pieces: percent of the cells, the level raising it up
// to a cap.
int32_t shareOfCells(int32_t width, int32_t rows, int64_t level, int64_t base, int64_t most) {
    // The 64-bit percentage makes the whole product 64-bit. With 6 x 6 cells, level 10, base 51
    // and cap 70 the share is 61 percent: 36 * 61 / 100 gives 21.
    return capped(width * std::min(level + base, most) * rows / 100);
}

bool fitsRelic(int32_t cell) {
    const int32_t code = cellCode(cell);
    return cell != boardState().cursorCell && !isRelicCode(code) && code != CellCode::HOLE &&
           code != CellCode::NONE;
}

// Goal type 7: relic pieces of consecutive codes ending at 12 at most, on random cells. When the
// board has room for fewer, the goal is the relics placed.
void placeRelics(int32_t relics) {
    GoalBlock& goal = goals();
    const int32_t cells = boardCellCount();
    // A larger board without a flagged layout starts at a later relic code: 36 cells give (36 -
    // 16) / 10 = 2, so the first piece is FIRST_RELIC + 2. Boards of fewer than 26 cells skip
    // none.
    const int32_t skipped = LevelLayouts::isLayoutFlagged() ? 0 : std::max((cells - kRelicFreeCells) / 10, 0);
    int32_t placed = 0;
    for (; placed < relics; ++placed) {
        const int32_t cell = randomRelicCell();
        if (cell < 0) break;
        // Once the codes reach LAST_RELIC, further relics repeat it. Each placed relic also stops
        // its cell from fitting the next draw.
        setCellCode(cell, std::min(CellCode::FIRST_RELIC + skipped + placed, CellCode::LAST_RELIC));
    }
    // The target counts what was really placed, so a crowded board cannot ask for relics that are
    // not there.
    goal.goalTarget = placed;
}

}  // namespace

int32_t levelBoardWidth(int32_t level) {
    int32_t width = levelTableCell(level, LevelTable::WIDTH_COLUMN);
    if (width == LevelTable::DRAWN) width = 5 + randomBelow(2);
    return std::clamp(width, MIN_WIDTH, MAX_WIDTH);
}

int32_t levelBoardRows(int32_t level, int32_t width) {
    int32_t rows = levelTableCell(level, LevelTable::ROWS_COLUMN);
    if (rows == LevelTable::DRAWN) rows = randomBelow(2) + (width == 6 ? 5 : 4);
    return std::clamp(rows, MIN_ROWS, MAX_ROWS);
}

int32_t levelColourCount(int32_t level) {
    return std::clamp(levelTableCell(level, LevelTable::COLOURS_COLUMN), MIN_COLOURS, MAX_COLOURS);
}

void setLevelCounts(int32_t level, int32_t width, int32_t rows) {
    GoalBlock& goal = goals();
    goal.colourCount = levelColourCount(level);
    const int32_t pieces = levelTableCell(level, LevelTable::PIECES_COLUMN);
    // The division applies to the cell count alone: level 0 on 6 x 6 cells gives 0 + 36 / 9 + 2 =
    // 6 pieces.
    goal.piecesPerColour =
        pieces == LevelTable::DRAWN ? capped(int64_t{level} + width * rows / 9 + 2) : capped(pieces);
    goal.colourCounters = {};
}

int32_t enabledBonusItemMask(int32_t level, int32_t width, int32_t rows) {
    int32_t mask = 0;
    for (int32_t kind = BonusItemKind::COUNT - 1; kind >= 0; --kind) {
        if (kind == BonusItemKind::TREASURE && !(width >= kTreasureMinWidth && rows >= kTreasureMinRows))
            continue;
        // The level counts from 0 and the table from 1, hence the - 1: a table value of 5 enables
        // the kind from level 4 on. The subtraction is done in 64 bits.
        if (int64_t{level} >= int64_t{gameDataCell(LEVEL_FLAGS_TABLE, kind, 0)} - 1) mask |= 1 << kind;
    }
    return mask;
}

void chooseGoalType() {
    int32_t type;
    if (currentGameMode() == GameModes::ADVENTURE) {
        const ProgressBlock& progress = saveRecord().progress;
        type = progress.heroOnLeft ? progress.offerGoalTypeA : progress.offerGoalTypeB;
    } else {
        type = pickGoalType();
    }
    // Taken after the normal choice, so that choice is made even when a forced type replaces it.
    const int32_t forced = takeForcedGoalType();
    goals().goalType = forced != CheatCodes::NONE ? forced : type;
}

void computeGoalTarget(int32_t level) {
    GoalBlock& goal = goals();
    // Everything the previous level left in these fields is cleared first, because goal types
    // without a case below keep the zeros.
    goal.targetColour = 0;
    goal.goalTarget = 0;
    goal.coloursGoneMask = 0;
    goal.goalProgress = 0;
    const int32_t w = board().width;
    const int32_t h = board().rows;
    const int64_t n = level;
    const int32_t colours = goal.colourCount;
    const int32_t pieces = goal.piecesPerColour;
    const bool flagged = LevelLayouts::isLayoutFlagged();
    switch (goal.goalType) {
        case GoalType::LONG_CHAIN:
            // The target grows with the rows and the level, not the width: 6 rows at level 10
            // without a flagged layout give 6 * 31 * 5 / 100 = 9 pieces.
            goal.goalTarget = capped(h * (n + (flagged ? 17 : 21)) * 5 / 100);
            break;
        case GoalType::HOLES:
            goal.goalTarget = shareOfCells(w, h, n, 51, 70);
            break;
        case GoalType::WALLS:
            goal.goalTarget = shareOfCells(w, h, n, 36, 60);
            break;
        case GoalType::MARKERS:
            goal.goalTarget = flagged ? shareOfCells(w, h, n, 46, 59) : shareOfCells(w, h, n, 38, 51);
            break;
        case GoalType::AVOID_COLOUR:
            // The target is a share of all the pieces to collect: 4 colours of 10 pieces give 24
            // here and 16 for the single-colour goal below.
            goal.goalTarget = capped(int64_t{colours} * pieces * 60 / 100);
            goal.targetColour = randomBelow(colours) + 1;
            break;
        case GoalType::ONLY_COLOUR:
            goal.goalTarget = capped(int64_t{colours} * pieces * 40 / 100);
            goal.targetColour = randomBelow(colours) + 1;
            break;
        case GoalType::RELICS:
            // Two relics, plus one for every six cells beyond 16: a 36-cell board asks for 20 / 6
            // + 2 = 5.
            placeRelics(capped((w * h - kRelicFreeCells) / 6 + 2));
            break;
        default:
            break;
    }
}

int32_t randomRelicCell() {
    const int32_t cells = boardCellCount();
    for (int32_t draw = 0; draw < MAX_CELL_DRAWS; ++draw) {
        const int32_t cell = randomBelow(cells);
        if (fitsRelic(cell)) return cell;
    }
    // The sweep finds a fitting cell whenever one exists, so -1 really means the board has no
    // room, and the search ends even on a full board.
    for (int32_t cell = 0; cell < cells; ++cell)
        if (fitsRelic(cell)) return cell;
    return -1;
}

void setupLevel(int32_t level) {
    const int32_t width = levelBoardWidth(level);
    const int32_t rows = levelBoardRows(level, width);
    setLevelCounts(level, width, rows);
    goals().enabledBonusItems = enabledBonusItemMask(level, width, rows);
    chooseGoalType();
    // The layout clears and refills the cells, so computing the target before it would wipe out
    // the placed relics. It also needs the goal type, which can rule out flagged layouts.
    LevelLayouts::chooseLayout(level, width, rows);
    computeGoalTarget(level);
    rollScenery();
    playRuleHooks().resetBackgroundCache();
}
