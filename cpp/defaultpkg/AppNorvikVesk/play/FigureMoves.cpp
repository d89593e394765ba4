/*
 * Turns the direction the player asks for into a slide of the figure. scanRays stores one landing
 * per direction in the board state, handleBoardInput chooses a direction and checks it against
 * them, and moveCursor adds the cell being left to the chain, places the figure and enters the
 * moving sub-state. The landings depend on the figure's cell and on the chain, so they must be
 * scanned again after a move before they are used for the next one.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/FigureMoves.h"

#include <bit>
#include <cstdlib>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PlayRuleHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Treasures.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

namespace {

constexpr int32_t kDirectionCount = 4;
// Key-state mode whose direction bits are the MoveDirection bits.
constexpr int32_t kMoveDirectionMode = 2;
// A move of this many cells or more counts for the long-move experience.
constexpr int32_t kLongMoveCells = 5;
constexpr int32_t kLongMoveEvent = 9;

// The direction index (0 up, 1 right, 2 down, 3 left) of a single direction bit, -1 otherwise.
int32_t directionIndex(int32_t bit) {
    // Bit 4 gives index 2. Two directions at once, such as 1 + 2 = 3, give -1, which callers treat
    // as no landing.
    if (bit <= 0 || bit > MoveDirection::LEFT || !std::has_single_bit(static_cast<uint32_t>(bit))) return -1;
    return std::countr_zero(static_cast<uint32_t>(bit));
}

// A free landing: landable, a relic only when it may join, no wandering treasure, not in the chain.
bool isFreeLanding(int32_t cell) {
    const int32_t code = cellCode(cell);
    if (codeInSet(CellCode::NOT_LANDABLE, code)) return false;
    if (isRelicCode(code) && !relicFits(code)) return false;
    return !hasTreasure(cell) && !isInChain(cell);
}

// The landing along one ray: the nearest cell that continues the chain, else the nearest free one.
int32_t scanRay(int32_t bit, bool startsOnRelic) {
    int32_t chainCandidate = -1;
    int32_t freeCandidate = -1;
    for (int32_t p = neighbourCell(boardState().cursorCell, bit); p >= 0; p = neighbourCell(p, bit)) {
        // From a relic, no other relic is accepted as a landing of either sort, though the ray
        // still passes over it.
        const bool ok = !(isRelicCode(cellCode(p)) && startsOnRelic);
        if (chainCandidate == -1 && ok && canExtendChain(p)) chainCandidate = p;
        if (freeCandidate == -1 && ok && isFreeLanding(p)) freeCandidate = p;
        // Tested after the candidates, so the cell that stops the ray is itself examined first.
        if (cellCode(p) == CellCode::CLOSED_GATE || hasTreasure(p)) break;
    }
    // With a free cell two steps away and a chain cell four steps away, the figure goes to the
    // fourth; the free one serves only when the ray has no chain cell.
    return chainCandidate != -1 ? chainCandidate : freeCandidate;
}

}  // namespace

FigureState& figureState() {
    static FigureState state;
    return state;
}

void handleBoardInput() {
    const BoardStateBlock& s = boardState();
    if (s.levelOver) {
        // The fade is requested only while it is not yet the current sub-state, so calls during
        // the fade do not start it again.
        if (s.boardSubState != BoardSubState::LEVEL_END_FADE) playRuleHooks().startLevelEndFade();
        return;
    }
    FigureState& figure = figureState();
    int32_t direction;
    // A touch comes before the carried direction, and both come before the keys. The first two are
    // used up when taken, so each asks for one move at most; a touch leaves the carried direction
    // for a later call.
    if (figure.pointerDirection != 0) {
        direction = figure.pointerDirection;
        figure.pointerDirection = 0;
    } else if (figure.carriedDirection != -1) {
        direction = figure.carriedDirection;
        figure.carriedDirection = -1;
    } else {
        direction = KeyState::directionBits(kMoveDirectionMode);
    }
    // If the sub-state began at frame 100, the same direction is ignored up to frame 103 and
    // accepted from 104. A different direction passes at once.
    const bool repeated =
        direction == figure.lastDirection && playTiming().playFrame - s.subStateFrame <= REPEAT_GUARD_FRAMES;
    // Stored even when no move follows, so a frame without a direction ends the guard for the next
    // press.
    figure.lastDirection = direction;
    if (repeated) return;
    if (hasLanding(direction)) moveCursor(direction);
}

void moveCursor(int32_t bit) {
    BoardStateBlock& s = boardState();
    s.moveCount += 1;
    // The chain is tested and extended with the cell being left, before placeFigure changes
    // cursorCell. placeFigure then judges the landing against the chain that already holds this
    // cell.
    const bool added = canExtendChain(s.cursorCell);
    if (added) {
        addToChain(s.cursorCell);
        chainState().chainAddTime = playClockTime();
    }
    placeFigure(landingX(bit), landingY(bit), bit, added);
    // Valid only after placeFigure, which computes it for this move.
    const int32_t distance = figureState().moveDistance;
    if (!inTutorial() && distance >= kLongMoveCells)
        playRuleHooks().recordExperienceEvent(kLongMoveEvent, distance);
    if (s.boardSubState != BoardSubState::MOVING) enterSubState(BoardSubState::MOVING);
    moveTreasures();
}

void placeFigure(int32_t x, int32_t y, int32_t facing, bool afterAdd) {
    BoardStateBlock& s = boardState();
    FigureState& figure = figureState();
    const int32_t oldX = s.cursorX;
    const int32_t oldY = s.cursorY;
    s.previousCell = cellAt(oldX, oldY);
    s.cursorX = x;
    s.cursorY = y;
    s.cursorCell = cellAt(x, y);
    // A slide runs along one axis, so the axis that changed gives the length: from x 2 to x 7 it
    // is 5.
    figure.moveDistance = x != oldX ? std::abs(x - oldX) : std::abs(y - oldY);
    // Without an addition the flag keeps its earlier value.
    if (afterAdd) s.landingEndsChain = !canExtendChain(s.cursorCell);
    figure.ropeAnchorX = -1;
    s.figureFacing = facing;
}

void scanRays() {
    BoardStateBlock& s = boardState();
    const bool startsOnRelic = isRelicCode(cellCode(s.cursorCell));
    // setLanding only adds bits to the mask, so the marks of the previous position have to go
    // first.
    clearCellBits(s.landingMask);
    for (int32_t d = 0; d < kDirectionCount; ++d) {
        const int32_t bit = 1 << d;
        setLanding(bit, scanRay(bit, startsOnRelic));
    }
}

int32_t landingX(int32_t bit) {
    const int32_t d = directionIndex(bit);
    return d < 0 ? -1 : boardState().landingCells[static_cast<size_t>(d)][0];
}

int32_t landingY(int32_t bit) {
    const int32_t d = directionIndex(bit);
    return d < 0 ? -1 : boardState().landingCells[static_cast<size_t>(d)][1];
}

int32_t landingCell(int32_t bit) {
    return hasLanding(bit) ? cellAt(landingX(bit), landingY(bit)) : -1;
}

void setLanding(int32_t bit, int32_t cell) {
    const int32_t d = directionIndex(bit);
    if (d < 0) return;
    BoardStateBlock& s = boardState();
    auto& landing = s.landingCells[static_cast<size_t>(d)];
    if (cell < 0) {
        // Both coordinates become -1 together, which is why hasLanding needs to look at x alone.
        landing = {-1, -1};
        return;
    }
    landing = {cellColumn(cell), cellRow(cell)};
    setCellBit(s.landingMask, cell);
}

bool hasLanding(int32_t bits) {
    return directionIndex(bits) >= 0 && landingX(bits) >= 0;
}

bool hasAnyLanding() {
    // Asks for one bit at a time, since hasLanding answers false for a combination of directions.
    for (int32_t d = 0; d < kDirectionCount; ++d)
        if (hasLanding(1 << d)) return true;
    return false;
}
