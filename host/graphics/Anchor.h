// Anchor bits of text and image drawing: which point of the drawn box the given position names.
#pragma once

#include <cstdint>

namespace Anchor {
constexpr int32_t HCENTER = 1;
constexpr int32_t VCENTER = 2;
constexpr int32_t LEFT = 4;
constexpr int32_t RIGHT = 8;
constexpr int32_t TOP = 16;
constexpr int32_t BOTTOM = 32;
constexpr int32_t BASELINE = 64;
}  // namespace Anchor
