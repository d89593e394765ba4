/*
 * Allocates the arrays and strings that static set-up asks for. Two file-local templates do the
 * allocating and filling for either element type, and the public functions only choose int8_t or
 * int32_t. Each call makes a new object, so no two callers share one.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/StaticTables.h"

namespace {

template <class E>
CountedRef<PrimitiveArray<E>> filledTable(std::initializer_list<int32_t> values) {
    auto table = makeRef<PrimitiveArray<E>>(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    // Values are given as int32_t and cut to the element type: in a byte table, 200 is stored as
    // -56.
    for (int32_t value : values)
        (*table)[index++] = static_cast<E>(value);
    return table;
}

template <class E>
CountedRef<ArrayArray> arrayOfArrays(int32_t count, int32_t innerLength) {
    auto outer = makeRef<ArrayArray>(count);
    // Each entry gets its own inner array, so a write to one row leaves the others unchanged.
    for (int32_t i = 0; i < count; ++i)
        (*outer)[i] = makeRef<PrimitiveArray<E>>(innerLength);
    return outer;
}

}  // namespace

CountedRef<ByteArray> byteTable(std::initializer_list<int32_t> values) {
    return filledTable<int8_t>(values);
}

CountedRef<IntArray> intTable(std::initializer_list<int32_t> values) {
    return filledTable<int32_t>(values);
}

CountedRef<ByteArray> zeroBytes(int32_t length) {
    return makeRef<ByteArray>(length);
}

CountedRef<IntArray> zeroInts(int32_t length) {
    return makeRef<IntArray>(length);
}

CountedRef<ArrayArray> arrayOfByteArrays(int32_t count, int32_t innerLength) {
    return arrayOfArrays<int8_t>(count, innerLength);
}

CountedRef<ArrayArray> arrayOfIntArrays(int32_t count, int32_t innerLength) {
    return arrayOfArrays<int32_t>(count, innerLength);
}

StringRef literal(const char16_t* text) {
    return makeRef<String>(text);
}
