// Renders sound recipes into samples at the game's output rate: floats from -1 to 1, mono.
#pragma once

#include <vector>

#include "SoundRecipe.h"

namespace SoundSynth {

inline constexpr int kSampleRate = 22050;
// The Ogg player decodes and mixes music in blocks of this many samples.
inline constexpr int kMusicBlockSamples = 2048;

// Both scale the mix to a fixed loudness (the peak), so recipe volumes set the balance inside a
// sound and every sound of a kind is equally loud.

// The effect's tones mixed; as long as its last tone, rounded up to an even sample count.
std::vector<float> renderEffect(const EffectRecipe& effect);

// The music's tracks mixed into a whole number of blocks. A looping piece fills its blocks
// exactly (its tempo is stretched by less than a block) and sound that runs past its end wraps
// to its start, so it repeats without a seam; a piece played once ends in silence.
std::vector<float> renderMusic(const MusicRecipe& music, bool loops);

}  // namespace SoundSynth
