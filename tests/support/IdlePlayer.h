// A player for tests whose every operation does nothing: a test derives from it and overrides only
// what it watches (usually fillMix).
#pragma once

#include <cstdint>

#include "media/Player.h"

class IdlePlayer : public Player {
public:
    ObjectRef getControl(StringRef) override { return nullptr; }
    ObjectRef getControls() override { return nullptr; }
    void addPlayerListener(ObjectRef) override {}
    void close() override {}
    void deallocate() override {}
    int64_t getDuration() override { return 0; }
    int64_t getMediaTime() override { return 0; }
    int32_t getState() override { return 0; }
    void prefetch() override {}
    void realize() override {}
    void removePlayerListener(ObjectRef) override {}
    void reservedOperation11() override {}
    void setLoopCount(int32_t) override {}
    int64_t setMediaTime(int64_t time) override { return time; }
    void start() override {}
    void stop() override {}
    void fillMix(int32_t, int32_t*) override {}
};
