// What a board cell holds: one signed byte per cell. The rules test cells by class (a colour, a
// relic, a special piece) and against three fixed sets of codes (bit n of a set = code n).
#pragma once

#include <cstdint>

namespace CellCode {

inline constexpr int32_t NONE = 0;  // outside the board's shape
inline constexpr int32_t FIRST_COLOUR = 1;
inline constexpr int32_t LAST_COLOUR = 4;
inline constexpr int32_t JOKER = 5;
inline constexpr int32_t FIRST_RELIC = 6;  // relic of rank code - 6
inline constexpr int32_t LAST_RELIC = 12;
inline constexpr int32_t HOLE = 13;
inline constexpr int32_t MARKER = 14;
inline constexpr int32_t FRESH_STONE = 15;  // cracking stone, three stages
inline constexpr int32_t CRACKED_STONE = 16;
inline constexpr int32_t CRUMBLING_STONE = 17;
inline constexpr int32_t OPEN_GATE = 18;
inline constexpr int32_t CLOSED_GATE = 19;
inline constexpr int32_t LAST_CODE = CLOSED_GATE;

// Codes the figure never lands on: no cell, a hole, a closed gate.
inline constexpr uint32_t NOT_LANDABLE = 1u << NONE | 1u << HOLE | 1u << CLOSED_GATE;
// Codes that never join a chain: no cell, a hole and every special piece.
inline constexpr uint32_t NOT_CHAINABLE = 1u << NONE | 1u << HOLE | 1u << MARKER | 1u << FRESH_STONE |
                                          1u << CRACKED_STONE | 1u << CRUMBLING_STONE | 1u << OPEN_GATE |
                                          1u << CLOSED_GATE;
// Codes a wandering treasure never steps onto: no cell, a hole, a gate.
inline constexpr uint32_t NOT_ENTERABLE_BY_TREASURE =
    1u << NONE | 1u << HOLE | 1u << OPEN_GATE | 1u << CLOSED_GATE;

}  // namespace CellCode

inline constexpr bool isColourCode(int32_t code) {
    return code >= CellCode::FIRST_COLOUR && code <= CellCode::LAST_COLOUR;
}
inline constexpr bool isRelicCode(int32_t code) {
    return code >= CellCode::FIRST_RELIC && code <= CellCode::LAST_RELIC;
}
// Markers, stones and gates.
inline constexpr bool isSpecialCode(int32_t code) {
    return code >= CellCode::MARKER && code <= CellCode::CLOSED_GATE;
}
// Whether the code is one of the set's codes; a code outside 0..19 is in no set.
inline constexpr bool codeInSet(uint32_t set, int32_t code) {
    return code >= 0 && code <= CellCode::LAST_CODE && (set >> code & 1u) != 0;
}
// A stored code outside 0..19 reads as no cell.
inline constexpr int8_t validCellCode(int32_t code) {
    return static_cast<int8_t>(code >= 0 && code <= CellCode::LAST_CODE ? code : CellCode::NONE);
}
