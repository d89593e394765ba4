// The sixth block of the game record: which goal explanations, hint screens and adventure hints
// the player has already seen, and whether adventure hints are wanted.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct TutorialBlock {
    static constexpr int32_t SIZE = 13;
    // The bits each mask may hold: goal types 0..7, hint screens 0..12, adventure hints 0..3.
    static constexpr int32_t GOAL_TYPES = 8;
    static constexpr int32_t HINT_SCREENS = 13;
    static constexpr int32_t ADVENTURE_HINTS = 4;

    int32_t seenGoalHelp = 0;     // bit t: the explanation of goal type t was shown
    int32_t seenHintScreens = 0;  // bit h: hint screen h was shown
    bool adventureHintsOn = false;
    int32_t seenAdventureHints = 0;  // bit n: adventure hint n was shown

    int32_t write(ByteArray& buffer, int32_t offset) const;
    // Reads the block; a bit of a goal type, hint screen or adventure hint that does not exist is a
    // fault of the record and is dropped.
    int32_t read(const ByteArray& buffer, int32_t offset);
};
