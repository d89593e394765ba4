// Helpers for the audio device's tests: a fresh headless platform per test, a player that adds a
// fixed value to every sample it is asked for, and wave-out calls that fail on request and count
// what they were given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/AudioDevice.h"
#include "media/WaveOutCalls.h"
#include "platform/HeadlessBackend.h"
#include "platform/PlatformInternals.h"
#include "tests/support/IdlePlayer.h"

namespace audio_test {

class ConstantPlayer final : public IdlePlayer {
public:
    explicit ConstantPlayer(int32_t value) : value_(value) {}
    ~ConstantPlayer() override {
        if (AudioDevice* device = existingAudioDevice()) device->unregisterPlayer(this);
    }
    void start() override {
        if (AudioDevice* device = getAudioDevice()) device->registerPlayer(this);
    }
    void stop() override {
        if (AudioDevice* device = existingAudioDevice()) device->unregisterPlayer(this);
    }
    void fillMix(int32_t count, int32_t* mix) override {
        ++fills;
        for (int32_t index = 0; index < count; ++index)
            mix[index] += value_;
    }

    int fills = 0;

private:
    int32_t value_;
};

// What the replaced wave-out calls saw, and which of them fail next.
struct WaveOutRecord {
    int opens = 0;
    int prepares = 0;
    int writes = 0;
    int unprepares = 0;
    int nullUnprepares = 0;
    int resets = 0;
    int closes = 0;
    MMRESULT lastCloseResult = MMSYSERR_NOERROR;
    bool failOpen = false;
    int failPrepareAt = -1;  // the number of the prepare call that fails (0 = the first)
    int failWriteAt = -1;
};

inline WaveOutRecord& record() {
    static WaveOutRecord waveOutRecord;
    return waveOutRecord;
}

inline MMRESULT recordingOpen(LPHWAVEOUT device, UINT id, LPCWAVEFORMATEX format, DWORD_PTR callback,
                              DWORD_PTR instance, DWORD flags) {
    ++record().opens;
    if (record().failOpen) {
        *device = nullptr;
        return MMSYSERR_NODRIVER;
    }
    return waveOutOpen(device, id, format, callback, instance, flags);
}

inline MMRESULT recordingPrepare(HWAVEOUT device, LPWAVEHDR header, UINT size) {
    if (record().prepares++ == record().failPrepareAt) return MMSYSERR_ERROR;
    return waveOutPrepareHeader(device, header, size);
}

inline MMRESULT recordingUnprepare(HWAVEOUT device, LPWAVEHDR header, UINT size) {
    ++record().unprepares;
    if (header == nullptr) ++record().nullUnprepares;
    return waveOutUnprepareHeader(device, header, size);
}

inline MMRESULT recordingWrite(HWAVEOUT device, LPWAVEHDR header, UINT size) {
    if (record().writes++ == record().failWriteAt) return MMSYSERR_ERROR;
    return waveOutWrite(device, header, size);
}

inline MMRESULT recordingReset(HWAVEOUT device) {
    ++record().resets;
    return waveOutReset(device);
}

inline MMRESULT recordingClose(HWAVEOUT device) {
    ++record().closes;
    record().lastCloseResult = waveOutClose(device);
    return record().lastCloseResult;
}

inline WaveOutCalls recordingCalls() {
    WaveOutCalls calls;
    calls.open = &recordingOpen;
    calls.prepareHeader = &recordingPrepare;
    calls.unprepareHeader = &recordingUnprepare;
    calls.write = &recordingWrite;
    calls.reset = &recordingReset;
    calls.close = &recordingClose;
    return calls;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { startHeadless({}); }

    // A fresh headless backend; a capture path keeps the sound played.
    void startHeadless(const std::string& audioCapturePath) {
        resetAudioDevice();
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
        platform::markMainThread();
        platform::HeadlessSettings settings;
        settings.endWhenScriptDone = false;
        settings.audioCapturePath = audioCapturePath;
        platform::installBackend(std::make_unique<platform::HeadlessBackend>(std::move(settings)));
        headless = platform::headlessBackend();
        record() = WaveOutRecord{};
        setWaveOutCalls(recordingCalls());
        resetAudioDevice();
    }

    void TearDown() override {
        resetAudioDevice();
        setWaveOutCalls(WaveOutCalls{});
        platform::installBackend(nullptr);
        platform::resetWindowsAndMessages();
    }

    // Lets virtual time pass and has finished buffers reported, as the main loop's messages do.
    void play(DWORD milliseconds) {
        headless->advanceClock(milliseconds);
        platform::servicePlatform();
    }

    // The 16-bit samples of one output buffer.
    static std::vector<int16_t> samplesOf(const AudioDevice& device, int index) {
        const std::vector<uint8_t>& bytes = device.bufferBytes(index);
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t sample = 0; sample < samples.size(); ++sample) {
            samples[sample] =
                static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * sample] | bytes[2 * sample + 1] << 8));
        }
        return samples;
    }

    platform::HeadlessBackend* headless = nullptr;
};

}  // namespace audio_test
