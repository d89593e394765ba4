/*
 * Enters each construction and destruction in the caller's LifeTally and keeps one set of live
 * addresses for all tallies. Constructors add their address; destructors take it out and append
 * the id, and an address that is no longer there fails the running test. The tally is held by
 * reference, so it must outlive its objects.
 */
#include "tests/support/CountingObject.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Addresses of the counting objects alive now, to catch a second destruction of one object.
std::set<const void*>& aliveObjects() {
    static std::set<const void*> objects;
    return objects;
}

void noteConstructed(const void* object, LifeTally& tally) {
    aliveObjects().insert(object);
    ++tally.constructed;
}

void noteDestroyed(const void* object, LifeTally& tally, int32_t id) {
    if (aliveObjects().erase(object) == 0) ADD_FAILURE() << "object " << id << " destroyed twice";
    ++tally.destroyed;
    tally.destroyedIds.push_back(id);
}

}  // namespace

CountingObject::CountingObject(LifeTally& tally, int32_t id) : tally_(tally), id_(id) {
    noteConstructed(this, tally_);
}

CountingObject::~CountingObject() {
    if (onDestroy) onDestroy();
    noteDestroyed(this, tally_, id_);
}

CountingVirtualObject::CountingVirtualObject(LifeTally& tally, int32_t id) : tally_(tally), id_(id) {
    noteConstructed(this, tally_);
}

CountingVirtualObject::~CountingVirtualObject() {
    noteDestroyed(this, tally_, id_);
}

bool CountingVirtualObject::instanceOf(TypeId id) {
    return id == TypeIds::Object || id == typeId || id == listenerTypeId;
}

void* CountingVirtualObject::castTo(TypeId id) {
    // The Object part lies at another address than this, so the cast must adjust the pointer
    // before it becomes void*.
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    if (id == typeId) return this;
    if (id == listenerTypeId) return static_cast<CountingListener*>(this);
    return nullptr;
}
