/*
 * Keeps a level and a mute flag, and after each change sends the resulting volume to the audio
 * device's open handle.
 */
#include "media/VolumeControl.h"

#include <algorithm>

#include "media/AudioDevice.h"
#include "media/WaveOutCalls.h"

int32_t VolumeControl::getLevel() {
    return muted_ ? 0 : level_;
}

int32_t VolumeControl::isMuted() {
    return muted_ ? 1 : 0;
}

int32_t VolumeControl::setLevel(int32_t level) {
    level_ = std::clamp(level, 0, 100);
    applyDeviceVolume();
    return level_;
}

void VolumeControl::setMute(int32_t muted) {
    muted_ = muted != 0;
    applyDeviceVolume();
}

void VolumeControl::applyDeviceVolume() {
    if (owner_ == nullptr) return;
    AudioDevice* device = getAudioDevice();  // null once the device is closed for good
    if (device == nullptr || device->handle() == nullptr) return;
    // Going through getLevel makes mute count as level 0; level_ itself is untouched, so unmuting
    // brings it back.
    waveOutCalls().setVolume(device->handle(), deviceVolumeForLevel(getLevel()));
}
