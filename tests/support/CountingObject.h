// Test objects that count their constructions and destructions, for leak and double-release
// checks of counted references. A destruction of an object that is not alive (a double release)
// fails the running test.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/lang/CountedRef.h"

// What happened to the counting objects that share one tally.
struct LifeTally {
    int constructed = 0;
    int destroyed = 0;
    std::vector<int32_t> destroyedIds;  // in the order of destruction

    int alive() const { return constructed - destroyed; }
};

// A direct object: Object is its first and only base.
class CountingObject : public Object {
public:
    explicit CountingObject(LifeTally& tally, int32_t id = 0);
    ~CountingObject() override;

    int32_t id() const { return id_; }

    // A reference the object owns; released by the destructor like any other field.
    ObjectRef owned;
    // Runs at the start of the destructor, while the object is still whole.
    std::function<void()> onDestroy;

private:
    LifeTally& tally_;
    int32_t id_;
};

// An interface part, so that the object below reaches its Object part through a virtual base.
class CountingListener {
public:
    virtual ~CountingListener() = default;
    virtual int32_t listenerNumber() = 0;
};

// An object whose Object part is a virtual base placed after its own fields and interfaces.
class CountingVirtualObject : public CountingListener, public virtual Object {
public:
    static constexpr TypeId typeId = TypeIds::GameBase + 0x7FFF;
    static constexpr TypeId listenerTypeId = TypeIds::GameBase + 0x7FFE;

    explicit CountingVirtualObject(LifeTally& tally, int32_t id = 0);
    ~CountingVirtualObject() override;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;
    int32_t listenerNumber() override { return id_; }

    int32_t id() const { return id_; }

private:
    LifeTally& tally_;
    int32_t id_;
};
