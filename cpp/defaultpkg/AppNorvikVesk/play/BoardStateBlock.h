// The first block of a puzzle record: the running board's state between frames — bonus items,
// the removal in progress, the chain, the cursor and landings, pending refills and the sub-state.
// Cell masks are 64-bit, stored as two ints (cells 0..31 first).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/Array.h"

struct BoardStateBlock {
    static constexpr int32_t SIZE = 469;
    static constexpr int32_t CELL_COUNT = 36;
    static constexpr int32_t BONUS_KINDS = 5;
    static constexpr int32_t COLOURS = 4;
    static constexpr int32_t DIRECTIONS = 4;
    static constexpr int32_t REFILL_SLOTS = 18;
    static constexpr int32_t LAST_SUB_STATE = 4;  // sub-states 0..4
    static constexpr int32_t MOST_TREASURES = 2;  // wandering treasures on a board at once

    int32_t removedTotal = 0;
    uint64_t bonusMask = 0;
    std::array<uint64_t, BONUS_KINDS> bonusKindMask{};
    int32_t removalKind = 0;
    int32_t removalCount = 0;
    uint64_t removalMask = 0;
    std::array<int32_t, COLOURS> clearedPerColour{};
    std::array<int8_t, CELL_COUNT> boardBeforeClear{};
    int32_t maxTreasures = 0;
    int32_t lastTreasureMove = 0;
    int32_t boardSubState = 0;
    int32_t subStateTime = 0;
    int32_t subStateFrame = 0;
    bool levelOver = false;
    bool levelWon = false;
    int32_t lastPoints = 0;
    bool lastAllOfColour = false;
    std::array<int8_t, CELL_COUNT> chainCodes{};
    std::array<int8_t, CELL_COUNT> chainCells{};
    std::array<int8_t, CELL_COUNT> chainIndexOfCell{};
    uint64_t chainMask = 0;
    int32_t chainLength = 0;
    int8_t chainColour = 0;
    int32_t chainColourCount = 0;
    bool chainHasRelic = false;
    int32_t chainJokerCount = 0;
    int32_t poppedCount = 0;
    int32_t removingLength = 0;
    uint64_t poppedMask = 0;
    int32_t popStep = 0;
    bool landingEndsChain = false;
    int32_t scoredRemovals = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t cursorCell = 0;
    std::array<std::array<int32_t, 2>, DIRECTIONS> landingCells{};  // (x, y): up, right, down, left
    uint64_t landingMask = 0;
    int32_t previousCell = 0;
    int32_t figureFacing = 0;
    int32_t moveCount = 0;
    bool chainScored = false;
    int32_t pendingRefillCount = 0;
    std::array<int8_t, REFILL_SLOTS> pendingRefillCells{};
    std::array<int32_t, REFILL_SLOTS> pendingRefillDue{};
    int32_t playableCells = 0;
    int32_t jokerThreshold = 0;

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block. Every value is held to what the rules store there: one outside is a fault of
    // the record (RecordFaults) and reads as a value in range. So the counts that index the chain,
    // pop and refill tables, the cursor and the landings stay inside their tables, cell masks hold
    // board cells only, cell codes outside 0..19 read as no cell and no counter can overflow.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
