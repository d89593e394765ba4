// The short-lived numbers and labels that rise over a board cell after points, time or a bonus
// were won: at most five, each living 17 play frames; popups on one cell start 4 frames apart so
// that they do not cover each other. They live with the level and are not saved.
#pragma once

#include <array>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/play/CellBits.h"

namespace PopupKind {
inline constexpr int32_t POINTS = 0;   // value: points
inline constexpr int32_t SECONDS = 1;  // value: seconds of level time
inline constexpr int32_t LABEL = 2;    // value: a text id
}  // namespace PopupKind

namespace PopupTiming {
inline constexpr int32_t SLOTS = 5;
inline constexpr int32_t LAST_FRAME = 16;  // removed once older than this
inline constexpr int32_t SAME_CELL_GAP = 4;
}  // namespace PopupTiming

struct ScorePopupState {
    std::array<int32_t, PopupTiming::SLOTS> popupStart{};  // playFrame at which it starts to show
    std::array<int8_t, PopupTiming::SLOTS> popupKind{};
    std::array<int8_t, PopupTiming::SLOTS> popupCell{};
    std::array<int32_t, PopupTiming::SLOTS> popupValue{};
    int32_t popupCount = 0;
    // Cells that received a popup since the mask was last cleared.
    CellBitSet popupCellMask = 0;
};

ScorePopupState& scorePopups();

// Adds a popup over a cell; a full queue overwrites its last entry.
void addPopup(int32_t kind, int32_t value, int32_t cell);
// Per frame: removes the popups that have lived their time.
void expirePopups();
// Empties the popups and their cell mask.
void clearPopups();
