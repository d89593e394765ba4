/*
 * Gives clip players their shared behaviour: start and stop enter and leave the audio device's
 * single player slot, and the loop count decides both whether a player waits for that slot and
 * when it gives it up. Many other operations do nothing or return zero.
 */
#include "media/ClipPlayer.h"

#include "media/AudioDevice.h"

ClipPlayer::~ClipPlayer() {
    // Once the host has closed the device for good there is none to leave.
    if (AudioDevice* device = existingAudioDevice()) device->unregisterPlayer(this);
    if (volumeControl_) volumeControl_->clearOwner();
}

// Answers null for the volume control too until realize has created it.
ObjectRef ClipPlayer::getControl(StringRef name) {
    if (name && name->equalsLiteral(u"VolumeControl") && volumeControl_) return ObjectRef(volumeControl_);
    return nullptr;
}

ObjectRef ClipPlayer::getControls() {
    return nullptr;
}

void ClipPlayer::addPlayerListener(ObjectRef) {}

void ClipPlayer::close() {}

void ClipPlayer::deallocate() {}

int64_t ClipPlayer::getDuration() {
    return 0;
}

int64_t ClipPlayer::getMediaTime() {
    return 0;
}

int32_t ClipPlayer::getState() {
    return 0;
}

void ClipPlayer::prefetch() {}

void ClipPlayer::realize() {
    if (!volumeControl_) volumeControl_ = makeRef<VolumeControl>(this);
}

void ClipPlayer::removePlayerListener(ObjectRef) {}

void ClipPlayer::reservedOperation11() {}

void ClipPlayer::setLoopCount(int32_t count) {
    loopCount_ = count;
}

int64_t ClipPlayer::setMediaTime(int64_t) {
    return 0;
}

void ClipPlayer::start() {
    // A negative count loops endlessly, and only such a player waits when the slot is taken.
    if (AudioDevice* device = getAudioDevice()) device->registerPlayer(this, loopCount_ < 0);
}

void ClipPlayer::stop() {
    if (AudioDevice* device = existingAudioDevice()) device->unregisterPlayer(this);
}

// A count of 3 gives true, true, then false with a stop; a negative count is never reduced.
bool ClipPlayer::finishLoop() {
    if (loopCount_ > 0) --loopCount_;
    if (loopCount_ != 0) return true;
    stop();
    return false;
}
