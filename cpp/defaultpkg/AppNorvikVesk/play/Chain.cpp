/*
 * Decides which cells may join the chain and keeps its stored form: codes and cells in joining
 * order, the index of each cell, a mask and running counts. addToChain updates all of these
 * together but does not repeat the joining rules, so callers ask canExtendChain first. clearChain
 * starts the next chain.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/BonusItems.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleBoard.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

namespace {

// A relic of rank r (code 6 + r) needs the chain to reach r + 2 pieces with it.
constexpr int32_t kRelicRankSlack = 3;

}  // namespace

ChainState& chainState() {
    static ChainState state;
    return state;
}

bool relicFits(int32_t code) {
    const BoardStateBlock& s = boardState();
    // Code 8 is let in from a chain length of 4, since 4 + 1 >= 8 - 3; code 12 needs a length of
    // 8.
    return !s.chainHasRelic && isRelicCode(code) && s.chainLength + 1 >= code - kRelicRankSlack;
}

bool isInChain(int32_t cell) {
    return testCellBit(boardState().chainMask, cell);
}

bool canExtendChain(int32_t cell) {
    if (!isBoardCell(cell)) return false;
    const int32_t code = cellCode(cell);
    if (codeInSet(CellCode::NOT_CHAINABLE, code) || isInChain(cell) || hasTreasure(cell)) return false;
    const BoardStateBlock& s = boardState();
    const int32_t length = s.chainLength;
    const int32_t figureCode = cellCode(s.cursorCell);
    const int32_t colour = s.chainColour;
    // An empty chain starts with a piece equal to the one under the figure, even a relic that
    // relicFits would refuse.
    if (length == 0 && code == figureCode) return true;
    if (colour == code) return true;
    if (code == CellCode::JOKER && !isSpecialCode(figureCode)) return true;
    // A chain without a colour, such as one of jokers only, is open to a new colour while the
    // figure stands on a colour.
    if (colour == -1 && length > 0 && isColourCode(figureCode)) return true;
    return relicFits(code);
}

void addToChain(int32_t cell) {
    BoardStateBlock& s = boardState();
    if (s.chainLength >= BOARD_CELL_LIMIT || cell < 0 || cell >= BOARD_CELL_LIMIT) return;
    const int32_t code = cellCode(cell);
    // Set before the count below, so the piece that gives the chain its colour is counted too.
    if (s.chainColour == -1 && isColourCode(code)) s.chainColour = static_cast<int8_t>(code);
    if (code == s.chainColour) s.chainColourCount += 1;
    if (isRelicCode(code)) {
        s.chainHasRelic = true;
    } else if (code == CellCode::JOKER) {
        s.chainJokerCount += 1;
    }
    // The old length is the free slot: the third piece goes to index 2 and the length becomes 3.
    const auto i = static_cast<size_t>(s.chainLength);
    s.chainCodes[i] = static_cast<int8_t>(code);
    s.chainCells[i] = static_cast<int8_t>(cell);
    s.chainIndexOfCell[static_cast<size_t>(cell)] = static_cast<int8_t>(i);
    setCellBit(s.chainMask, cell);
    s.chainLength += 1;
}

void clearChain() {
    BoardStateBlock& s = boardState();
    s.lastPoints = 0;
    s.lastAllOfColour = false;
    // The arrays keep their old entries, so they may be read only below chainLength, and
    // chainIndexOfCell only for cells in chainMask.
    s.chainLength = 0;
    clearCellBits(s.chainMask);
    s.chainColour = -1;
    s.chainColourCount = 0;
    s.chainHasRelic = false;
    s.chainJokerCount = 0;
    s.poppedCount = 0;
    s.removingLength = 0;
    clearCellBits(s.poppedMask);
    s.popStep = 0;
    s.landingEndsChain = false;
}

bool isChainOffTarget() {
    const int32_t colour = boardState().chainColour;
    // Without this test a chain of no colour would differ from the target and count as off target
    // under ONLY_COLOUR.
    if (colour == -1) return false;
    switch (goals().goalType) {
        case GoalType::AVOID_COLOUR:
            return colour == goals().targetColour;
        case GoalType::ONLY_COLOUR:
            return colour != goals().targetColour;
        default:
            return false;
    }
}
