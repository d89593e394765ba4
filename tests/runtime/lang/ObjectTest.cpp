// The six operations that every object answers, and the zero-filled allocation.
#include <gtest/gtest.h>

#include "runtime/lang/Array.h"
#include "runtime/lang/Integer.h"
#include "runtime/lang/String.h"
#include "tests/support/CountingObject.h"

namespace {

// An object whose constructor sets nothing: its fields read as left by the allocation.
class UninitialisedFields final : public Object {
public:
    UninitialisedFields() {}  // NOLINT: fields deliberately left alone
    int32_t number;
    void* pointer;
    bool flag;
    int32_t block[16];
};

TEST(ObjectTest, AllocationFillsWithZeros) {
    for (int round = 0; round < 8; ++round) {
        auto object = makeRef<UninitialisedFields>();
        EXPECT_EQ(object->number, 0);
        EXPECT_EQ(object->pointer, nullptr);
        EXPECT_FALSE(object->flag);
        for (int32_t value : object->block)
            EXPECT_EQ(value, 0);
        object->number = -1;  // dirty the block for the next round
        object->block[5] = 0x5555;
    }
}

TEST(ObjectTest, TypeTestAndCastOfADirectObject) {
    LifeTally tally;
    auto object = makeRef<CountingObject>(tally);
    EXPECT_TRUE(object->instanceOf(TypeIds::Object));
    EXPECT_FALSE(object->instanceOf(TypeIds::String));
    EXPECT_EQ(object->castTo(TypeIds::Object), static_cast<void*>(object.get()));
    EXPECT_EQ(object->castTo(TypeIds::String), nullptr);
    EXPECT_EQ(object->castTo(TypeIds::GameBase + 1), nullptr);

    auto text = String::fromUtf8("x");
    EXPECT_TRUE(text->instanceOf(TypeIds::String));
    EXPECT_TRUE(text->instanceOf(TypeIds::Object));
    EXPECT_EQ(text->castTo(TypeIds::String), static_cast<void*>(text.get()));
    EXPECT_EQ(text->castTo(TypeIds::Graphics), nullptr);

    // Arrays have no identifier of their own.
    auto array = makeRef<CharArray>(2);
    EXPECT_TRUE(array->instanceOf(TypeIds::Object));
    EXPECT_FALSE(array->instanceOf(TypeIds::String));
}

TEST(ObjectTest, IdentityHashToStringAndEquals) {
    LifeTally tally;
    auto first = makeRef<CountingObject>(tally);
    auto second = makeRef<CountingObject>(tally);
    int32_t number = identityNumber(first.get());
    EXPECT_EQ(first->hashCode(), number);
    EXPECT_NE(first->hashCode(), second->hashCode());
    EXPECT_EQ(toUtf8(first->toString()), std::to_string(number));

    EXPECT_TRUE(first->equals(first));
    EXPECT_FALSE(first->equals(second));
    EXPECT_FALSE(first->equals(nullptr));

    // A String's toString is the identity text too, not the String itself.
    auto text = String::fromUtf8("abc");
    EXPECT_EQ(toUtf8(text->toString()), std::to_string(identityNumber(text.get())));
}

TEST(ObjectTest, IdentityNumberFoldsBothHalvesOfTheAddress) {
    // Two addresses 4 GiB apart differ only in their upper half.
    auto low = reinterpret_cast<const Object*>(uintptr_t{0x0000'0001'0000'1000});
    auto high = reinterpret_cast<const Object*>(uintptr_t{0x0000'0002'0000'1000});
    if constexpr (sizeof(void*) == 8) {
        EXPECT_NE(identityNumber(low), identityNumber(high));
    }
}

}  // namespace
