// The game's 26 sound slots, each with a clip descriptor, the clip's bytes and a game audio
// player, all from the resource "/audio": an index of the slots followed by the clips. The index
// is read once at start-up; afterwards each load of resource groups releases the slots the new
// groups do not need and loads the needed ones one slot per frame, reading the resource forward.
//
// "/audio" (numbers big-endian): 3 bytes not interpreted, N (unsigned byte, at most 26), then N
// entries. An entry is one byte 0 for an empty slot, or: present (1 byte), loop (boolean),
// channel, media type, priority (unsigned bytes), flag (boolean), source (signed byte); for source
// -1 the clip follows as a 32-bit size and its bytes, otherwise the entry uses the data of the
// earlier entry it names.
//
// The staged loader drives the loading. It passes its current group mask and its progress pair
// (total, done) to the calls that need them.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioClipDescriptor.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioPlayerBase.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Array.h"

class AudioFactory;

namespace SoundBank {

inline constexpr int32_t SLOT_COUNT = 26;
// The game database table that names each slot's resource group (row = slot, column 0).
inline constexpr int32_t SOUND_GROUP_TABLE = 7;

using DescriptorArray = ReferenceArray<AudioClipDescriptor>;
using BytesArray = ReferenceArray<ByteArray>;
using PlayerArray = ReferenceArray<AudioPlayerBase>;

struct Statics {
    StringRef resourceName;            // "/audio"
    Ref<BytesArray> bytes;             // per slot: the clip while loaded (shared slots share it)
    Ref<DescriptorArray> descriptors;  // per slot: set once by the index, null for empty slots
    Ref<PlayerArray> players;          // per slot: made when the clip is installed
    Ref<DataInputStream> stream;       // the bank stream while a load runs
    int32_t streamPosition = 0;        // bytes of the resource consumed
    int32_t loadIndex = 0;             // the next slot to look at, 0 to 26
    bool loadRunning = false;          // from open to the step that passes the last slot
    bool readFailed = false;           // the bank stream broke off during this load
    bool indexRead = false;
};

Statics& statics();
void initStatics();
// Releases the arrays and the stream, in the order of their creation.
void releaseStatics();

// Null when the slot is out of range, empty or not loaded.
AudioClipDescriptor* descriptorAt(int32_t slot);
ByteArrayRef bytesAt(int32_t slot);
AudioPlayerBase* playerAt(int32_t slot);

// Reads the index of "/audio" once, making the descriptors with the factory. An index that is
// malformed keeps the entries read before the fault: more than 26 entries are cut to 26, and an
// entry that names itself, a later entry, an empty one or no entry as its source is left empty.
// False when the index was malformed or missing.
bool loadIndex(AudioFactory& factory);

// Whether the slot has a descriptor and its group is among the groups of the mask.
bool isNeeded(int32_t slot, const ByteArrayRef& groupMask);

// Before every step of a load: starts a load when none runs (opens the bank stream, position and
// load index 0); does nothing while one runs.
void open();
// One slot per call; true when the last slot has been passed (the bank stream is then closed).
// Adds 1 to progress[1] for every needed slot.
bool loadStep(const ByteArrayRef& groupMask, const Ref<IntArray>& progress);
// Drops the bytes and players of the slots the mask does not need; answers the needed count.
int32_t releaseUnused(const ByteArrayRef& groupMask);

// Reads a clip from a new stream over "/audio" at the descriptor's archive offset (records its
// size); null when it cannot be read.
ByteArrayRef readClipFromResource(AudioClipDescriptor& descriptor);

}  // namespace SoundBank
