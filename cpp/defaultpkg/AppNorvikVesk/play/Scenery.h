// The scenery around a level's board: one of three scenery sets (the adventure's location, or the
// variant of the game slot), a header frame and its variant, a side-frame piece and two
// decoration bytes whose nibbles pick the frames of the side and bottom pieces. They are drawn when
// a board is set up and kept in the goal block of the puzzle record.
#pragma once

#include <array>
#include <cstdint>

namespace Scenery {

inline constexpr int32_t SET_COUNT = 3;

// Per scenery set: the first header frame and how many there are, the first side-frame piece and
// how many there are.
struct SetRanges {
    int32_t frameBase;
    int32_t frameRange;
    int32_t extraBase;
    int32_t extraRange;
};
inline constexpr std::array<SetRanges, SET_COUNT> RANGES = {{{0, 2, 0, 1}, {2, 3, 1, 3}, {5, 3, 4, 2}}};

}  // namespace Scenery

// A scenery byte of a set: a header frame in the high nibble, its variant (0 or 1) in the low one.
// A set outside 0..2 reads as set 0.
int8_t rollSceneryByte(int32_t set);
// The scenery of a new board: the set (the adventure's location, else the slot's variant for the
// level), the header frame and variant, the side piece and the two decoration bytes.
void rollScenery();
// The high (high set) or low nibble of decoration byte A or B.
int32_t decorationNibbleA(bool high);
int32_t decorationNibbleB(bool high);
// The scenery bytes of the three adventure locations, as the location list previews them.
void rollLocationScenery();
