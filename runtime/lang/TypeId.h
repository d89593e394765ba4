// Class and interface identifiers answered by instanceOf and castTo.
#pragma once

#include <cstdint>

using TypeId = int32_t;

namespace TypeIds {
constexpr TypeId Object = 1;
constexpr TypeId String = 2;
constexpr TypeId Graphics = 3;
constexpr TypeId PlayerListener = 4;
// The game's own classes and interfaces number upwards from here.
constexpr TypeId GameBase = 0x70000000;
}  // namespace TypeIds
