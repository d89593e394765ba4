// The game's sounds: content/sound/bank.txt lists the 26 sound slots, each with its recipe (an
// effect synthesised to an 8-bit WAV clip, or music encoded as Ogg Vorbis) or the earlier slot
// whose clip it shares; the result is the sound bank resource "/audio".
#pragma once

#include <filesystem>

#include "ContentPack.h"
#include "ValueTypes.h"

namespace SoundCompiler {

// Adds "/audio" from content/sound. Checks: slots 0 to 25, each once, names unique; channel
// effect or music; priority 0 to 255; plays once or loop; a recipe that exists and reads cleanly,
// or "=NAME" of an earlier slot with a clip of its own; every clip keeps its player's rules
// (AudioBank). Against the database: the sound group table (table 7) has one row per slot, and
// every sound's group has a mask that some request can meet (a group with an empty mask is never
// loaded, so its sound would never play).
void compile(const std::filesystem::path& contentDir, const Symbols& symbols, ContentPack& pack);

}  // namespace SoundCompiler
