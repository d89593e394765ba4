// The tasks the worker slots can run, by number.
#pragma once

#include <cstdint>

#include "runtime/lang/TypeId.h"

class WorkerTasks {
public:
    static constexpr TypeId TYPE_ID = 0x70000043;

    virtual void runWorkerTask0() {}
    virtual void runWorkerTask1() {}
    // All start-up stages in one call.
    virtual void runStartupLoader() {}
    virtual int32_t runWorkerTask3(int32_t argument) { return argument; }

protected:
    ~WorkerTasks() = default;
};
