// Music clips as the game's Ogg player takes them: an Ogg Vorbis stream, 22050 Hz, mono, whose
// length is a whole number of the player's 2048-sample blocks (the player drops a partial block at
// the end of a clip, so a clip of whole blocks loses nothing when it ends or loops).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OggClip {

// Samples from -1 to 1 encoded with the vorbis encoder at the quality (-0.1 to 1). The stream's
// serial number is fixed by the caller so that the pack comes out the same on every build.
std::vector<uint8_t> encode(const std::vector<float>& samples, float quality, int serial);

// What breaks the clip rules, or an empty text when the clip keeps them: pages well formed, one
// logical stream, a Vorbis identification header for 22050 Hz mono, an end-of-stream page whose
// sample position is a positive whole number of 2048-sample blocks.
std::string check(const std::vector<uint8_t>& clip);

// The sample count that the clip's last page declares (0 when it has none).
int64_t sampleCount(const std::vector<uint8_t>& clip);

}  // namespace OggClip
