// What the Ogg and WAV players share: a clip held in memory, a loop count, a volume control made at
// realize, and the one-player slot of the audio device. Most of the interface has no behaviour
// here: the players keep no listeners, report no state, duration or media time, and cannot move
// their playing position from outside.
#pragma once

#include <cstdint>

#include "media/Player.h"
#include "media/VolumeControl.h"

class ClipPlayer : public Player {
public:
    // Leaves the device's player slot when it holds this player; the volume control, which may
    // outlive its player, forgets its owner.
    ~ClipPlayer() override;

    // The VolumeControl (after realize) for the name "VolumeControl", otherwise null.
    ObjectRef getControl(StringRef name) override;
    ObjectRef getControls() override;
    void addPlayerListener(ObjectRef listener) override;
    void close() override;
    void deallocate() override;
    int64_t getDuration() override;
    int64_t getMediaTime() override;
    // 0 in every state: the players do not report their state.
    int32_t getState() override;
    void prefetch() override;
    // Creates the volume control the first time.
    void realize() override;
    void removePlayerListener(ObjectRef listener) override;
    void reservedOperation11() override;
    // -1 plays endlessly, n > 0 plays n times.
    void setLoopCount(int32_t count) override;
    // Answers 0; the playing position does not move.
    int64_t setMediaTime(int64_t time) override;
    // Registers with the audio device (creating it when there is none). When another player holds
    // the device's slot, this one is not heard.
    void start() override;
    // Leaves the device's slot when it holds this player; the position is kept.
    void stop() override;

    int32_t loopCount() const { return loopCount_; }

protected:
    // The end of the clip was reached: counts one loop off and stops after the last one. True when
    // playing goes on from the start.
    bool finishLoop();

private:
    int32_t loopCount_ = 0;
    Ref<VolumeControl> volumeControl_;
};
