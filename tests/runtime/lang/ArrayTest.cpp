// Array construction, destruction order and copying.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tests/support/CountingObject.h"

namespace {

TEST(ArrayTest, NonPositiveLengthsGiveNoElements) {
    // The length is kept as given, even -3, while elementCount() reports 0 and there is no
    // storage. Code that walks the elements must therefore go by elementCount().
    for (int32_t length : {0, -3}) {
        auto bytes = makeRef<ByteArray>(length);
        EXPECT_EQ(bytes->length(), length);
        EXPECT_EQ(bytes->elementCount(), 0);
        EXPECT_EQ(bytes->data(), nullptr);
        auto strings = makeRef<StringArray>(length);
        EXPECT_EQ(strings->length(), length);
    }
}

TEST(ArrayTest, ElementsStartZeroOrNull) {
    auto ints = makeRef<IntArray>(1000);
    auto chars = makeRef<CharArray>(33);
    EXPECT_EQ(std::accumulate(ints->data(), ints->data() + 1000, 0), 0);
    EXPECT_EQ(std::count(chars->data(), chars->data() + 33, u'\0'), 33);
    auto objects = makeRef<ObjectArray>(26);
    EXPECT_EQ(objects->length(), 26);
    for (int32_t i = 0; i < 26; ++i)
        EXPECT_TRUE((*objects)[i].isNull());
}

TEST(ArrayTest, ReferenceArrayReleasesItsElementsInIndexOrder) {
    LifeTally tally;
    auto array = makeRef<ObjectArray>(26);
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 26; ++i) {
        // Leaves places 3, 8, 13, 18 and 23 null, so the release has to step over gaps; 21 objects
        // are created.
        if (i % 5 == 3) continue;  // some elements stay null
        (*array)[i] = makeRef<CountingObject>(tally, i);
        expected.push_back(i);
    }
    // An element held elsewhere too survives the array.
    ObjectRef survivor = (*array)[4];
    // The survivor holds a second count on object 4, so clearing the array destroys the other 20
    // only.
    std::erase(expected, 4);
    array.clear();
    EXPECT_EQ(tally.destroyedIds, expected);
    EXPECT_EQ(tally.alive(), 1);
    survivor.clear();
    EXPECT_EQ(tally.alive(), 0);
}

TEST(ArrayTest, ArrayOfArraysOwnsItsArrays) {
    LifeTally tally;
    auto outer = makeRef<ArrayArray>(4);
    auto inner = makeRef<ObjectArray>(2);
    (*inner)[1] = makeRef<CountingObject>(tally, 1);
    (*outer)[2] = inner;
    // Drops the local count, which leaves the outer array as the only owner of the inner one.
    // Clearing the outer array must then free the inner array and, through it, the counted object.
    inner.clear();
    EXPECT_EQ(tally.alive(), 1);
    outer.clear();
    EXPECT_EQ(tally.alive(), 0);
}

// The end comes from elementCount(), not length(), so an array of negative length would give an
// empty vector.
std::vector<int32_t> contents(const CountedRef<IntArray>& array) {
    return {array->data(), array->data() + array->elementCount()};
}

CountedRef<IntArray> counting(int32_t length) {
    auto array = makeRef<IntArray>(length);
    for (int32_t i = 0; i < length; ++i)
        (*array)[i] = i;
    return array;
}

TEST(ArrayTest, CopyWithinOneArrayMovesEitherWay) {
    // Tail one place down (removing entry 2).
    auto down = counting(6);
    // Entries 3, 4 and 5 move to places 2, 3 and 4. Place 5 is not written and keeps its old
    // value, so 5 appears twice.
    arraycopyInts(down, 3, down, 2, 3);
    EXPECT_EQ(contents(down), (std::vector<int32_t>{0, 1, 3, 4, 5, 5}));
    // One place up (making room at 1): a plain ascending copy would smear element 1.
    auto up = counting(6);
    // Copied one by one from the front, the 1 would be read again at each step and give 0, 1, 1,
    // 1, 1, 1.
    arraycopyInts(up, 1, up, 2, 4);
    EXPECT_EQ(contents(up), (std::vector<int32_t>{0, 1, 1, 2, 3, 4}));

    // Bytes have a copy function of their own, so the overlapping upward move is checked for it as
    // well.
    auto bytes = makeRef<ByteArray>(5);
    for (int8_t i = 0; i < 5; ++i)
        (*bytes)[i] = static_cast<int8_t>(10 + i);
    arraycopyBytes(bytes, 0, bytes, 1, 4);
    EXPECT_EQ(std::vector<int8_t>(bytes->data(), bytes->data() + 5),
              (std::vector<int8_t>{10, 10, 11, 12, 13}));
}

TEST(ArrayTest, CopyBetweenArraysAndOutOfRangeCopiesNothing) {
    auto source = counting(4);
    auto destination = makeRef<IntArray>(6);
    // Takes 1, 2, 3 from places 1 to 3 and puts them at places 2 to 4; the places around them stay
    // 0.
    arraycopyInts(source, 1, destination, 2, 3);
    EXPECT_EQ(contents(destination), (std::vector<int32_t>{0, 0, 1, 2, 3, 0}));
    EXPECT_EQ(source->referenceCount(), 1) << "the by-value references are released";

    // The refused copies share this zero-filled array, so one comparison at the end covers them. A
    // bad range must copy nothing at all, not just the part that fits: from position 2 of 4, a
    // count of 3 would reach 5.
    auto untouched = makeRef<IntArray>(6);
    arraycopyInts(source, 2, untouched, 0, 3);   // source range ends past the end
    arraycopyInts(source, -1, untouched, 0, 2);  // negative position
    arraycopyInts(source, 0, untouched, 5, 2);   // destination range ends past the end
    arraycopyInts(source, 0, untouched, 0, -2);  // negative count
    arraycopyInts(source, 0, nullptr, 0, 2);
    EXPECT_EQ(contents(untouched), std::vector<int32_t>(6, 0));
}

}  // namespace
