// The sound a headless run captured (--audio-capture: a mono 16-bit WAV file) and the effect clips
// of the built pack's sound bank, read here on their own (not with the game's readers), so that a
// test can tell which clip the game played: an effect takes the one output while it plays, so its
// samples appear in the capture as the mixer makes them from the clip's 8-bit samples, scaled by
// one output volume.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tools/respack/lib/FlowTables.h"

namespace e2e {

// The samples of a mono PCM WAV file on the 16-bit scale: an 8-bit sample b is (b - 128) * 256,
// as the game's mixer turns a clip's samples into the output's.
struct WavSamples {
    uint32_t rate = 0;
    std::vector<int32_t> samples;

    // The sample index of a point in time (ms).
    size_t indexAt(int32_t ms) const {
        return std::min(samples.size(), static_cast<size_t>(static_cast<int64_t>(ms) * rate / 1000));
    }
};

inline std::optional<WavSamples> readWav(const std::vector<uint8_t>& bytes) {
    auto word = [&](size_t at, int n) {
        uint32_t value = 0;
        for (int i = n - 1; i >= 0; --i)
            value = value << 8 | bytes[at + static_cast<size_t>(i)];
        return value;
    };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return std::nullopt;
    uint32_t bits = 0;
    uint32_t channels = 0;
    WavSamples wav;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const size_t size = word(at + 4, 4);
        if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
            channels = word(at + 10, 2);
            wav.rate = word(at + 12, 4);
            bits = word(at + 22, 2);
        } else if (id == "data") {
            if (channels != 1 || (bits != 8 && bits != 16)) return std::nullopt;
            const size_t end = std::min(bytes.size(), at + 8 + size);
            for (size_t p = at + 8; p + bits / 8 <= end; p += bits / 8)
                wav.samples.push_back(bits == 16 ? static_cast<int16_t>(word(p, 2))
                                                 : (static_cast<int32_t>(bytes[p]) - 128) * 256);
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

inline std::optional<WavSamples> readWavFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return readWav(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The clip of a slot of the pack's sound bank ("/audio": "VSB", the slot count, then per slot a 0
// for an empty one, or 1, loop, channel, media type, priority, a flag and the source: -1 for a
// clip of its own, its big-endian size and bytes following, else the earlier slot it shares).
inline std::optional<std::vector<uint8_t>> soundBankClip(const std::filesystem::path& pack,
                                                         int32_t wantedSlot) {
    std::string error;
    const std::optional<std::vector<uint8_t>> bank = flowtables::readArchiveEntry(pack, "/audio", error);
    if (!bank || bank->size() < 4 || std::string(bank->begin(), bank->begin() + 3) != "VSB")
        return std::nullopt;
    const std::vector<uint8_t>& bytes = *bank;
    std::vector<std::optional<std::vector<uint8_t>>> clips(bytes[3]);
    size_t at = 4;
    for (size_t slot = 0; slot < clips.size(); ++slot) {
        if (at >= bytes.size()) return std::nullopt;
        if (bytes[at++] == 0) continue;
        if (at + 6 > bytes.size()) return std::nullopt;
        const auto source = static_cast<int8_t>(bytes[at + 5]);
        at += 6;
        if (source >= 0) {
            if (static_cast<size_t>(source) >= slot) return std::nullopt;
            clips[slot] = clips[static_cast<size_t>(source)];
            continue;
        }
        if (at + 4 > bytes.size()) return std::nullopt;
        const size_t size = static_cast<size_t>(bytes[at]) << 24 | static_cast<size_t>(bytes[at + 1]) << 16 |
                            static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        at += 4;
        if (at + size > bytes.size()) return std::nullopt;
        clips[slot] = std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    if (wantedSlot < 0 || static_cast<size_t>(wantedSlot) >= clips.size()) return std::nullopt;
    return clips[static_cast<size_t>(wantedSlot)];
}

// The output plays a sound at no less than half its loudness, so that a silent stretch never
// passes for a clip played very softly.
inline constexpr int64_t kLeastGain = 32768;

// Where the whole clip first sounds in the captured samples at or after `from`, scaled by one
// output volume (gain / 65535, each product cut towards zero, as the output device scales).
inline std::optional<size_t> findClip(const std::vector<int32_t>& captured, const std::vector<int32_t>& clip,
                                      size_t from) {
    // The loudest clip sample bounds the gain at a place to a few candidates, each tried on the
    // whole clip.
    size_t loudest = 0;
    for (size_t i = 1; i < clip.size(); ++i)
        if (std::abs(clip[i]) > std::abs(clip[loudest])) loudest = i;
    if (clip.empty() || clip[loudest] == 0) return std::nullopt;
    for (size_t at = from; at + clip.size() <= captured.size(); ++at) {
        const int64_t estimate = static_cast<int64_t>(captured[at + loudest]) * 65535 / clip[loudest];
        for (int64_t gain = std::max<int64_t>(kLeastGain, estimate - 2);
             gain <= std::min<int64_t>(65535, estimate + 2); ++gain) {
            size_t i = 0;
            while (i < clip.size() && captured[at + i] == static_cast<int32_t>(clip[i] * gain / 65535))
                ++i;
            if (i == clip.size()) return at;
        }
    }
    return std::nullopt;
}

}  // namespace e2e
