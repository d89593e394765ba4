// The treasure chamber's shower of treasures on the effect pool's particle arrays: seeded against
// java.util.Random, at most 128, and over once every treasure has left the screen.
#include <gtest/gtest.h>

#include <vector>

#include "AdventureFixture.h"
#include "JavaDrawVectors.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPool.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TreasureShower.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::javaDrawVectors;
using adventure_test::particleP;
using adventure_test::particleX;
using adventure_test::particleY;
using adventure_test::recorded;

using TreasureShowerTest = AdventureTest;

// Runs the shower through its two calls, startTreasureShower() to place the treasures and
// updateTreasureShower() once a frame until it returns true. The number that falls comes from the
// saved adventureTreasure, so that is set before each start. The random generator must be seeded
// before the start too, because the start draws the positions.
TEST_F(TreasureShowerTest, TreasuresAreSeededAsJavaRandomDrawsThem) {
    const auto cases = javaDrawVectors("shower");
    // Stops the test if vectors are lacking, as the loop below would otherwise pass without
    // checking anything.
    ASSERT_EQ(cases.size(), 8u);
    for (const auto& c : cases) {
        seedRandom(c[0]);
        progress().adventureTreasure = static_cast<int32_t>(c[1]);
        ASSERT_EQ(TreasureShower::treasureCount(), c[2]);
        startTreasureShower();
        for (int32_t i = 0; i < c[2]; ++i) {
            // A case holds the seed, the saved treasure and the expected count, then three numbers
            // for each treasure: treasure 1 has its own at 6 to 8.
            const size_t at = 3 + 3 * static_cast<size_t>(i);
            EXPECT_EQ((std::vector<int64_t>{particleX(i), particleY(i), particleP(i)}),
                      std::vector<int64_t>(c.begin() + at, c.begin() + at + 3))
                << "seed " << c[0] << " treasure " << i;
        }
    }
}

TEST_F(TreasureShowerTest, TheShowerEndsWhenEveryTreasureIsBelowTheScreen) {
    progress().adventureTreasure = 0;
    startTreasureShower();
    EXPECT_TRUE(updateTreasureShower());

    for (int32_t treasure : {9, 500}) {  // 500: only 128 fall
        progress().adventureTreasure = treasure;
        const int32_t count = TreasureShower::treasureCount();
        startTreasureShower();
        // The first slot past the count is put far above the screen, where it would keep the
        // shower going if the update looked at it.
        if (count < EffectPool::SLOT_COUNT) particleY(count) = -100000;
        recorded().fullRepaints = 0;
        int32_t frames = 0;
        bool done = false;
        // The limit of 1000 frames keeps a shower that never ends from hanging the test.
        while (!done && frames < 1000) {
            done = updateTreasureShower();
            ++frames;
            bool anyAbove = false;
            for (int32_t i = 0; i < count; ++i)
                anyAbove = anyAbove || particleY(i) < TreasureShower::SCREEN_FRACTION;
            // Checked on each frame, so the end may come neither before the last treasure has left
            // nor a frame later.
            EXPECT_EQ(done, !anyAbove);
        }
        EXPECT_TRUE(done) << treasure;
        // Particles past the count are not treasures: they neither fall nor hold the shower up.
        if (count < EffectPool::SLOT_COUNT) {
            EXPECT_EQ(particleY(count), -100000);
        }
        EXPECT_EQ(recorded().fullRepaints, frames);
    }
}

}  // namespace
