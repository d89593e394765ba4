// Parts of the application object that nothing calls: they exist so that the object answers their
// type ids.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"

class IdleQueries {
public:
    static constexpr TypeId TYPE_ID = 0x7000001E;

    virtual int32_t idleQuery0() { return 0; }
    virtual int32_t idleQuery1() { return 0; }
    virtual int32_t idleQuery2() { return 0; }

protected:
    ~IdleQueries() = default;
};

class IdlePaint {
public:
    static constexpr TypeId TYPE_ID = 0x7000000A;

    // Releases its argument; nothing else.
    virtual void idlePaint(Ref<Graphics> graphics) { graphics.clear(); }

protected:
    ~IdlePaint() = default;
};

class ApplicationMarker {
public:
    static constexpr TypeId TYPE_ID = 0x70000022;

protected:
    ~ApplicationMarker() = default;
};
