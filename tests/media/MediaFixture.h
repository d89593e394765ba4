// Test helper: a fresh headless platform whose null sound device keeps what it is given, a fresh
// audio device, and builders for streams and WAV files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "media/AudioDevice.h"
#include "platform/HeadlessBackend.h"
#include "platform/PlatformInternals.h"
#include "runtime/io/ByteArrayInputStream.h"

namespace media_test {

using Bytes = std::vector<uint8_t>;

inline ByteArrayRef toByteArray(const Bytes& bytes) {
    ByteArrayRef array = makeRef<ByteArray>(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

inline InputStreamRef streamOf(const Bytes& bytes) {
    return makeRef<ByteArrayInputStream>(toByteArray(bytes));
}

inline void appendLittle32(Bytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void appendChunk(Bytes& out, const char* id, const Bytes& body, bool pad = true) {
    out.insert(out.end(), id, id + 4);
    appendLittle32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1) out.push_back(0);
}

// A "fmt " body declaring PCM with the given channels and bits, optionally with extra bytes.
inline Bytes formatBody(int channels, int bits, size_t extra = 0) {
    Bytes body;
    auto put16 = [&body](int value) {
        body.push_back(static_cast<uint8_t>(value));
        body.push_back(static_cast<uint8_t>(value >> 8));
    };
    put16(1);
    put16(channels);
    appendLittle32(body, 22050);
    appendLittle32(body, 22050u * static_cast<uint32_t>(channels * bits / 8));
    put16(channels * bits / 8);
    put16(bits);
    if (extra > 0) {
        put16(static_cast<int>(extra - 2));
        body.insert(body.end(), extra - 2, 0x55);
    }
    return body;
}

// A RIFF WAVE file: header, then the given chunks in order.
inline Bytes waveFile(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, chunk] : chunks)
        appendChunk(body, id.c_str(), chunk);
    Bytes out = {'R', 'I', 'F', 'F'};
    appendLittle32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

inline Bytes plainWave(const Bytes& samples) {
    return waveFile({{"fmt ", formatBody(1, 8)}, {"data", samples}});
}

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAudioDevice();
        platform::installBackend(nullptr);
        platform::markMainThread();
        platform::HeadlessSettings settings;
        // A capture path makes the null device keep the samples it is given; the file is written
        // when the platform goes and removed at once.
        settings.audioCapturePath = capturePath();
        settings.endWhenScriptDone = false;
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
        headless = platform::headlessBackend();
    }
    void TearDown() override {
        resetAudioDevice();
        platform::installBackend(nullptr);
        std::filesystem::remove(capturePath());
    }

    static std::string capturePath() {
        return (std::filesystem::temp_directory_path() /
                ("vesk-media-test-" + std::to_string(::getpid()) + ".wav"))
            .string();
    }

    // The samples the device has handed to the null sound device so far.
    std::vector<int16_t> captured() const { return headless->capturedSamples(); }

    platform::HeadlessBackend* headless = nullptr;
};

// Runs one fill as the device does: a zeroed mix of 2048 ints.
inline std::vector<int32_t> mixOnce(class Player& player, int32_t count = AudioDevice::kSamplesPerBuffer) {
    std::vector<int32_t> mix(static_cast<size_t>(std::max(count, AudioDevice::kSamplesPerBuffer)), 0);
    player.fillMix(count, mix.data());
    return mix;
}

}  // namespace media_test
