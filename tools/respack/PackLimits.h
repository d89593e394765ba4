// Limits the game's readers place on the content pack.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace PackLimits {

// Resources are read whole into one shared buffer of this many bytes.
inline constexpr int64_t kMaxResourceBytes = 74738;
// The descriptor table holds this many properties.
inline constexpr int kMaxDescriptorProperties = 100;
// A configuration text holds at most this many key=value pairs.
inline constexpr int kMaxConfigPairs = 64;
// The game's languages, in the order the game offers them.
inline constexpr std::array<std::string_view, 5> kLanguageCodes = {"en", "de", "es", "fr", "it"};

}  // namespace PackLimits
