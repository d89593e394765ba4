/*
 * Keeps a small fixed-size queue of popups in insertion order, timed in play frames: addPopup
 * appends and staggers, expirePopups drops old entries and closes the gaps, and clearPopups
 * empties it.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/play/PuzzleState.h"

ScorePopupState& scorePopups() {
    static ScorePopupState state;
    return state;
}

void addPopup(int32_t kind, int32_t value, int32_t cell) {
    ScorePopupState& popups = scorePopups();
    // With two popups already on the cell at frame 100, the new one starts at 108; in a full queue
    // the entry about to be overwritten counts too.
    int32_t sameCell = 0;
    for (int32_t i = 0; i < popups.popupCount; ++i)
        if (popups.popupCell[static_cast<size_t>(i)] == cell) ++sameCell;
    const auto slot = static_cast<size_t>(std::min(popups.popupCount, PopupTiming::SLOTS - 1));
    popups.popupCount = static_cast<int32_t>(slot) + 1;
    popups.popupStart[slot] = playTiming().playFrame + PopupTiming::SAME_CELL_GAP * sameCell;
    popups.popupKind[slot] = static_cast<int8_t>(kind);
    popups.popupCell[slot] = static_cast<int8_t>(cell);
    popups.popupValue[slot] = value;
    setCellBit(popups.popupCellMask, cell);
}

void expirePopups() {
    ScorePopupState& popups = scorePopups();
    const int32_t frame = playTiming().playFrame;
    int32_t i = 0;
    while (i < popups.popupCount) {
        // A start still ahead gives a negative age and is kept; a popup that starts at 108 goes at
        // frame 125.
        if (frame - popups.popupStart[static_cast<size_t>(i)] <= PopupTiming::LAST_FRAME) {
            ++i;
            continue;
        }
        // The parallel arrays must shift together; i then stays put, because the next entry to
        // test has moved into its slot.
        for (int32_t j = i; j + 1 < popups.popupCount; ++j) {
            const auto to = static_cast<size_t>(j);
            const auto from = static_cast<size_t>(j + 1);
            popups.popupStart[to] = popups.popupStart[from];
            popups.popupKind[to] = popups.popupKind[from];
            popups.popupCell[to] = popups.popupCell[from];
            popups.popupValue[to] = popups.popupValue[from];
        }
        popups.popupCount -= 1;
    }
}

void clearPopups() {
    ScorePopupState& popups = scorePopups();
    popups.popupCount = 0;
    clearCellBits(popups.popupCellMask);
}
