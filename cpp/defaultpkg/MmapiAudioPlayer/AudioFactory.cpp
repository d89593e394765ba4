/*
 * Makes the game's audio players and clip descriptors and answers whether a sound is busy. A
 * single static pointer holds the installed factory; audioFactory consults it on every call and
 * falls back to a built-in object when it is null, so a newly installed factory serves later
 * requests while objects made earlier stay as they are.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"

#include "cpp/defaultpkg/MmapiAudioPlayer/MmapiAudioPlayer.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"

namespace {

class BuiltInAudioFactory final : public StandardAudioFactory {};

// Returns the pointer by reference, so one function serves both reading it and replacing it.
AudioFactory*& installedFactory() {
    static AudioFactory* factory = nullptr;
    return factory;
}

}  // namespace

void StandardAudioFactory::loadSoundBankIndex() {
    SoundBank::loadIndex(*this);
}

Ref<AudioPlayerBase> StandardAudioFactory::createAudioPlayer() {
    return makeRef<MmapiAudioPlayer>();
}

Ref<AudioClipDescriptor> StandardAudioFactory::createClipDescriptor(int32_t soundId, int32_t channel,
                                                                    int32_t mediaType, int32_t priority,
                                                                    bool loop, bool flag, int32_t sourceSlot,
                                                                    int32_t archiveOffset) {
    ClipParameters parameters;
    parameters.soundId = soundId;
    parameters.channel = channel;
    parameters.mediaType = mediaType;
    parameters.priority = priority;
    parameters.loop = loop;
    parameters.flag = flag;
    parameters.sourceSlot = sourceSlot;
    parameters.archiveOffset = archiveOffset;
    return makeRef<AudioClipDescriptor>(parameters);
}

bool StandardAudioFactory::isAnyPlaying() {
    for (int32_t slot = 0; slot < SoundBank::SLOT_COUNT; ++slot) {
        AudioPlayerBase* player = SoundBank::playerAt(slot);
        // poll also answers true for a suspended player, so this can be true while nothing is
        // audible.
        if (player != nullptr && player->poll()) return true;
    }
    return false;
}

AudioFactory& audioFactory() {
    static BuiltInAudioFactory builtIn;
    AudioFactory* installed = installedFactory();
    return installed != nullptr ? *installed : builtIn;
}

void setAudioFactory(AudioFactory* factory) {
    installedFactory() = factory;
}
