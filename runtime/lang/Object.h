// Root of every class: a virtual table and a reference count that is 0 after construction.
// Objects are created zero-filled on the heap and delete themselves when the last counted
// reference lets go (see CountedRef.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/lang/CountedRefFwd.h"
#include "runtime/lang/TypeId.h"

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The six operations every class answers, in this order.
    virtual ~Object();
    virtual bool equals(ObjectRef other);
    virtual bool instanceOf(TypeId id);
    virtual StringRef toString();
    virtual int32_t hashCode();
    virtual void* castTo(TypeId id);

    int32_t referenceCount() const { return referenceCount_; }

    // Every object comes from one allocation that fills the block with zeros before the
    // constructor runs, so fields a constructor leaves alone read 0, null or false.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Counting, used only by CountedRef.
    void retainCount() { ++referenceCount_; }
    // Lowers the count; true when it reached 0 and the caller must delete the object.
    bool dropCount() { return --referenceCount_ == 0; }
    // Deletes an object through its virtual destructor. Kept out of line: the compiler cannot
    // follow the counts, and with the deletion in view it reports uses of objects that other
    // references still hold as uses after free.
    static void deleteObject(Object* object);

private:
    int32_t referenceCount_ = 0;
};

// The 32-bit identity number of an object: its Object part's address, folded to 32 bits where
// addresses are wider.
int32_t identityNumber(const Object* object);

// Shared bodies of operations that have no behaviour of their own.
template <class T>
T* returnThis(T* receiver) {
    return receiver;
}
