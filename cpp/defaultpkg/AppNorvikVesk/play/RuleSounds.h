// The sound effects the puzzle rules ask for, named by their sound bank slot, and the one place the
// rules hand them on: the sound manager's effect queue, or a recorder that a tool puts in its
// place.
#pragma once

#include <cstdint>

namespace RuleSound {
inline constexpr int32_t CHAIN_SMALL = 2;   // a removal of up to 5 pieces
inline constexpr int32_t CHAIN_MEDIUM = 3;  // 6 to 8 pieces
inline constexpr int32_t CHAIN_LARGE = 4;   // 9 or more
inline constexpr int32_t WHOLE_COLOUR = 5;  // points doubled: the chain took all of its colour
inline constexpr int32_t POINTS_LOST = 9;
inline constexpr int32_t NO_CHAIN = 10;    // a chain that scored nothing
inline constexpr int32_t BONUS_ITEM = 14;  // the player landed on a bonus item
inline constexpr int32_t TREASURE_APPEARS = 15;
}  // namespace RuleSound

// Asks for an effect at full request volume.
void requestEffect(int32_t soundId);

// Where requests go; the default queues them with the sound manager. Answers the previous sink; a
// null sink puts the default back.
using EffectSink = void (*)(int32_t soundId);
EffectSink setEffectSink(EffectSink sink);
