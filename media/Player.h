// The interface of a media player in the manner of a handset media API: realized, given a loop
// count, started and stopped. A started player registers itself with the AudioDevice, whose pump
// asks it for samples with fillMix; players run no thread and no timer.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"

class Player : public virtual Object {
public:
    // State numbers of the interface.
    static constexpr int32_t CLOSED = 0;
    static constexpr int32_t STOPPED = 100;
    static constexpr int32_t STARTED = 400;

    // The operations, in slot order.
    virtual ObjectRef getControl(StringRef name) = 0;
    virtual ObjectRef getControls() = 0;
    virtual void addPlayerListener(ObjectRef listener) = 0;
    virtual void close() = 0;
    virtual void deallocate() = 0;
    virtual int64_t getDuration() = 0;
    virtual int64_t getMediaTime() = 0;
    virtual int32_t getState() = 0;
    virtual void prefetch() = 0;
    virtual void realize() = 0;
    virtual void removePlayerListener(ObjectRef listener) = 0;
    virtual void reservedOperation11() = 0;
    virtual void setLoopCount(int32_t count) = 0;
    virtual int64_t setMediaTime(int64_t time) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Adds up to `count` samples (16-bit range, mono, 22050 Hz) into mix[0..count-1].
    virtual void fillMix(int32_t count, int32_t* mix) = 0;
};
