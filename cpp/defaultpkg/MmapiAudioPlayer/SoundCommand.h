// A sound command packed into one 32-bit word: type in bits 28-31, sound id in bits 22-27 (63 =
// any sound), volume in bits 15-21 and a parameter in bits 0-14 that execution does not use.
#pragma once

#include <cstdint>

namespace SoundCommand {

// Command types; 0 marks an empty (cleared) word.
inline constexpr int32_t EMPTY = 0;
inline constexpr int32_t PLAY_EFFECT = 1;
inline constexpr int32_t PLAY_MUSIC = 2;
inline constexpr int32_t STOP_EFFECTS = 4;
inline constexpr int32_t STOP_MUSIC = 5;
inline constexpr int32_t STOP_ALL = 7;

inline constexpr int32_t ANY_SOUND = 63;

// Ready-made words that game code appends directly.
inline constexpr int32_t STOP_ALL_WORD = 0x7FC00000;
inline constexpr int32_t STOP_MUSIC_WORD = 0x5FC003E8;
inline constexpr int32_t STOP_EFFECTS_WORD = 0x4FC00000;

// The fields are packed without masking, as the producers keep them in range; the arithmetic is
// unsigned so that a type of 8 or more is still defined.
constexpr int32_t pack(int32_t type, int32_t soundId, int32_t volume, int32_t parameter) {
    return static_cast<int32_t>(static_cast<uint32_t>(parameter) | static_cast<uint32_t>(volume) << 15 |
                                static_cast<uint32_t>(soundId) << 22 | static_cast<uint32_t>(type) << 28);
}
constexpr int32_t typeOf(int32_t word) {
    return static_cast<int32_t>(static_cast<uint32_t>(word) >> 28);
}
constexpr int32_t soundIdOf(int32_t word) {
    return static_cast<int32_t>(static_cast<uint32_t>(word) >> 22 & 63);
}
constexpr int32_t volumeOf(int32_t word) {
    return static_cast<int32_t>(static_cast<uint32_t>(word) >> 15 & 127);
}

}  // namespace SoundCommand
