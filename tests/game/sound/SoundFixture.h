// Test helper for the game's sound: a headless platform with a fresh audio device, the sound
// manager's and the sound bank's statics, and a bank filled in code with WAV clips.
#pragma once

#include <gtest/gtest.h>

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/MmapiAudioPlayer.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "media/WavPlayer.h"
#include "tests/media/MediaFixture.h"

namespace sound_test {

using media_test::Bytes;

struct SlotSetup {
    int32_t channel = 0;
    int32_t priority = 0;
    bool loop = false;
    size_t clipBytes = 4000;
};

class SoundTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        SoundManager::initStatics();
        SoundBank::initStatics();
    }
    void TearDown() override {
        SoundBank::releaseStatics();
        SoundManager::releaseStatics();
        MediaTest::TearDown();
    }

    // Gives the slot a descriptor, a WAV clip (every byte `slot + 1`) and a prepared player.
    void installSlot(int32_t slot, const SlotSetup& setup) {
        ClipParameters parameters;
        parameters.soundId = slot;
        parameters.channel = setup.channel;
        parameters.mediaType = MediaType::WAV;
        parameters.priority = setup.priority;
        parameters.loop = setup.loop;
        parameters.sourceSlot = slot;
        auto descriptor = makeRef<AudioClipDescriptor>(parameters);
        SoundBank::Statics& bank = SoundBank::statics();
        (*bank.descriptors)[slot] = descriptor;
        (*bank.bytes)[slot] = media_test::toByteArray(
            media_test::plainWave(Bytes(setup.clipBytes, static_cast<uint8_t>(slot + 1))));
        (*bank.players)[slot] = makeRef<MmapiAudioPlayer>();
        (*bank.players)[slot]->attach(descriptor);
    }
    // A descriptor without clip or player (a slot that is not loaded).
    void describeSlot(int32_t slot, const SlotSetup& setup) {
        installSlot(slot, setup);
        (*SoundBank::statics().players)[slot].clear();
        (*SoundBank::statics().bytes)[slot].clear();
    }

    static AudioPlayerBase* player(int32_t slot) { return SoundBank::playerAt(slot); }
    static MmapiAudioPlayer* mmapi(int32_t slot) { return dynamic_cast<MmapiAudioPlayer*>(player(slot)); }
    static Player* media(int32_t slot) {
        return mmapi(slot) != nullptr ? mmapi(slot)->mediaPlayer() : nullptr;
    }
    // The media player the output device hears, as a slot number (-1: none, -2: another one).
    static int32_t heardSlot() {
        AudioDevice* device = existingAudioDevice();
        if (device == nullptr || device->player() == nullptr) return -1;
        for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
            if (media(slot) != nullptr && media(slot) == device->player()) return slot;
        }
        return -2;
    }
    static std::vector<int32_t> queuedWords() {
        SoundManager::Statics& s = SoundManager::statics();
        return std::vector<int32_t>(s.queue->data(), s.queue->data() + s.queueCount);
    }
};

}  // namespace sound_test
