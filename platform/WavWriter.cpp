/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and then writes
 * it to disk in one call.
 */
#include "platform/WavWriter.h"

#include <cstdio>

namespace platform {
namespace {

// The fifth character is the string's terminating zero, which is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int index = 0; index < 4; ++index)
        out.push_back(static_cast<uint8_t>(tag[index]));
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int index = 0; index < bytes; ++index)
        out.push_back(static_cast<uint8_t>(value >> (8 * index)));
}

}  // namespace

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int sampleRate) {
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the first 8 bytes of the file: 100 samples are 200 data bytes, so 236
    // is stored and the file has 244 bytes.
    putLittleEndian(out, 36 + dataBytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per sample frame, then bits per sample.
    putLittleEndian(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    putTag(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (int16_t sample : samples)
        putLittleEndian(out, static_cast<uint16_t>(sample), 2);
    return out;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> bytes = encodeWav(samples, sampleRate);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its own failure also
    // counts, since buffered data may be written only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace platform
