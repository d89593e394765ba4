#include "runtime/lang/Object.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "runtime/lang/CountedRef.h"
#include "runtime/lang/Integer.h"
#include "runtime/lang/String.h"

Object::~Object() = default;

void* Object::operator new(std::size_t size) {
    void* block = std::calloc(1, size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void Object::operator delete(void* block) {
    std::free(block);
}

void Object::deleteObject(Object* object) {
    delete object;
}

bool Object::equals(ObjectRef other) {
    return other.get() == this;
}

bool Object::instanceOf(TypeId id) {
    return id == TypeIds::Object;
}

// The identity number rather than the virtual hashCode: classes that override hashCode (String)
// still answer the decimal text of their identity here.
StringRef Object::toString() {
    return Integer::toString(identityNumber(static_cast<Object*>(castTo(TypeIds::Object))));
}

int32_t Object::hashCode() {
    return identityNumber(static_cast<Object*>(castTo(TypeIds::Object)));
}

void* Object::castTo(TypeId id) {
    return id == TypeIds::Object ? this : nullptr;
}

// Both halves of a 64-bit address take part, so objects in different 4 GiB regions still tend to
// get different numbers.
int32_t identityNumber(const Object* object) {
    uint64_t address = reinterpret_cast<uintptr_t>(object);
    return static_cast<int32_t>(static_cast<uint32_t>(address ^ (address >> 32)));
}
