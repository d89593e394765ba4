// The fourth block of the game record: what the player has reached outside a single puzzle — the
// score, level and scenery variant of each of the three game slots, which slots hold a game that
// can be continued, and the state of the adventure (location, room, phase, offers, key gem board).
#pragma once

#include <array>
#include <cstdint>

#include "runtime/lang/Array.h"

struct LocationUnlocksBlock;

struct ProgressBlock {
    static constexpr int32_t SIZE = 104;
    static constexpr int32_t SLOT_COUNT = 3;
    static constexpr int32_t ADVENTURE_SLOT = 2;
    static constexpr int32_t KEY_GEM_CELLS = 25;
    static constexpr int32_t SCENERY_VARIANTS = 3;

    bool freshProgress = false;  // the game-data-initialised flag
    int32_t modesInProgress = 0;
    std::array<int32_t, SLOT_COUNT> modeScores{};
    std::array<int32_t, SLOT_COUNT> modeLevels{};
    std::array<int8_t, SLOT_COUNT> modeSceneryVariants{};
    bool newAdventure = false;
    int32_t currentLocation = 0;
    int32_t currentRoom = 0;
    bool adventureCompletedOnce = false;
    int32_t adventurePhase = 0;
    int32_t pendingEventKind = -1;
    int32_t offerGoalTypeA = 0;
    int32_t offerGoalTypeB = 0;
    int32_t offerGemKindA = 0;
    int32_t offerGemKindB = 0;
    bool heroOnLeft = false;
    // Key gem cells as unsigned bytes: gem kinds 1..5, 0 the open slot, 254 blocked, 255 empty.
    std::array<uint8_t, KEY_GEM_CELLS> keyGemBoard{};
    int32_t openSlotPick = 0;
    int32_t keyGemCellCount = 0;
    int32_t adventureTreasure = 0;
    // Not stored: set when the adventure is completed for the first time.
    bool firstCompletion = false;

    // Clears game slot m (0..2): not in progress, score and level 0, a new random scenery variant;
    // the adventure slot also starts the adventure anew with only location 0 open.
    void resetModeSlot(int32_t m, LocationUnlocksBlock& unlocks);

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; the current location is kept inside 0..2 so that a damaged save cannot
    // select a location that does not exist.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
