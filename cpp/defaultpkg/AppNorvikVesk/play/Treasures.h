// Wandering treasures: when the level allows them, a treasure now and then appears on a free cell
// and every treasure steps one cell at each move of the figure. The painter reads the last step of
// each treasure from two move records.
#pragma once

#include <array>
#include <cstdint>

// The cell a treasure stands on after the last step and the direction bit of that step (0: it did
// not move).
struct TreasureMoveRecord {
    int8_t cell = 0;
    int8_t direction = 0;
};

struct TreasureState {
    static constexpr int32_t RECORDS = 2;
    std::array<TreasureMoveRecord, RECORDS> records{};
    int32_t treasureMoveFrame = 0;  // playFrame of the last step
};

TreasureState& treasureState();

// At the end of every move: perhaps a new treasure, then every treasure steps.
void moveTreasures();
// The direction of the last step of the treasure now on the cell, 0 when none moved there.
int32_t treasureDirectionAt(int32_t cell);
// A cell a treasure may step onto: on the board, not the figure's, no hole, gate or empty cell,
// and no item of any kind.
bool treasureCanEnter(int32_t cell);
