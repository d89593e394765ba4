// The two offers of an adventure room: a goal type and a key gem kind for each side. The hero
// leaves the room on the left for offer A, on the right for offer B; the room's puzzle plays the
// chosen goal, and a won puzzle puts the chosen gem on the key gem board.
#pragma once

#include <cstdint>

namespace RoomOffers {
// Draws of the second goal type before it is taken in order instead.
inline constexpr int32_t MAX_GOAL_REDRAWS = 100;
}  // namespace RoomOffers

// Draws both offers (at room entry, before the room's event): two different weighted goal types,
// then two different gem kinds, 1..4 at location 0 and 1..5 elsewhere. When the second goal type
// still equals the first after 100 draws (goal weights that leave no other type), it is the next
// type in order with a weight, or simply the next type.
void rollPuzzleChoices();
