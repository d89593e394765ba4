// One counted reference type serves every reference kind. Copying counts the target, destruction
// or reassignment releases it, and the release that brings the count to 0 deletes the target.
// The count lives in the target's Object part, which C++ finds also when Object is a virtual base.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "runtime/lang/Object.h"

template <class T>
class CountedRef {
public:
    CountedRef() = default;
    CountedRef(std::nullptr_t) {}
    // Takes a raw pointer (typically a new object) and counts it.
    CountedRef(T* target) : target_(target) { retain(target_); }
    CountedRef(const CountedRef& other) : target_(other.target_) { retain(target_); }
    CountedRef(CountedRef&& other) noexcept : target_(std::exchange(other.target_, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> CountedRef(const CountedRef<U>& other) : target_(other.get()) {
        retain(target_);
    }
    template <class U>
    requires std::convertible_to<U*, T*> CountedRef(CountedRef<U>&& other)
    noexcept : target_(other.detach()) {}

    ~CountedRef() { release(); }

    // An ObjectRef to the array of an ArrayRef; the count ends as it was.
    static CountedRef fromArrayRef(CountedRef<ArrayBase> array) { return CountedRef(std::move(array)); }

    CountedRef& operator=(const CountedRef& other) { return assignPointer(other.target_); }
    CountedRef& operator=(CountedRef&& other) noexcept {
        if (this != &other) {
            T* incoming = std::exchange(other.target_, nullptr);
            if (incoming == target_) {
                // Same target: the moved-from count is surplus.
                if (incoming != nullptr) dropOne(incoming);
                return *this;
            }
            release();
            target_ = incoming;
        }
        return *this;
    }
    CountedRef& operator=(std::nullptr_t) { return clear(); }
    CountedRef& operator=(T* target) { return assignPointer(target); }

    // Reference assignment: nothing happens for the held target; otherwise the new target is
    // counted before the old one is released, so a target owned by the old one stays alive.
    CountedRef& assign(const CountedRef& other) { return assignPointer(other.target_); }
    CountedRef& assignPointer(T* target) {
        if (target == target_) return *this;
        retain(target);
        release();
        target_ = target;
        return *this;
    }
    // Releases the target and leaves the reference null.
    CountedRef& clear() {
        release();
        target_ = nullptr;
        return *this;
    }

    T* get() const { return target_; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }
    bool isNull() const { return target_ == nullptr; }

    // Hands the counted target over to the caller without changing its count.
    T* detach() { return std::exchange(target_, nullptr); }

    friend bool operator==(const CountedRef& a, const CountedRef& b) { return a.target_ == b.target_; }
    friend bool operator==(const CountedRef& a, std::nullptr_t) { return a.target_ == nullptr; }
    // Compares with a raw pointer without making a temporary reference (which would count the
    // target and could delete a new object that no reference holds yet).
    friend bool operator==(const CountedRef& a, const T* b) { return a.target_ == b; }

private:
    static void retain(T* target) {
        if (target != nullptr) static_cast<Object*>(target)->retainCount();
    }
    static void dropOne(T* target) {
        Object* object = static_cast<Object*>(target);
        if (object->dropCount()) Object::deleteObject(object);
    }
    // Release rule: lower the count; at 0 the reference reads null before the target is deleted.
    void release() {
        if (target_ == nullptr) return;
        Object* object = static_cast<Object*>(target_);
        if (object->dropCount()) {
            target_ = nullptr;
            Object::deleteObject(object);
        }
    }

    T* target_ = nullptr;
};

// The reference kinds. They differ only in their target class: the count is reached through the
// target's Object part, wherever the class places it. The kinds with a fixed target (ObjectRef,
// StringRef, ArrayRef, TextScreenRef, ...) are declared in CountedRefFwd.h, CharArrayRef in Array.h.
template <class T>
using Ref = CountedRef<T>;
template <class T>
using VirtualRef = CountedRef<T>;

// Creates an object and hands it to a counted reference.
template <class T, class... Args>
CountedRef<T> makeRef(Args&&... args) {
    return CountedRef<T>(new T(std::forward<Args>(args)...));
}

// Casts a reference to another class of its target; null when the target is not of that class.
template <class To, class From>
CountedRef<To> refCast(const CountedRef<From>& from) {
    return CountedRef<To>(dynamic_cast<To*>(from.get()));
}
