/*
 * Keeps the game's state, level and last level of one sound and turns them into calls on the media
 * side that a subclass supplies. attach gives the player its clip, start moves it to STARTED, and
 * stop and suspend halt the media player; a suspended loop keeps lastLevel_ for resumeIfEnabled to
 * start with.
 */
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioPlayerBase.h"

#include <algorithm>

#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"

bool AudioPlayerBase::instanceOf(TypeId id) {
    return id == TYPE_ID || Object::instanceOf(id);
}

void* AudioPlayerBase::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    return Object::castTo(id);
}

int32_t AudioPlayerBase::volumeOf(int32_t level) {
    // The product is formed in 64 bits to avoid overflow. With a full level of 100, level 50 gives
    // 50, while level 0 is raised to 1.
    const int64_t scaled = static_cast<int64_t>(level) * getFullLevel() / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(scaled, 1, 100));
}

bool AudioPlayerBase::poll() {
    if (!descriptor_) return false;
    if (state_ == SUSPENDED) return true;
    if (state_ != IDLE && descriptor_->isLooping()) return true;
    return getPlayer() && isStarted();
}

void AudioPlayerBase::start(int32_t, int32_t level) {
    lastLevel_ = level;
    if (!getPlayer()) attach(descriptor_);
    state_ = STARTED;
    level_ = level;
    restart(level);
}

void AudioPlayerBase::stop() {
    if (state_ == IDLE) return;
    // suspend has already stopped the media player, so only the state changes.
    if (state_ == SUSPENDED) {
        state_ = IDLE;
        return;
    }
    state_ = IDLE;
    level_ = 0;
    stopPlayer();
}

void AudioPlayerBase::changeLevel(int32_t, int32_t level) {
    if (level == level_) {
        lastLevel_ = level;
        state_ = level != 0 ? STARTED : IDLE;
    } else if (state_ == SUSPENDED) {
        level_ = level;  // the resume uses the last level
    } else {
        state_ = STARTED;
        applyLevel(level);
        lastLevel_ = level;
    }
}

void AudioPlayerBase::applyLevel(int32_t level) {
    level_ = level;
    setVolume(volumeOf(level));
}

int32_t AudioPlayerBase::priority() {
    if (state_ == IDLE || !descriptor_) return 0;
    return descriptor_->getPriority();
}

void AudioPlayerBase::attach(Ref<AudioClipDescriptor> descriptor) {
    if (descriptor) closePlayer();
    descriptor_ = std::move(descriptor);
    prepareFromBytes();
}

void AudioPlayerBase::suspend() {
    if (!descriptor_) return;
    // Decided before the state is cleared below. A second suspend still sees SUSPENDED here and
    // therefore keeps the loop resumable.
    const bool keep = descriptor_->getChannel() != 0 && descriptor_->isLooping() && state_ != IDLE;
    if (state_ == SUSPENDED) {
        state_ = IDLE;
    } else if (state_ != IDLE) {
        state_ = IDLE;
        level_ = 0;
        stopPlayer();
    }
    state_ = keep ? SUSPENDED : IDLE;
}

void AudioPlayerBase::resumeIfEnabled() {
    if (state_ != SUSPENDED || !descriptor_) return;
    const int32_t channel = descriptor_->getChannel();
    // Only the effects and music channels are checked for their switch; a sound on another channel
    // resumes regardless.
    const bool enabled =
        (channel != SoundManager::EFFECTS_CHANNEL && channel != SoundManager::MUSIC_CHANNEL) ||
        SoundManager::isChannelEnabled(channel);
    if (enabled) start(0, lastLevel_);
}
