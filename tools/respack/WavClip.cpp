/*
 * Writes sound samples as a WAV file of one fixed form, and tests whether given bytes have that
 * form. encode and check share the header constants and byte order, and check reads its fields at
 * the offsets where encode puts them. A change to the layout therefore has to be made in both.
 */
#include "WavClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SoundSynth.h"

namespace WavClip {
namespace {

constexpr uint32_t kFormatChunkBytes = 16;
constexpr uint16_t kPcm = 1;
// 44 bytes: the RIFF header, the head of the "fmt " chunk, its 16 bytes and the head of the "data"
// chunk. Sample data starts right after them.
constexpr size_t kHeaderBytes = 12 + 8 + kFormatChunkBytes + 8;

// WAV numbers are stored low byte first.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
void putId(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

// Does not test the bounds. check makes sure of the full header length before it reads a field.
uint32_t get16(const std::vector<uint8_t>& in, size_t at) {
    return in[at] | in[at + 1] << 8;
}
uint32_t get32(const std::vector<uint8_t>& in, size_t at) {
    return get16(in, at) | get16(in, at + 2) << 16;
}
bool idAt(const std::vector<uint8_t>& in, size_t at, const char* id) {
    return std::memcmp(&in[at], id, 4) == 0;
}

}  // namespace

std::vector<uint8_t> encode(const std::vector<float>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size());
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes + 1);
    putId(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes but includes the padding: 3 samples give 44 -
    // 8 + 3 + 1 = 40 in a file of 48 bytes.
    put32(out, static_cast<uint32_t>(kHeaderBytes - 8 + dataBytes + dataBytes % 2));
    putId(out, "WAVE");
    putId(out, "fmt ");
    put32(out, kFormatChunkBytes);
    put16(out, kPcm);
    put16(out, 1);                        // channels
    put32(out, SoundSynth::kSampleRate);  // samples per second
    put32(out, SoundSynth::kSampleRate);  // bytes per second
    put16(out, 1);                        // bytes per sample frame
    put16(out, 8);                        // bits per sample
    putId(out, "data");
    put32(out, dataBytes);
    for (float sample : samples) {
        // Silence becomes 128, 1 becomes 255 and -1 becomes 1. Louder samples are clamped, as the
        // cast alone would wrap them round to the opposite extreme.
        long level = std::lround(static_cast<double>(sample) * 127.0) + 128;
        out.push_back(static_cast<uint8_t>(std::clamp(level, 0L, 255L)));
    }
    if (dataBytes % 2 == 1) out.push_back(0);  // RIFF pads odd chunks
    return out;
}

// Returns the first rule broken. The length test has to stay in front, because the reads after it
// rely on 44 bytes being there.
std::string check(const std::vector<uint8_t>& clip) {
    if (clip.size() < kHeaderBytes || !idAt(clip, 0, "RIFF") || !idAt(clip, 8, "WAVE"))
        return "not a RIFF WAVE file";
    if (get32(clip, 4) != clip.size() - 8) return "the RIFF size does not match the file";
    if (!idAt(clip, 12, "fmt ") || get32(clip, 16) != kFormatChunkBytes)
        return "the first chunk must be a 16-byte \"fmt \" chunk";
    if (get16(clip, 20) != kPcm) return "the samples must be PCM";
    if (get16(clip, 22) != 1) return "the clip must be mono";
    if (get32(clip, 24) != static_cast<uint32_t>(SoundSynth::kSampleRate) ||
        get32(clip, 28) != static_cast<uint32_t>(SoundSynth::kSampleRate))
        return "the clip must be 22050 samples per second";
    if (get16(clip, 32) != 1 || get16(clip, 34) != 8) return "the samples must be 8 bits";
    if (!idAt(clip, 36, "data")) return "the \"data\" chunk must follow the \"fmt \" chunk";
    uint32_t dataBytes = get32(clip, 40);
    if (dataBytes == 0) return "the clip holds no samples";
    // The padding byte counts, so 3 sample bytes need a file of 48. Further chunks after the data
    // fail here as well.
    if (kHeaderBytes + dataBytes + dataBytes % 2 != clip.size())
        return "the \"data\" size does not match the file";
    return {};
}

}  // namespace WavClip
