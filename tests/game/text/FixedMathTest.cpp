/*
 * Checks the fixed-point sine helpers, the direction bit helpers and the bounded random draw.
 * Sines are scaled so that 65536 means 1, and 512 angle steps make a full turn. The sine tests
 * share a fixture that builds the table's static data before a test and releases it afterwards.
 * The random tests replace the generator with a scripted or seeded one, which makes the draws
 * predictable.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"

namespace {

class FixedMathTest : public ::testing::Test {
protected:
    void SetUp() override { SineTable::initStatics(); }
    void TearDown() override { SineTable::releaseStatics(); }
};

TEST_F(FixedMathTest, SineTableHoldsTheRecurrenceValues) {
    CountedRef<IntArray> table = SineTable::table();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->length(), 129);
    // The table covers the first quadrant with both ends, 0 to 128. Entry 32 is 65536 * sin(22.5
    // degrees) = 25079.54, held as 25079 and not rounded up.
    const std::pair<int32_t, int32_t> telling[] = {{0, 0},      {1, 804},     {4, 3215},
                                                   {16, 12785}, {32, 25079},  {64, 46341},
                                                   {96, 60547}, {127, 65531}, {128, 65536}};
    for (auto [index, value] : telling)
        EXPECT_EQ((*table)[index], value) << index;

    // Against the library sine: every entry is the rounded value or one below it, 41 of them below.
    int32_t oneLower = 0;
    for (int32_t i = 0; i < 129; ++i) {
        const auto rounded = static_cast<int32_t>(std::lround(65536.0 * std::sin(i * 2.0 * M_PI / 512.0)));
        const int32_t difference = rounded - (*table)[i];
        EXPECT_TRUE(difference == 0 || difference == 1) << i;
        oneLower += difference;
    }
    EXPECT_EQ(oneLower, 41);
}

TEST_F(FixedMathTest, SineByQuadrantAndWrappedAngles) {
    // 255 mirrors to 256 - 255 = 1, 640 wraps to 128, and -1 wraps to 511, which lies in the
    // negative half.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},      {128, 65536}, {256, 0},      {384, -65536}, {-128, -65536}, {512, 0},
        {1, 804},    {255, 804},   {257, -804},   {511, -804},   {640, 65536},   {-1, -804},
        {64, 46341}, {192, 46341}, {320, -46341}, {448, -46341},
    };
    for (auto [angle, sine] : cases)
        EXPECT_EQ(fixedSin(angle), sine) << angle;
}

TEST_F(FixedMathTest, MulSinTakesTheProductIn64Bits) {
    EXPECT_EQ(mulSin(128, 1000), 1000);
    EXPECT_EQ(mulSin(128 + 128, 1000), 0);     // cos(90 degrees)
    EXPECT_EQ(mulSin(0 + 128, -1000), -1000);  // cos(0)
    // The product is about 5 * 10^13, far past 32 bits, yet the shifted result 759250944 fits
    // again.
    EXPECT_EQ(mulSin(64, 0x40000000), static_cast<int32_t>((int64_t{0x40000000} * 46341) >> 16));
    EXPECT_EQ(mulSin(320, 3), static_cast<int32_t>((int64_t{3} * -46341) >> 16));  // rounds down: -3
}

TEST(DirectionTest, LowBitRunsAndOpposites) {
    // Masks of the form 2^n - 1 give n. A clear bit below the highest set one gives -1, as in 5
    // (binary 101).
    const int32_t runs[] = {0, 1, -1, 2, -1, -1, -1, 3};
    for (int32_t mask = 0; mask < 8; ++mask)
        EXPECT_EQ(lowBitRunLength(mask), runs[mask]) << mask;
    EXPECT_EQ(oppositeDirection(1), 4);
    EXPECT_EQ(oppositeDirection(4), 1);
    EXPECT_EQ(oppositeDirection(2), 8);
    EXPECT_EQ(oppositeDirection(8), 2);
    for (int32_t other : {0, 3, 5, 16, -1})
        EXPECT_EQ(oppositeDirection(other), 0) << other;
}

// Answers a fixed sequence of nextInt values.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<int32_t> values) : Random(0), values_(std::move(values)) {}
    // Starts over after the last value, so the list must hold at least one.
    int32_t nextInt() override { return values_[next_++ % values_.size()]; }

private:
    std::vector<int32_t> values_;
    size_t next_ = 0;
};

TEST(RandomBelowTest, AbsoluteValueModuloTheBound) {
    ScriptedRandom random({17, -17, INT32_MIN, INT32_MAX, 0});
    EXPECT_EQ(randomBelow(random, 5), 2);
    EXPECT_EQ(randomBelow(random, 5), 2);
    // |-2^31| = 2^31, and 2^31 mod 5 = 3; mod 2 = 0.
    EXPECT_EQ(randomBelow(random, 5), 3);
    EXPECT_EQ(randomBelow(random, 10), 7);
    EXPECT_EQ(randomBelow(random, 10), 0);
    EXPECT_EQ(randomBelow(random, 0), 0);
}

TEST(RandomBelowTest, DrawsFromTheInstalledGameGenerator) {
    // Static storage lets the lambda below use the generator without capturing it.
    static Ref<Random> generator;
    generator = makeRef<Random>(int64_t{42});
    Random reference(42);
    GameRandomSource previous = setGameRandomSource([] { return generator; });
    for (int i = 0; i < 100; ++i) {
        const int32_t drawn = reference.nextInt();
        // Widened before the negation, because -INT32_MIN does not fit in 32 bits.
        const int64_t magnitude = drawn < 0 ? -int64_t{drawn} : drawn;
        EXPECT_EQ(randomBelow(7), static_cast<int32_t>(magnitude % 7));
    }
    // Without a generator every draw is 0.
    setGameRandomSource(nullptr);
    EXPECT_EQ(randomBelow(7), 0);
    // The source is global state, so the one found at the start is put back for later tests.
    setGameRandomSource(previous);
    generator = nullptr;
}

}  // namespace
