// Fuzz target of the sound bank reader. The first input byte chooses the resource groups of the
// load (bit g for group g + 1), the rest is served as "/audio". The index is read, a load runs to
// its end, every loaded sound is requested and mixed once, and the bank is released: nothing may
// be read outside the resource or the bank's arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/MmapiAudioPlayer.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "fuzz/support/FuzzPlatform.h"
#include "media/AudioDevice.h"
#include "tests/game/sound/SoundBankBuilder.h"

namespace {

MemoryResources& resources() {
    static MemoryResources served;
    return served;
}

// Slot s belongs to group s % 4 + 1.
bool setUpDatabase() {
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    std::vector<int> groups;
    for (int slot = 0; slot < 26; ++slot)
        groups.push_back(slot % 4 + 1);
    putDatabase(resources(), sound_test::soundDatabase(groups));
    return GameData::loadDefinitions() == GameData::Status::Loaded;
}

ByteArrayRef maskOfBits(uint8_t bits) {
    ByteArrayRef mask = makeRef<ByteArray>(3);
    for (int group = 1; group <= 8; ++group) {
        if ((bits >> (group - 1) & 1) != 0) ResourceGroups::orInto(mask, ResourceGroups::maskOf(group));
    }
    return mask;
}

void playEverything() {
    for (int32_t slot = -1; slot <= SoundBank::SLOT_COUNT; ++slot) {
        SoundManager::playEffect(slot);
        SoundManager::playMusic(slot);
    }
    SoundManager::update();
    std::vector<int32_t> mix(2048);
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        auto* player = dynamic_cast<MmapiAudioPlayer*>(SoundBank::playerAt(slot));
        if (player != nullptr && player->mediaPlayer() != nullptr)
            player->mediaPlayer()->fillMix(2048, mix.data());
    }
    SoundManager::stopAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startFuzzPlatform();
    static const bool ready = setUpDatabase();
    if (!ready || size < 1 || size > (1u << 20)) return 0;
    resources().put("/audio", Bytes(data + 1, data + size));
    SoundManager::initStatics();
    SoundBank::initStatics();

    SoundBank::loadIndex(audioFactory());
    ByteArrayRef mask = maskOfBits(data[0]);
    Ref<IntArray> progress = makeRef<IntArray>(2);
    (*progress)[0] = SoundBank::releaseUnused(mask);
    bool done = false;
    for (int step = 0; step < 100 && !done; ++step) {
        SoundBank::open();
        done = SoundBank::loadStep(mask, progress);
    }
    if (!done || (*progress)[1] > (*progress)[0]) __builtin_trap();
    playEverything();
    SoundBank::releaseUnused(makeRef<ByteArray>(3));

    SoundBank::releaseStatics();
    SoundManager::releaseStatics();
    // The output device goes with each input, while the platform below it is still there.
    resetAudioDevice();
    return 0;
}
