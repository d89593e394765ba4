// The sound bank resource "/audio": 3 bytes "VSB", the entry count, then one entry per sound slot.
// An entry is a single 0 byte for an empty slot, or: 1, loop, channel, media type, priority, flag
// and source (signed; -1 = the clip follows as a big-endian 32-bit size and its bytes, otherwise
// the earlier slot whose clip this one plays).
#pragma once

#include <cstdint>
#include <vector>

#include "ContentError.h"

struct AudioBankEntry {
    bool present = false;
    bool loop = false;
    int channel = 0;    // 0 effect, 1 music
    int mediaType = 0;  // 2 WAV, 4 Ogg Vorbis (the game decodes no other)
    int priority = 0;   // 0 to 255
    int source = -1;    // -1: own clip; else an earlier slot with its own clip
    std::vector<uint8_t> clip;
    SourceLocation where;   // the bank line, for errors
    SourceLocation recipe;  // the recipe the clip was made from
};

namespace AudioBank {

inline constexpr int kSlotCount = 26;
inline constexpr int kChannelEffect = 0;
inline constexpr int kChannelMusic = 1;
inline constexpr int kMediaWav = 2;
inline constexpr int kMediaOgg = 4;
// The whole bank stays well under this, since every loaded clip stays in memory.
inline constexpr int64_t kMaxBankBytes = 1'500'000;

// Checks the entries against the bank's rules and the players' clip rules and returns the
// resource's bytes; a ContentError names the entry's line (or the recipe for a clip's fault).
std::vector<uint8_t> build(const std::vector<AudioBankEntry>& entries);

}  // namespace AudioBank
