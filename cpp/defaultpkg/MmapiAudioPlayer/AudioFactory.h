// The application's sound interface: reading the sound bank's index once, and making the game's
// audio players and clip descriptors. The application object implements it; StandardAudioFactory
// holds the standard behaviour, which the application can inherit as it stands.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioClipDescriptor.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioPlayerBase.h"

class AudioFactory {
public:
    static constexpr TypeId TYPE_ID = 0x70000011;

    virtual void loadSoundBankIndex() = 0;
    virtual Ref<AudioPlayerBase> createAudioPlayer() = 0;
    virtual Ref<AudioClipDescriptor> createClipDescriptor(int32_t soundId, int32_t channel, int32_t mediaType,
                                                          int32_t priority, bool loop, bool flag,
                                                          int32_t sourceSlot, int32_t archiveOffset) = 0;
    virtual bool isAnyPlaying() = 0;

protected:
    ~AudioFactory() = default;
};

class StandardAudioFactory : public AudioFactory {
public:
    // Reads the index of "/audio" with this factory's descriptors; later calls do nothing.
    void loadSoundBankIndex() override;
    // A new MmapiAudioPlayer.
    Ref<AudioPlayerBase> createAudioPlayer() override;
    Ref<AudioClipDescriptor> createClipDescriptor(int32_t soundId, int32_t channel, int32_t mediaType,
                                                  int32_t priority, bool loop, bool flag, int32_t sourceSlot,
                                                  int32_t archiveOffset) override;
    // True when any of the bank's 26 players exists and is busy.
    bool isAnyPlaying() override;

protected:
    ~StandardAudioFactory() = default;
};

// The factory the sound bank makes its players and descriptors with: the one installed (the
// application's), else a built-in standard one.
AudioFactory& audioFactory();
// Installs the application's factory (null: the built-in one again). The factory is not owned.
void setAudioFactory(AudioFactory* factory);
