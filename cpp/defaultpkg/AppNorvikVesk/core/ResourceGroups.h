// Resource groups: 3-byte bit masks, one per group, kept as the rows of game database table 8.
// A loading screen requests a mask; every text, image, sound slot, group-loaded table and load job
// names a group, and it is needed while its group's mask shares a bit with the requested mask.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

using ByteArrayRef = CountedRef<ByteArray>;

namespace ResourceGroups {

inline constexpr int32_t MASK_BYTES = 3;
// Groups named by the program itself.
inline constexpr int32_t STARTUP_GROUP = 1;
inline constexpr int32_t MENU_GROUP = 2;
inline constexpr int32_t EXTRA_GROUP = 8;
inline constexpr int32_t TEXT_CHECK_GROUP = 24;

// A new 3-byte mask of the group: bytes 3 x group to 3 x group + 2 of table 8. All zero when the
// table is not loaded or has no such row.
ByteArrayRef maskOf(int32_t group);

// Whether the group's mask shares a set bit with the mask; false for a null mask.
bool isGroupNeeded(int32_t group, const ByteArrayRef& mask);

// ORs the source mask into the target mask byte by byte (over the bytes both have).
void orInto(const ByteArrayRef& target, const ByteArrayRef& source);

// Adds the mask of group 8 to the mask and returns the same mask (null stays null).
ByteArrayRef withGroup8(ByteArrayRef mask);

}  // namespace ResourceGroups
