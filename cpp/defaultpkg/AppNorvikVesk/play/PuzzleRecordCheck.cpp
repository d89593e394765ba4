/*
 * Tests whether the separately stored parts of a puzzle agree with each other. The checks run from
 * the board to the figure, the chain and then the counts, and the first mismatch ends the search
 * with its sentence part. They rely on the block readers having put each field in range, which is
 * why many comparisons test only the upper side. Nothing in the record is changed.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleRecordCheck.h"

#include <bit>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CellCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"

namespace PuzzleRecordCheck {

namespace {

using Problem = std::optional<std::string>;

// One bit for each cell in use: a 5 x 5 board gives 2^25 - 1, bits 0..24. A full 6 x 6 board
// shifts by 36, so the set type has to be wider than that.
CellBitSet cellsOf(const BoardBlock& board) {
    return (CellBitSet{1} << (board.width * board.rows)) - 1;
}

bool onBoard(const BoardBlock& board, int32_t cell) {
    return cell >= 0 && cell < board.width * board.rows;
}

// The array has a fixed size, so a smaller board leaves cells behind its last one; these have to
// be empty.
Problem checkBoard(const BoardBlock& board) {
    for (int32_t cell = board.width * board.rows; cell < BoardBlock::CELL_COUNT; ++cell)
        if (board.cells[static_cast<size_t>(cell)] != CellCode::NONE)
            return "a cell outside the board holds a piece";
    return std::nullopt;
}

Problem checkFigure(const BoardStateBlock& s, const BoardBlock& board) {
    if (s.cursorX >= board.width || s.cursorY >= board.rows) return "the figure stands outside the board";
    // The position is stored twice and both forms must agree: on a board of width 5, column 2 and
    // row 3 mean cell 17. Passing this also makes the cell a valid index for the lookup that
    // follows.
    if (s.cursorCell != s.cursorX + s.cursorY * board.width) return "the figure's cell and position differ";
    // Every cell of the board's shape may carry the figure, even one cleared under it (a hole or a
    // closed gate); a cell outside the shape never does.
    if (board.cells[static_cast<size_t>(s.cursorCell)] == CellCode::NONE)
        return "the figure stands on a cell outside the board's shape";
    if (s.previousCell != -1 && !onBoard(board, s.previousCell))
        return "the figure came from outside the board";
    for (const auto& landing : s.landingCells) {
        // A -1 in either coordinate marks the entry as unused, so its other coordinate is not
        // looked at.
        const bool none = landing[0] == -1 || landing[1] == -1;
        if (!none && (landing[0] >= board.width || landing[1] >= board.rows))
            return "a landing cell lies outside the board";
    }
    return std::nullopt;
}

// The chain is stored three ways: the cells in order, each cell's place in that order, and a mask.
// Cells 7 and 8 in that order need places 0 and 1 and the mask 128 + 256 = 384.
Problem checkChain(const BoardStateBlock& s, const BoardBlock& board) {
    CellBitSet seen = 0;
    for (int32_t i = 0; i < s.chainLength; ++i) {
        const int32_t cell = s.chainCells[static_cast<size_t>(i)];
        // Has to come before the shifts and the place lookup below, which use the cell as bit
        // number and index.
        if (!onBoard(board, cell)) return "a chain cell lies outside the board";
        if ((seen >> cell & 1u) != 0) return "a cell is twice in the chain";
        seen |= CellBitSet{1} << cell;
        if (s.chainIndexOfCell[static_cast<size_t>(cell)] != i)
            return "the chain's cells and their places differ";
    }
    // Compared after the walk, so a mask bit without a chain cell is caught as well as a chain
    // cell missing from the mask.
    if (seen != s.chainMask) return "the chain's cells and its mask differ";
    // The counts are nested: popped pieces are at most those being removed, and these at most the
    // chain's length. With a chain of 4, removing 3 and popping 2 passes.
    if (s.chainColourCount > s.chainLength || s.chainJokerCount > s.chainLength ||
        s.removingLength > s.chainLength || s.poppedCount > s.removingLength)
        return "the chain's counts exceed its length";
    if ((s.poppedMask & ~s.chainMask) != 0) return "a popped piece is not in the chain";
    return std::nullopt;
}

Problem checkCounts(const PuzzleRecord& record) {
    const BoardStateBlock& s = record.boardState;
    const BoardBlock& board = record.board;
    const int32_t cells = board.width * board.rows;
    const CellBitSet boardCells = cellsOf(board);
    for (CellBitSet mask : {s.bonusMask, s.removalMask, s.chainMask, s.poppedMask, s.landingMask})
        if ((mask & ~boardCells) != 0) return "a set of cells reaches outside the board";
    // Each kind's mask has to be a part of the mask of all bonus items.
    for (CellBitSet mask : s.bonusKindMask)
        if ((mask & ~s.bonusMask) != 0) return "a bonus item lies where the board has none";
    if (s.removalCount > cells || s.playableCells > cells || s.jokerThreshold > s.playableCells)
        return "a count of cells exceeds the board";
    // Only the first pendingRefillCount entries are in use; what stands behind them is not
    // checked.
    for (int32_t i = 0; i < s.pendingRefillCount; ++i)
        if (!onBoard(board, s.pendingRefillCells[static_cast<size_t>(i)]))
            return "a hole to refill lies outside the board";
    if (s.lastTreasureMove > s.moveCount) return "the last treasure came after the last move";
    const GoalBlock& goal = record.goal;
    // At least one colour is required, and a target must be among them: with 4 colours, target 4
    // passes and 5 fails.
    if (goal.colourCount < 1 || goal.targetColour > goal.colourCount)
        return "the level has no colours it plays with";
    const PlayTimingBlock& timing = record.timing;
    if (timing.timeLeft > timing.timeLimit) return "the time left exceeds the level's limit";
    return std::nullopt;
}

}  // namespace

bool isBlank(const PuzzleRecord& record) {
    return record.board.rows == 0;
}

std::optional<std::string> findInconsistency(const PuzzleRecord& record, bool levelNeeded) {
    if (!levelNeeded) return std::nullopt;
    // Asked before the other checks, so a board that was never set up gets this answer and not a
    // complaint about its figure.
    if (isBlank(record)) return std::string("it holds no level");
    const BoardBlock& board = record.board;
    if (Problem problem = checkBoard(board)) return problem;
    if (Problem problem = checkFigure(record.boardState, board)) return problem;
    if (Problem problem = checkChain(record.boardState, board)) return problem;
    return checkCounts(record);
}

// For the adventure the answer comes from the phase in the save record as it stands at the call,
// not from the puzzle record. The tutorial gives false.
bool resumesLevel(int32_t gameMode) {
    if (gameMode == GameModes::CLASSIC || gameMode == GameModes::CHALLENGE) return true;
    return gameMode == GameModes::ADVENTURE &&
           saveRecord().progress.adventurePhase == AdventureProgress::Phase::PUZZLE_STARTED;
}

}  // namespace PuzzleRecordCheck
