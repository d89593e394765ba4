// The three stages of the splash sequence (begin, tick with the elapsed time, end) and the
// background painted behind them.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

class SplashStages {
public:
    static constexpr TypeId TYPE_ID = 0x70000051;

    virtual void beginStage0() {}
    virtual bool tickStage0(int32_t elapsedMs) { return elapsedMs >= 2000; }
    virtual void endStage0() {}
    virtual void beginStage1() {}
    virtual bool tickStage1(int32_t elapsedMs) { return elapsedMs >= 2000; }
    virtual void endStage1() {}
    virtual void beginStage2() {}
    virtual bool tickStage2(int32_t elapsedMs) { return elapsedMs >= 2000; }
    virtual void endStage2() {}
    virtual void paintBackground(Ref<Graphics> /*graphics*/) {}

protected:
    ~SplashStages() = default;
};
