// Writes 16-bit mono PCM samples as a WAV file (the sound captured by the headless backend).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate);
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace platform
