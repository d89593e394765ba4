// The game's audio player for one sound slot: it wraps one media player and keeps the game's own
// playing state, level and priority on top of it. The sound manager decides with that state; the
// media player decodes and mixes. MmapiAudioPlayer supplies the media side.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/MmapiAudioPlayer/AudioClipDescriptor.h"
#include "runtime/lang/CountedRef.h"

class AudioPlayerBase : public virtual Object {
public:
    static constexpr TypeId TYPE_ID = 0x70000021;

    // Playing states of the game's side.
    static constexpr int32_t IDLE = 0;
    static constexpr int32_t STARTED = 2;
    // Stopped by a suspension or by switching its channel off, to be started again.
    static constexpr int32_t SUSPENDED = 4;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // The operations of the media side, in slot order.
    virtual AudioPlayerBase* reservedOperation0() { return this; }
    virtual int32_t getFullLevel() = 0;
    virtual void stopIfAny() = 0;
    virtual int64_t getMediaTime() = 0;
    virtual void setVolume(int32_t level) = 0;
    virtual bool isStarted() = 0;
    virtual void stopPlayer() = 0;
    virtual ObjectRef getPlayer() = 0;
    virtual bool restart(int32_t level) = 0;
    virtual int64_t getDuration() = 0;
    virtual void closePlayer() = 0;
    virtual AudioPlayerBase* reservedOperation11() { return this; }
    virtual void prepareFromBytes() = 0;
    virtual void prepareFromArchive() = 0;

    // Busy: suspended, or not idle with a looping clip, or the media player reports itself started.
    // Never without a descriptor.
    bool poll();
    // Starts the sound at the level (the parameter is not used); makes a media player first when
    // the slot has none.
    void start(int32_t parameter, int32_t level);
    // Stops the sound and makes the player idle; a suspended player only becomes idle.
    void stop();
    // Changes the level of a playing sound (the parameter is not used).
    void changeLevel(int32_t parameter, int32_t level);
    void applyLevel(int32_t level);
    // 0 while idle, else the clip's priority.
    int32_t priority();
    Ref<AudioClipDescriptor> getDescriptor() { return descriptor_; }
    // Takes the descriptor and prepares a media player for it from the slot's bytes.
    void attach(Ref<AudioClipDescriptor> descriptor);
    // Pausing: looping sounds off the effects channel are kept to be started again, others stop.
    void suspend();
    // Starts a suspended player again at its last level when its channel is on.
    void resumeIfEnabled();

    int32_t state() const { return state_; }
    int32_t level() const { return level_; }
    int32_t lastLevel() const { return lastLevel_; }

protected:
    Ref<AudioClipDescriptor> descriptor_;

    // The media volume of a game level: level × full level / 100, kept within 1..100.
    int32_t volumeOf(int32_t level);
    void setLevelField(int32_t level) { level_ = level; }

private:
    int32_t state_ = IDLE;
    int32_t level_ = 0;
    int32_t lastLevel_ = 0;
};
