// The decorative painters' hash against values computed with Java int arithmetic (see
// tests/fixtures/java/effecthash/EffectHashVectors.java for how they were made).
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test opens the vectors afresh, so it reads from the first line and skips the kinds of line
// it has no use for. A file that can't be opened gives a stream in a failed state, which the
// callers must check before reading.
std::ifstream openVectors() {
    return std::ifstream(std::string(VESK_SOURCE_DIR) +
                         "/tests/fixtures/java/effecthash/effect-hash-vectors.txt");
}

TEST(EffectHashTest, PositionSeedsMatchJava) {
    std::ifstream in = openVectors();
    ASSERT_TRUE(in);
    int seeds = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        int64_t x = 0, y = 0, expected = 0;
        fields >> kind >> x >> y >> expected;
        if (kind != "seed") continue;
        ++seeds;
        EXPECT_EQ(static_cast<int32_t>(EffectHash::seedAt(static_cast<int32_t>(x), static_cast<int32_t>(y))),
                  expected)
            << x << "," << y;
    }
    // Without this count, a file with no seed lines would pass with nothing compared.
    EXPECT_EQ(seeds, 8);
}

TEST(EffectHashTest, StepsAndDrawnValuesMatchJava) {
    std::ifstream in = openVectors();
    ASSERT_TRUE(in);
    int walks = 0;
    uint32_t state = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        int64_t start = 0, step = 0, s = 0, v3 = 0, v4 = 0, w = 0;
        fields >> kind >> start >> step >> s >> v3 >> v4 >> w;
        if (kind != "walk") continue;
        // Step 1 begins a new walk from its start value. Later lines carry on from the state the
        // line before left, so a walk's lines must stay together and in order.
        if (step == 1) {
            state = static_cast<uint32_t>(static_cast<int32_t>(start));
            ++walks;
        }
        state = EffectHash::step(state);
        // The unsigned state is compared as a signed Java int, so 0xFFFFFFFF counts as -1. A
        // mismatch stops the test, since later steps build on this state.
        ASSERT_EQ(static_cast<int32_t>(state), s) << "from " << start << " step " << step;
        ASSERT_EQ(EffectHash::v3(state), v3) << "from " << start << " step " << step;
        ASSERT_EQ(EffectHash::v4(state), v4) << "from " << start << " step " << step;
        ASSERT_EQ(EffectHash::w(state), w) << "from " << start << " step " << step;
    }
    EXPECT_EQ(walks, 10);
}

}  // namespace
