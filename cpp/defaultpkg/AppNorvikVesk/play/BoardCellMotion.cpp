/*
 * Works out, from the board state, the removal state and the layout, how far a cell's content is
 * shifted and which code it shows. cellPaintY adds up the shifts: the level-end drop, the pop-in
 * and the landing bob. The one value kept here is pressedLandingCell, which paintBoard sets after
 * its cell loop and cellPaintY reads in the next paint.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardCellMotion.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/BoardLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/BoardSubStates.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Chain.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace {

constexpr int32_t kOutOfSight = 768;
constexpr int32_t kNoRemovalFlash = 95;
constexpr int32_t kPopGapMs = 100;
constexpr int32_t kPopRiseMs = 400;
constexpr int32_t kPopDepth = 96;  // x (127 - progress) >> 7: 0 to 23 px

bool onBoard(int32_t cell) {
    return cell >= 0 && cell < BOARD_CELL_LIMIT;
}

}  // namespace

int32_t& pressedLandingCell() {
    static int32_t cell = -1;
    return cell;
}

int32_t cellPaintY(int32_t cell, int32_t top, bool removing, bool mark) {
    if (!onBoard(cell)) return top;
    int32_t y = boardLayout().cellY[static_cast<size_t>(cell)] + levelEndDropOffset(cell) + top;
    if (removing) y += popInOffset(removalState().cellFlash[static_cast<size_t>(cell)], cell);
    const int32_t pressed = pressedLandingCell();
    if (mark && (pressed == -1 || pressed == cell)) y += landingMarkBob();
    return y;
}

int32_t landingMarkBob() {
    const BoardStateBlock& s = boardState();
    const int32_t d = playTiming().playFrame - s.subStateFrame;
    // While moving, 2 * (d - 4) starts at -8, the same as -amplitude - 2 for amplitude 6, so the
    // mark sinks on from its floating height; min stops it at the cell.
    if (s.boardSubState == BoardSubState::MOVING)
        return std::min(0, mulSin(-32 * removalState().previousSubStateFrames, 6) + 2 * (d - 4));
    const int32_t amplitude = d <= 8 ? 8 : 6;
    return mulSin(-32 * d, amplitude) - amplitude - 2;
}

int32_t levelEndDropOffset(int32_t cell) {
    const BoardStateBlock& s = boardState();
    switch (s.boardSubState) {
        case BoardSubState::INPUT:
            return s.levelOver && isInFinalRemoval(cell) ? kOutOfSight : 0;
        case BoardSubState::LEVEL_END_FADE:
            if (isInFinalRemoval(cell)) return kOutOfSight;
            // The fade value is scaled by 768 / 128 = 6, so 64 gives 384 px. Negative values count
            // as 0.
            return (std::max<int32_t>(boardLayout().cellAnim[static_cast<size_t>(cell)], 0) * kOutOfSight) >>
                   7;
        default:
            return 0;
    }
}

int32_t popInOffset(int32_t flash, int32_t cell) {
    const int32_t f = static_cast<int8_t>(flash);  // "none" (255) reads as -1
    if (f <= kNoRemovalFlash) return 0;
    const int32_t state = removalStateOf(cell);
    if (state < 0) return 0;
    const BoardStateBlock& s = boardState();
    if (s.levelOver && isRemovedOrPopped(cell)) return kOutOfSight;
    int32_t progress = f;
    if (state == 1) {
        const RemovalState& removal = removalState();
        if (!removal.scorePopupShown) return kOutOfSight;
        // Chain index 2 is due at 200 ms; at t = 400 its progress is 200 * 128 / 400 = 64, which
        // leaves the piece 63 * 96 >> 7 = 47 px low.
        const int32_t due = kPopGapMs * s.chainIndexOfCell[static_cast<size_t>(cell)];
        const int32_t t = removal.scorePopupTime;
        if (t < due) return kOutOfSight;
        // The cap at 127 keeps a finished piece from rising above its cell.
        progress = t >= due + kPopRiseMs ? 127 : (t - due) * 128 / kPopRiseMs;
    }
    return (127 - progress) * kPopDepth >> 7;
}

int32_t removalShownCode(int32_t code, int32_t cell) {
    if (!onBoard(cell)) return code;
    const int32_t f = removalState().cellFlash[static_cast<size_t>(cell)];
    if (f > kNoRemovalFlash) return code;
    const BoardStateBlock& s = boardState();
    const int32_t state = removalStateOf(cell);
    // The minus sign tells paintCell that the piece is a removed one; it negates the code back
    // before drawing.
    if (state == 0) return -s.boardBeforeClear[static_cast<size_t>(cell)];
    if (state == 1 || isInChain(cell)) {
        const int32_t index = s.chainIndexOfCell[static_cast<size_t>(cell)];
        if (index >= 0 && index < BOARD_CELL_LIMIT) return -s.chainCodes[static_cast<size_t>(index)];
    }
    return code;
}
