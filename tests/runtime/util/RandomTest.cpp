// Random against reference sequences of Java 17's java.util.Random (see
// tests/fixtures/java/random/RandomVectors.java for how they were made).
#include "runtime/util/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/util/TickSource.h"

namespace {

// Replays draws recorded from Java and compares them one by one, then checks the generator's own
// rules for seeds, bounds and the clock. The recorded lines begin with a kind, which this helper
// uses to select them and then strips, leaving the seed, the count and the values to be read in
// order. Where no recorded value exists, two generators with equal seeds run side by side; equal
// seed() values then prove that both used the same number of draws.
std::vector<std::string> vectorLines(const std::string& kind) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/fixtures/java/random/random-vectors.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The space belongs to the match: without it the kind "next" would also pick up the lines
        // of "nextInt" and "nextIntBound".
        if (line.rfind(kind + " ", 0) == 0) lines.push_back(line.substr(kind.size() + 1));
    }
    return lines;
}

TEST(RandomTest, NextIntMatchesJava) {
    auto lines = vectorLines("nextInt");
    // A file that could not be opened gives no lines, and the loop below would then pass without
    // testing anything.
    ASSERT_EQ(lines.size(), 10u);
    for (const auto& line : lines) {
        std::istringstream fields(line);
        int64_t seed = 0;
        int count = 0;
        fields >> seed >> count;
        // A new generator for each line keeps the lines independent of one another.
        auto random = makeRef<Random>(seed);
        for (int i = 0; i < count; ++i) {
            int32_t expected = 0;
            fields >> expected;
            // The first mismatch ends the test, because the later draws depend on the same state
            // and would say nothing new.
            ASSERT_EQ(random->nextInt(), expected) << "seed " << seed << " draw " << i;
        }
    }
}

// Checks the vector lines "seed argument count value..." of `kind` (there must be `lineCount`)
// against `draw`, a draw that takes one argument.
template <typename Draw>
void expectDrawsWithArgumentMatch(const std::string& kind, size_t lineCount, const char* argumentName,
                                  Draw draw) {
    auto lines = vectorLines(kind);
    ASSERT_EQ(lines.size(), lineCount);
    for (const auto& line : lines) {
        std::istringstream fields(line);
        int64_t seed = 0;
        int32_t argument = 0;
        int count = 0;
        fields >> seed >> argument >> count;
        auto random = makeRef<Random>(seed);
        for (int i = 0; i < count; ++i) {
            int32_t expected = 0;
            fields >> expected;
            // The generator is passed by reference, so its state carries on from draw to draw as
            // it did when the values were recorded.
            ASSERT_EQ(draw(*random, argument), expected)
                << "seed " << seed << " " << argumentName << " " << argument;
        }
    }
}

TEST(RandomTest, NextIntBoundMatchesJava) {
    expectDrawsWithArgumentMatch("nextIntBound", 160, "bound",
                                 [](Random& random, int32_t bound) { return random.nextIntBound(bound); });
}

TEST(RandomTest, NextBitsMatchesJava) {
    expectDrawsWithArgumentMatch("next", 320, "bits",
                                 [](Random& random, int32_t bits) { return random.next(bits); });
}

TEST(RandomTest, MixedDrawsShareOneSequence) {
    auto lines = vectorLines("mixed");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        std::istringstream fields(line);
        int64_t seed = 0;
        int count = 0;
        fields >> seed >> count;
        auto random = makeRef<Random>(seed);
        for (int i = 0; i < count; ++i) {
            std::string op;
            int32_t expected = 0;
            fields >> op >> expected;
            // The operation "i" stands for a plain nextInt and anything else is the bound itself.
            // Both advance the same state, so a call that used too many draws would upset all the
            // values after it.
            int32_t actual = op == "i" ? random->nextInt() : random->nextIntBound(std::stoi(op));
            ASSERT_EQ(actual, expected) << "seed " << seed << " call " << i << " op " << op;
        }
    }
}

TEST(RandomTest, SetSeedZeroGivesKnownFirstValue) {
    auto random = makeRef<Random>(12345);
    // The constructor's seed must leave no trace: the values below are those for seed 0 alone.
    random->setSeed(0);
    EXPECT_EQ(random->nextInt(), -1155484576);
    EXPECT_EQ(static_cast<uint32_t>(-1155484576), 0xBB20B460u);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto a = makeRef<Random>(1);
    auto b = makeRef<Random>(2);
    a->setSeed(987654321);
    b->setSeed(987654321);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a->nextInt(), b->nextInt());
}

