// The board's sub-states over time: idle, waiting for input, moving the figure, the removal
// animation and the level-end fade. The sub-state and its entry stamps are in the board state
// block; the removal animation's per-frame values live here. The timing of each sub-state and the
// per-frame board update belong to the level lifecycle, which fills the board-update hook.
#pragma once

#include <array>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

// The removal animation and the level end as the painters see them; not stored, recomputed by the
// running sub-state.
struct RemovalState {
    static constexpr uint8_t NO_FLASH = 255;
    std::array<uint8_t, BOARD_CELL_LIMIT> cellFlash{};  // 0..127, or NO_FLASH
    int32_t removalPhase = -1;                          // 1 chain, 0 bonus clear, -1 finished
    bool scorePopupShown = false;
    int32_t scorePopupTime = -1;
    CellBitSet finalRemovalMask = 0;     // the cells the last removal of a finished level took
    bool figureCellCleared = false;      // the level ended while the figure's cell was being cleared
    int32_t previousSubStateFrames = 0;  // frames spent in the sub-state left last
};

RemovalState& removalState();

// Enters a sub-state (nothing when the board is in it already): the frames of the old one are
// noted and the entry is stamped. Entering input from another sub-state first tests whether the
// goal can still be reached.
void enterSubState(int32_t subState);
// Shows the points of the removed chain over its last cell (the time was added at the removal).
void showRemovalScore();
// The end of the removal animation: the chain and the bonus clear are done with, the rays are
// scanned again, and the board waits for input (or the level ends for want of a move).
void finishRemoval();

// The figure's animation kind (FigureAnimTable): the pose of a figure whose cell is cleared (in
// the input sub-state once the level ended so, in the removal while its cell is being cleared),
// the level won or failed during the fade, else the move by its distance: standing, a short move
// of 1 or 2 cells, a long move of 3 to 5 on the rope, and standing again for 6 or more.
int32_t figureAnimKind();
// Whether the board is in the sub-state (the painters' test of the stored sub-state).
bool isBoardSubState(int32_t subState);
// Where a cell stands in the removal: 0 in the bonus clear, 1 among the popped chain cells, -1
// otherwise.
int32_t removalStateOf(int32_t cell);
bool isRemovedOrPopped(int32_t cell);
// The cell was taken by the last removal of a finished level.
bool isInFinalRemoval(int32_t cell);
