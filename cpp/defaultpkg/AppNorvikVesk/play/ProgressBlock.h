// The fourth block of the game record: what the player has reached outside a single puzzle — the
// score, level and scenery variant of each of the three game slots, which slots hold a game that
// can be continued, and the state of the adventure (location, room, phase, offers, key gem board).
#pragma once

#include <array>
#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "runtime/lang/Array.h"

struct LocationUnlocksBlock;

struct ProgressBlock {
    static constexpr int32_t SIZE = 104;
    static constexpr int32_t SLOT_COUNT = 3;
    static constexpr int32_t ADVENTURE_SLOT = 2;
    static constexpr int32_t KEY_GEM_CELLS = 25;
    static constexpr int32_t SCENERY_VARIANTS = 3;
    static constexpr int32_t ADVENTURE_PHASES = 8;  // AdventurePhase 0..7
    static constexpr int32_t GOAL_TYPES = 8;
    static constexpr int32_t GEM_KINDS = 5;       // key gem kinds 1..5
    static constexpr int32_t EVENT_KINDS = 7;     // adventure event kinds 0..6; -1 none
    static constexpr uint8_t OPEN_SLOT = 0;       // a key gem cell waiting for its gem
    static constexpr uint8_t BLOCKED_CELL = 254;  // a failed room's cell
    static constexpr uint8_t EMPTY_CELL = 255;    // a cell not yet opened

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
    int32_t offerGemKindA = 1;
    int32_t offerGemKindB = 1;
    bool heroOnLeft = false;
    // Key gem cells are unsigned bytes: 0 open slot, 1..5 a gem kind, 254 blocked, 255 empty.
    std::array<uint8_t, KEY_GEM_CELLS> keyGemBoard{};
    int32_t openSlotPick = 0;
    int32_t keyGemCellCount = KeyGemSizes::CELLS_PER_LOCATION[0];
    int32_t adventureTreasure = 0;
    // Not stored: set when the adventure is completed for the first time.
    bool firstCompletion = false;

    // Clears game slot m (0..2): not in progress, score and level 0, a new random scenery variant;
    // the adventure slot also starts the adventure anew with only location 0 open.
    void resetModeSlot(int32_t m, LocationUnlocksBlock& unlocks);

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block in its stored layout. Every value is held to what the game stores there; one
    // outside is a fault of the record (RecordFaults) and reads as a value that selects nothing
    // missing: an out-of-range location, phase, room, scenery variant or offered goal type reads
    // as 0, an event kind as -1 (none), an offered gem kind as 1, an open slot pick the game
    // cannot have made as 0, a key gem cell that is no gem, open slot, blocked or empty cell as
    // empty, a score, level or treasure as the nearest in range; the board's cell count always
    // follows the location.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
