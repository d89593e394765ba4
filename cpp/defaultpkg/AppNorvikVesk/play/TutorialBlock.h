// The sixth block of the game record: which goal explanations, hint screens and adventure hints
// the player has already seen, and whether adventure hints are wanted.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

struct TutorialBlock {
    static constexpr int32_t SIZE = 13;

    int32_t seenGoalHelp = 0;     // bit t: the explanation of goal type t was shown
    int32_t seenHintScreens = 0;  // bit h: hint screen h was shown
    bool adventureHintsOn = false;
    int32_t seenAdventureHints = 0;  // bit n: adventure hint n was shown

    int32_t write(ByteArray& buffer, int32_t offset) const;
    int32_t read(const ByteArray& buffer, int32_t offset);
};