TEST(RandomTest, SeedKeepsOnly48Bits) {
    auto random = makeRef<Random>(-1);
    // The start value is mixed by exclusive or with the multiplier and then cut to 48 bits. For -1
    // all bits are set, so the result is the multiplier with its low 48 bits inverted.
    EXPECT_EQ(random->seed(),
              static_cast<int64_t>((~uint64_t{0} ^ 0x5DEECE66DULL) & ((uint64_t{1} << 48) - 1)));
    for (int i = 0; i < 1000; ++i) {
        random->nextInt();
        ASSERT_GE(random->seed(), 0);
        ASSERT_LT(random->seed(), int64_t{1} << 48);
    }
}

// Java refuses a bound of 0; this generator answers 0 and still advances by one draw of 31 bits.
TEST(RandomTest, BoundZeroAnswersZeroAndUsesOneDraw) {
    auto random = makeRef<Random>(42);
    auto reference = makeRef<Random>(42);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(random->nextIntBound(0), 0);
        reference->next(31);
        ASSERT_EQ(random->seed(), reference->seed());
    }
}

TEST(RandomTest, PowerOfTwoBoundUsesOneDrawPerCall) {
    auto random = makeRef<Random>(99);
    auto reference = makeRef<Random>(99);
    for (int i = 0; i < 50; ++i) {
        int32_t value = random->nextIntBound(8);
        int32_t bits = reference->next(31);
        // A power of two takes the top bits of the draw: for 8 and a draw of 2^30, 8 * 2^30 / 2^31
        // gives 4. The product needs 64 bits.
        ASSERT_EQ(value, static_cast<int32_t>((int64_t{8} * bits) >> 31));
        // A bound of 1 has only one possible answer but still uses a draw, so the reference has to
        // step as well.
        ASSERT_EQ(random->nextIntBound(1), 0);
        reference->next(31);
    }
}

TEST(RandomTest, ExtremeBoundsStayDefined) {
    auto random = makeRef<Random>(5);
    for (int i = 0; i < 100; ++i) {
        int32_t value = random->nextIntBound(INT32_MIN);  // a power of two by its bit pattern
        // Multiplying by -2^31 and shifting right by 31 turns a draw into its negative, so the
        // answer is zero or below.
        ASSERT_LE(value, 0);
        int32_t negative = random->nextIntBound(-7);
        // In C++ a remainder takes the sign of the dividend, so a draw that is not negative gives
        // 0 to 6 even for -7.
        ASSERT_GE(negative, 0);
        ASSERT_LT(negative, 7);
    }
}

uint32_t fixedTick() {
    // The top bit is set, so reading the tick as signed would give -16 and a different seed from
    // the 4294967280 expected here.
    return 0xFFFFFFF0u;
}

TEST(RandomTest, DefaultSeedIsTheTickCountUnsigned) {
    setTickSource(fixedTick);
    auto seeded = makeRef<Random>();
    // The source is shared by the whole program, so it is removed as soon as the generator has
    // taken its seed.
    setTickSource(nullptr);
    auto reference = makeRef<Random>(int64_t{0xFFFFFFF0});
    EXPECT_EQ(seeded->seed(), reference->seed());
    EXPECT_EQ(seeded->nextInt(), reference->nextInt());
}

// Without a tick source of its own the generator seeds from the platform's GetTickCount, the
// milliseconds since boot (as GetTickCount counts them before a backend runs), so two runs of the
// program start from different seeds.
TEST(RandomTest, DefaultSeedComesFromThePlatformClock) {
    platform::installBackend(nullptr);
    // The generator reads the clock between these two readings, so its tick lies in the range from
    // before to after, and one candidate in it must give the same seed.
    const uint32_t before = GetTickCount();
    auto seeded = makeRef<Random>();
    const uint32_t after = GetTickCount();
    bool matched = false;
    // Ending on inequality with after + 1 also works when the 32-bit count wraps to 0 between the
    // readings; a test with <= would then skip the loop.
    for (uint32_t tick = before; tick != after + 1; ++tick) {
        if (makeRef<Random>(int64_t{tick})->seed() == seeded->seed()) matched = true;
    }
    EXPECT_TRUE(matched);
    EXPECT_NE(before, 0u);
}

}  // namespace
