// Effect clips as the game's WAV player takes them: RIFF WAVE files whose "fmt " chunk is 16 bytes
// of PCM, 22050 Hz, mono, 8 bits, followed by a "data" chunk of unsigned 8-bit samples. The player
// mixes the data bytes as 8-bit mono at the output rate whatever the header says, so the header
// must say exactly that for the clip to be an honest file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace WavClip {

// Samples from -1 to 1 as a WAV file.
std::vector<uint8_t> encode(const std::vector<float>& samples);

// What breaks the clip rules, or an empty text when the clip keeps them.
std::string check(const std::vector<uint8_t>& clip);

}  // namespace WavClip
