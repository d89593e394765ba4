// Arrays of primitive values and arrays of counted references. Every array is an object reached
// through counted references; elements start as zero or null. Element access is not bounds-tested
// (callers keep indices in range), except for the checked helpers at the end.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/lang/CountedRef.h"

// Common base of every array class: the length, stored unchanged from the constructor (a negative
// length gives an array without elements).
class ArrayBase : public Object {
public:
    int32_t length() const { return length_; }
    // Number of usable elements: the length, or 0 when it is negative.
    int32_t elementCount() const { return length_ > 0 ? length_ : 0; }

protected:
    explicit ArrayBase(int32_t length) : length_(length) {}

private:
    int32_t length_;
};

// Arrays of primitive values: a zero-filled data block, none when the length is 0 or less.
template <class E>
class PrimitiveArray final : public ArrayBase {
public:
    explicit PrimitiveArray(int32_t length) : ArrayBase(length) {
        if (length > 0) data_ = static_cast<E*>(std::calloc(static_cast<size_t>(length), sizeof(E)));
    }
    ~PrimitiveArray() override { std::free(data_); }

    E* data() { return data_; }
    const E* data() const { return data_; }
    E& operator[](int32_t index) { return data_[index]; }
    const E& operator[](int32_t index) const { return data_[index]; }

    // True when [offset, offset + count) lies inside the array.
    bool containsRange(int64_t offset, int64_t count) const {
        return offset >= 0 && count >= 0 && offset + count <= elementCount();
    }

private:
    E* data_ = nullptr;
};

using ByteArray = PrimitiveArray<int8_t>;
using CharArray = PrimitiveArray<char16_t>;
using IntArray = PrimitiveArray<int32_t>;
using CharArrayRef = CountedRef<CharArray>;

// Arrays of counted references: each element is null after construction; destruction releases
// the elements in index order.
template <class T>
class ReferenceArray final : public ArrayBase {
public:
    explicit ReferenceArray(int32_t length) : ArrayBase(length) {
        if (length > 0) elements_ = new CountedRef<T>[static_cast<size_t>(length)];
    }
    ~ReferenceArray() override {
        for (int32_t i = 0; i < elementCount(); ++i)
            elements_[i].clear();
        delete[] elements_;
    }

    CountedRef<T>& operator[](int32_t index) { return elements_[index]; }
    const CountedRef<T>& operator[](int32_t index) const { return elements_[index]; }

private:
    CountedRef<T>* elements_ = nullptr;
};

class TextScreen;
using StringArray = ReferenceArray<String>;
using ObjectArray = ReferenceArray<Object>;
using VirtualObjectArray = ReferenceArray<Object>;
using ArrayArray = ReferenceArray<ArrayBase>;
using TextScreenArray = ReferenceArray<TextScreen>;

// Copies count elements from source[sourcePos] to destination[destPos]. Within one array the copy
// behaves as a move, whichever way the ranges overlap. A range that does not lie inside its array
// copies nothing, so a bad position read from a file cannot reach outside the arrays.
template <class E>
void arraycopy(CountedRef<PrimitiveArray<E>> source, int32_t sourcePos,
               CountedRef<PrimitiveArray<E>> destination, int32_t destPos, int32_t count) {
    if (count <= 0 || !source || !destination) return;
    if (!source->containsRange(sourcePos, count) || !destination->containsRange(destPos, count)) return;
    std::memmove(destination->data() + destPos, source->data() + sourcePos,
                 static_cast<size_t>(count) * sizeof(E));
}

inline void arraycopyBytes(CountedRef<ByteArray> source, int32_t sourcePos, CountedRef<ByteArray> destination,
                           int32_t destPos, int32_t count) {
    arraycopy<int8_t>(std::move(source), sourcePos, std::move(destination), destPos, count);
}

inline void arraycopyInts(CountedRef<IntArray> source, int32_t sourcePos, CountedRef<IntArray> destination,
                          int32_t destPos, int32_t count) {
    arraycopy<int32_t>(std::move(source), sourcePos, std::move(destination), destPos, count);
}
